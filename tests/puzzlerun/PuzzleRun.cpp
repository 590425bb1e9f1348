// A scripted run of one demo puzzle through RunPuzzleLevel: the real window procedure, message
// pump, frame loop, presenter and transitions on the demo data. Run headless in the data folder
// with QUELLORA_SCRIPT (tests/puzzlerun/turn.script) and QUELLORA_DUMP; the frame dumps show the
// wheel at rest, turning left and right under the arrow keys, and the end-game question. Exit
// code 0 when the puzzle, ended through the question, came back lost at the score it began with
// and one life less, and every dump was written.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "puzzle/PuzzleLevel.h"
#include "app/WindowProc.h"
#include "base/DataFiles.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/BitmapFont.h"
#include "image/ImageFolders.h"
#include "sound/SoundScript.h"
#include "ui/InstallDisplayHooks.h"
#include "ui/ScreenPresenter.h"

int main()
{
    const char* dumps = std::getenv("QUELLORA_DUMP");
    if (!dumps || !*dumps) {
        std::fprintf(stderr, "puzzle_run: QUELLORA_DUMP names the folder for the frame dumps\n");
        return 2;
    }
    std::filesystem::remove_all(dumps);
    std::filesystem::create_directories(dumps);

    LoadFonts();
    LoadConfig();
    LoadSoundScript("wav\\script\\standart.dat");
    InstallDisplayHooks();
    if (CreateAppWindow(WindowProc, 101, true, 800, 600, 16) != kDisplayOk)
        return 2;
    InitInput();
    InitPresenter();
    SetScore(7);
    SetLives(3);
    SetBallReserve(4);

    const OneParam* entry = FindParam(RotateData, "numbers_1");
    if (!entry) {
        std::fprintf(stderr, "puzzle_run: no puzzle numbers_1 in the puzzle list\n");
        return 1;
    }
    int result = -2;
    try {
        result = RunPuzzleLevel(entry->MustParamBlock(), "numbers_1");
    } catch (const ThrowEndApplication&) {
        std::fprintf(stderr, "puzzle_run: the application ended inside the puzzle\n");
    }

    ReleaseInput();
    ReleaseDirectDraw();

    int missing = 0;
    for (const char* name : {"start", "turning-left", "coasting", "turning-right", "kicked", "question"}) {
        if (!std::filesystem::exists(std::string(dumps) + "/" + name + ".png")) {
            std::fprintf(stderr, "puzzle_run: no dump %s\n", name);
            ++missing;
        }
    }
    std::fprintf(stderr, "puzzle_run: result %d, score %d, lives %d\n", result, GetScore(), GetLives());
    return result == 0 && GetScore() == 7 && GetLives() == 2 && missing == 0 ? 0 : 1;
}
