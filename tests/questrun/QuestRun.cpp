// A scripted run of the demo quest through RunQuestScreen: the real window procedure, message
// pump, frame loop, presenter, rooms, wolf and doors on the demo data, with the puzzles behind
// the doors played in their own loops. Run headless in the data folder with QUELLORA_SCRIPT
// (tests/questrun/walk.script) and QUELLORA_DUMP. Exit code 0 when the quest ended by itself
// (the end room's door) while the window was still open with a score above 0 (the gates' puzzles
// won by play), and every dump the script asks for up to then was written.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/WindowProc.h"
#include "base/DataFiles.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/BitmapFont.h"
#include "menu/FameBoard.h"
#include "quest/QuestRunner.h"
#include "quest/QuestScreen.h"
#include "sound/SoundScript.h"
#include "ui/InstallDisplayHooks.h"
#include "ui/ScreenPresenter.h"

namespace {

// The names of the script's dump lines.
int MissingDumps(const char* script, const char* dumps)
{
    std::ifstream in(script);
    std::string line;
    int missing = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, command, name;
        words >> frame >> command >> name;
        if (command == "dump" && !std::filesystem::exists(std::string(dumps) + "/" + name + ".png")) {
            std::fprintf(stderr, "quest_run: no dump %s\n", name.c_str());
            ++missing;
        }
    }
    return missing;
}

}  // namespace

int main()
{
    const char* dumps = std::getenv("QUELLORA_DUMP");
    const char* script = std::getenv("QUELLORA_SCRIPT");
    if (!dumps || !*dumps || !script) {
        std::fprintf(stderr, "quest_run: QUELLORA_DUMP and QUELLORA_SCRIPT name the dumps' folder and the script\n");
        return 2;
    }
    std::filesystem::remove_all(dumps);
    std::filesystem::create_directories(dumps);
    // The saves and high scores go to a folder of the run's own, never into the data folder
    // that other runs copy.
    const std::string saves = std::string(dumps) + "/saves";
    std::filesystem::create_directories(saves);
    std::snprintf(SavePath, sizeof SavePath, "%s/", saves.c_str());

    LoadFonts();
    LoadConfig();
    LoadSoundScript(kStandardSoundScript);
    InstallDisplayHooks();
    SetQuestFameBoard(RunFameBoard);
    if (CreateAppWindow(WindowProc, 101, true, 800, 600, 16) != kDisplayOk)
        return 2;
    InitInput();
    InitPresenter();

    bool ended = false;
    try {
        RunQuestScreen("ted\\quest.ted", "Tester");
        // A quest that ended by itself leaves the application running.
        bool skip = false;
        ended = CurrentQuestScreen == nullptr && PumpMessages(&skip);
    } catch (const ThrowEndApplication&) {
        std::fprintf(stderr, "quest_run: the application ended inside a modal loop\n");
    }
    ReleaseInput();
    ReleaseDirectDraw();

    const int missing = MissingDumps(script, dumps);
    std::fprintf(stderr, "quest_run: ended %d, score %d, lives %d\n", ended, GetScore(), GetLives());
    return ended && GetScore() > 0 && missing == 0 ? 0 : 1;
}
