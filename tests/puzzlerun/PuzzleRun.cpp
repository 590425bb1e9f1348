// A scripted run of one demo puzzle through RunPuzzleLevel: the real window procedure, message
// pump, frame loop, presenter and transitions on the demo data. Run headless in the data folder
// with QUELLORA_SCRIPT and QUELLORA_DUMP, and QUELLORA_PUZZLE naming the puzzle (numbers_1 when
// unset). With tests/puzzlerun/turn.script the dumps show the wheel at rest, turning left and
// right under the arrow keys, and the end-game question, and the puzzle comes back lost at the
// score it began with and one life less. With QUELLORA_EXPECT=won (the play scripts) the puzzle
// must come back won with no life lost and no score taken. Exit code 0 when the result is the
// expected one and the "start" dump (and for the turn script every dump) was written.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

    const char* puzzle = std::getenv("QUELLORA_PUZZLE");
    if (!puzzle || !*puzzle)
        puzzle = "numbers_1";
    const char* expect = std::getenv("QUELLORA_EXPECT");
    const bool expectWon = expect && std::string(expect) == "won";
    const OneParam* entry = FindParam(RotateData, puzzle);
    if (!entry) {
        std::fprintf(stderr, "puzzle_run: no puzzle %s in the puzzle list\n", puzzle);
        return 1;
    }
    int result = -2;
    try {
        result = RunPuzzleLevel(entry->MustParamBlock(), puzzle);
    } catch (const ThrowEndApplication&) {
        std::fprintf(stderr, "puzzle_run: the application ended inside the puzzle\n");
    }

    ReleaseInput();
    ReleaseDirectDraw();

    int missing = 0;
    std::vector<const char*> wanted = {"start"};
    if (!expectWon)
        wanted = {"start", "turning-left", "coasting", "turning-right", "kicked", "question"};
    for (const char* name : wanted) {
        if (!std::filesystem::exists(std::string(dumps) + "/" + name + ".png")) {
            std::fprintf(stderr, "puzzle_run: no dump %s\n", name);
            ++missing;
        }
    }
    std::fprintf(stderr, "puzzle_run: %s result %d, score %d, lives %d\n", puzzle, result, GetScore(), GetLives());
    if (missing > 0)
        return 1;
    if (expectWon)
        return result == 1 && GetScore() >= 7 && GetLives() == 3 ? 0 : 1;
    return result == 0 && GetScore() == 7 && GetLives() == 2 ? 0 : 1;
}
