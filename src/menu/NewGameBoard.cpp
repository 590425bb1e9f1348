/*
 * Takes a player's name and a level, prepares the player's folder and closes with 1, or with 2
 * when cancelled. The constructor and Build fill the board from the values stored last time. Frame
 * checks the typed name and asks before replacing a player, then Apply makes the folder and, once
 * it is known to exist, stores the choices and sets the game's level. Until then a change of level
 * lives only in the board and its two buttons.
 */
#include "menu/NewGameBoard.h"

#include <cstdio>
#include <string>

#include "base/DataFiles.h"
#include "base/ParamTree.h"
#include "base/RegistryKey.h"
#include "image/ImageFolders.h"
#include "menu/BoardButtons.h"
#include "platform/Folders.h"
#include "platform/Keys.h"
#include "quest/files/PlayerFolder.h"
#include "ui/Button.h"
#include "ui/EditField.h"
#include "ui/QuestionBoxes.h"
#include "ui/RichText.h"

namespace {

// COLORREF: red in the low byte.
constexpr uint32_t kNameColour = 0x02FD1B;

// Whether the name shows on the screen at all. Spaces, the no-break space (0xA0), the soft
// hyphen (0xAD), the unassigned 0x98 and control codes draw nothing in Windows-1251: a name of
// only those would be an invisible line in the list of players.
bool HasVisibleCharacter(const char* name)
{
    for (const char* p = name; *p; ++p) {
        // Where char is signed, Cyrillic letters are negative (0xC0 reads as -64) and would fail
        // the comparison with the space; the cast keeps them visible characters.
        const auto c = static_cast<unsigned char>(*p);
        if (c > ' ' && c != 0x7F && c != 0x98 && c != 0xA0 && c != 0xAD)
            return true;
    }
    return false;
}

}  // namespace

NewGameBoard::NewGameBoard()
{
    RegistryKey key = GameSettingsKey();
    // A stored value other than kBeginner counts as master, so level is a valid index into
    // levelButtons.
    level = key.ReadInt("BeginnerMaster", kMaster) == kBeginner ? kBeginner : kMaster;
}

void NewGameBoard::Build()
{
    auto* boardPicture = new Image;
    char name[64];
    std::snprintf(name, sizeof name, "%s%s", GetLanguageFolder(), "interface\\doska_newgame");
    boardPicture->LoadChecked(name);
    SetPicture(boardPicture);

    nameField = new EditField;
    nameField->SetRect(43, 215, 397, 23);
    nameField->colour = kNameColour;
    RegistryKey key = GameSettingsKey();
    // Sized for the longest name the field takes plus the closing zero.
    char typed[EditField::kMaxLength + 1] = "";
    key.ReadString("NewGamePlayerName", typed, sizeof typed);
    nameField->SetText(typed);
    nameField->CaretToEnd();
    AddChild(nameField);

    // The buttons stand at the index of their level, which lets ShowChoice and NewlyChosen work
    // with level directly.
    levelButtons[kBeginner] =
        static_cast<Button*>(AddChild(NewChoiceButton("interface\\new\\beginner", 0, 346, level == kBeginner)));
    levelButtons[kMaster] =
        static_cast<Button*>(AddChild(NewChoiceButton("interface\\new\\master", 241, 346, level == kMaster)));
    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 31, 461, platform::VkReturn)));
    cancelButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\cancel", 397, 464, platform::VkEscape)));
}

// Points at the field's own text, so it follows further typing and is valid no longer than the
// field.
const char* NewGameBoard::Name() const
{
    return nameField ? nameField->text : "";
}

// OK closes the board through Apply alone, so a refused overwrite or a folder that cannot be made
// leaves the player free to try another name.
int NewGameBoard::Frame()
{
    int answer = 0;
    if (!SlideAndUpdate(&answer))
        return answer;

    if (okButton->pressed) {
        okButton->pressed = false;
        const char* name = Name();
        // For a name with nothing to see, OK does nothing and the board stays open.
        if (HasVisibleCharacter(name)) {
            if (!PlayerExists(name)) {
                Apply();
            } else if (AskOverwrite()) {
                // The old folder has to go before Apply, which makes the new one under the same
                // name.
                DeletePlayerFolder(name);
                Apply();
            }
        }
    } else if (cancelButton->pressed) {
        cancelButton->pressed = false;
        Close(2);
    }
    // A negative result means that no other level was chosen in this frame.
    if (const int chosen = NewlyChosen(levelButtons, level); chosen >= 0)
        SelectLevel(chosen);
    return 0;
}

// The folder is checked before anything is stored, so a failure leaves the registry and the game's
// level unchanged.
bool NewGameBoard::Apply()
{
    const char* name = Name();
    // Success is judged by whether the folder is there afterwards, not by this call.
    CreatePlayerFolder(name);
    std::string folder;
    // The folder may have been there already (a player without saved games).
    if (!PlayerFolderPath(name, &folder) || !platform::IsFolder(folder.c_str())) {
        ShowFolderError();
        return false;
    }
    RegistryKey key = GameSettingsKey();
    key.WriteString("NewGamePlayerName", name);
    key.WriteInt("BeginnerMaster", level);
    SetBeginnerMode(level == kBeginner);
    Close(1);
    return true;
}

void NewGameBoard::ShowFolderError()
{
    if (!picture || !picture->surface)
        return;
    RichTextLine line(&FontArial18);
    // Without the message in the data files a question mark stands in, so the failure still shows.
    if (const OneParam* text = FindMessage("SYSTEM_CANNOT_CREATE_PLAYER"))
        line.AppendItems(text);
    else
        line.Append("?", TextStyle());
    const Rect strip{0, 246, Width(), 246 + 24};
    // Onto the clean picture too, so that every later frame keeps the line.
    for (Image* target : {picture, background})
        line.Draw(target, (Width() - line.width) / 2, strip.top, strip, 255);
    Invalidate(strip.left, strip.top, strip.right, strip.bottom);
}

// Changes the board alone; the registry and the game's level follow in Apply.
void NewGameBoard::SelectLevel(int newLevel)
{
    level = newLevel;
    ShowChoice(levelButtons, newLevel);
}

void NewGameBoard::KeyDownWhileOpen(int key)
{
    // The levels are 0 and 1, so 1 - level switches between them, and both arrows do the same.
    if (key == platform::VkTab || key == platform::VkUp || key == platform::VkDown)
        SelectLevel(1 - level);
    WidgetScreen::OnKeyDown(key);
}
