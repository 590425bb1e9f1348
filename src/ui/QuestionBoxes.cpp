/*
 * Asks questions with picture dialogs and turns the pressed button's id into a yes or no. The Ask
 * functions all end in RunPictureDialog, which blocks until a button is pressed. The end questions
 * suspend the current receiver first, and the end-game picture's name is joined from a fixed part
 * and the stored Suffix.
 */
#include "ui/QuestionBoxes.h"

#include <cstdio>
#include <initializer_list>

#include "image/ImageFolders.h"
#include "platform/Keys.h"
#include "ui/InputReceiver.h"
#include "ui/MessageBox.h"

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

char Suffix[128] = "";

// Builds the dialog from "bmp\" (the picture in the language folder), puts the caller's image
// folder back, runs the dialog at the screen centre and returns the pressed button's id.
int RunPictureDialog(const char* pictureName, std::initializer_list<ImageButtonSpec> specs)
{
    char savedFolder[32];
    // The name is copied into a local buffer so that it survives the change of folder below.
    std::snprintf(savedFolder, sizeof savedFolder, "%s", GetImageFolder());
    SetImageFolder("bmp\\");
    auto* picture = new Image;
    picture->LoadLocalized(pictureName);
    DynArray<ImageButtonSpec> buttons(5, true);
    for (const ImageButtonSpec& spec : specs)
        buttons.Add(new ImageButtonSpec(spec));
    // The dialog loads its button pictures while it is constructed, so it has to be built before
    // the caller's folder is put back. It also takes over the picture and deletes it.
    MessageBoxScreen dialog(400, 300, picture, buttons);
    SetImageFolder(savedFolder);
    return dialog.RunModal();
}

// An end question: the current screen is suspended under it.
bool AskToEnd(const char* picture)
{
    // This has to come before the dialog is built, because from then on CurrentReceiver is the
    // dialog itself.
    if (CurrentReceiver)
        CurrentReceiver->Suspend();
    return RunPictureDialog(picture, {{"interface\\ok", 11, 89, kOk, platform::VkReturn},
                                      {"interface\\cancel", 189, 95, kCancel, platform::VkEscape}}) == kOk;
}

}  // namespace

bool AskQuestion(const char* picture)
{
    return RunPictureDialog(picture, {{"interface\\ok", 14, 92, kOk, platform::VkReturn},
                                      {"interface\\cancel", 192, 98, kCancel, platform::VkEscape}}) == kOk;
}

bool AskEndGame()
{
    // Both sizes count a terminating zero, so the joined name fits even with the longest Suffix.
    char picture[sizeof "QuestionEndGame" + sizeof Suffix];
    std::snprintf(picture, sizeof picture, "QuestionEndGame%s", Suffix);
    return AskToEnd(picture);
}

bool AskEndQuest()
{
    return AskToEnd("QuestionEndQuest");
}

bool AskSaveGame()
{
    return AskQuestion("QuestionSaveGame");
}

bool AskOverwrite()
{
    return AskQuestion("QuestionOwerwrite");
}

bool AskDeleteName()
{
    return AskQuestion("QuestionDeleteName");
}

void ShowTheEnd()
{
    RunPictureDialog("The End", {{"interface\\ok", 104, 90, kOk, platform::VkReturn}});
}

void SetQuestionSuffix(const char* suffix)
{
    // Null clears the suffix, just as an empty text does.
    std::snprintf(Suffix, sizeof Suffix, "%s", suffix ? suffix : "");
}

const char* QuestionSuffix()
{
    return Suffix;
}
