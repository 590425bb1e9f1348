// A scripted run of the end-game question over a screen in the game's own frame loop: the real
// window procedure, message pump, frame loop, presenter, cursor and picture dialogs on the demo
// data. Run headless in the data folder with QUELLORA_SCRIPT (tests/questionrun/answer.script)
// and QUELLORA_DUMP; the frame dumps show the screen, the question, the hovered button and the
// screen given back. Before the run every toolkit picture of the demo data is loaded with the
// game's own loaders (a missing one ends the run with the fatal exit code). Exit code 0 when the
// question was answered no, then yes, as the script does, and every dump was written.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/FrameLoops.h"
#include "app/WindowProc.h"
#include "base/Input.h"
#include "display/Display.h"
#include "draw/BitmapFont.h"
#include "image/DrawImage.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "sound/SoundScript.h"
#include "ui/Button.h"
#include "ui/DigitCounter.h"
#include "ui/QuestionBoxes.h"
#include "ui/Slider.h"
#include "ui/InstallDisplayHooks.h"
#include "ui/ScreenPresenter.h"
#include "ui/WidgetScreen.h"

namespace {

class PlainScreen;
PlainScreen* CurrentPlainScreen = nullptr;
std::vector<bool> Answers;

// A screen that asks whether to end the game when Esc is pressed, and ends when told yes.
class PlainScreen : public WidgetScreen {
public:
    PlainScreen()
    {
        CurrentPlainScreen = this;
        background = new Image;
        background->LoadChecked("Logo");
    }
    ~PlainScreen() override { CurrentPlainScreen = nullptr; }

    void OnKeyDown(int key) override
    {
        if (key == 27)
            asked = true;
    }
    int Frame() override
    {
        WidgetScreen::Frame();
        if (!asked)
            return 0;
        asked = false;
        const bool yes = AskEndGame();
        Answers.push_back(yes);
        if (yes)
            RequestClose();
        return 0;
    }

    bool asked = false;
};

// The question pictures in both language folders, the buttons, the digits and the slider set.
void LoadEveryToolkitPicture()
{
    for (const char* language : {"rus\\", "eng\\"}) {
        SetLanguageFolder(language);
        for (const char* name :
             {"QuestionEndGame", "QuestionEndQuest", "QuestionSaveGame", "QuestionOwerwrite", "QuestionDeleteName",
              "The End"}) {
            Image picture;
            picture.LoadLocalized(name);
        }
    }
    SetLanguageFolder("rus\\");
    for (const char* name : {"interface\\ok", "interface\\cancel"}) {
        Button button;
        button.LoadImages(name, 0, 0, 1);
    }
    DigitCounter counter;
    counter.Load("number\\", 0, 0, 3, 0, 10);
    Slider slider;
    slider.LoadImages(0, 0, "interface\\slider");
}

}  // namespace

int main()
{
    const char* dumps = std::getenv("QUELLORA_DUMP");
    if (!dumps || !*dumps) {
        std::fprintf(stderr, "question_run: QUELLORA_DUMP names the folder for the frame dumps\n");
        return 2;
    }
    std::filesystem::remove_all(dumps);
    std::filesystem::create_directories(dumps);

    LoadEveryToolkitPicture();
    LoadFonts();
    LoadSoundScript(kStandardSoundScript);
    InstallDisplayHooks();
    if (CreateAppWindow(WindowProc, 101, true, 800, 600, 16) != kDisplayOk)
        return 2;
    InitInput();
    InitPresenter();

    auto* screen = new PlainScreen;
    screen->RefreshAll();
    PresentScreen();
    try {
        RunScreen(CurrentPlainScreen, true);
    } catch (const ThrowEndApplication&) {
        std::fprintf(stderr, "question_run: the application ended inside the question\n");
    }
    delete CurrentPlainScreen;

    ReleaseInput();
    ReleaseDirectDraw();

    int missing = 0;
    for (const char* name : {"screen", "question", "hover", "answered-no", "asked-again"}) {
        if (!std::filesystem::exists(std::string(dumps) + "/" + name + ".png")) {
            std::fprintf(stderr, "question_run: no dump %s\n", name);
            ++missing;
        }
    }
    const bool expected = Answers == std::vector<bool>{false, true};
    std::fprintf(stderr, "question_run: %zu answers%s\n", Answers.size(), expected ? ", no then yes" : ", unexpected");
    return expected && missing == 0 ? 0 : 1;
}
