// A scripted run of one puzzle through RunPuzzleLevel: the real window procedure, message pump,
// frame loop, presenter and transitions on the demo data. Run headless in the data folder with
// QUELLORA_SCRIPT and QUELLORA_DUMP.
//
// Without arguments it plays the demo puzzle "numbers_1" (tests/puzzlerun/turn.script): the wheel
// at rest, turning left and right under the arrow keys, a kick, and the end-game question; exit
// code 0 when the puzzle, ended through the question, came back lost at the score it began with
// and one life less, and every dump was written.
//
// With a puzzle file (paramc's text form, one block) it plays that puzzle on the demo
// data (tests/puzzlerun/breakup.script): exit code 0 when the puzzle came back won, a life kept
// and the score raised, and the named dumps were written.
//
// With QUELLORA_PUZZLE naming a puzzle of the demo list and QUELLORA_EXPECT=won it plays that
// puzzle (tests/puzzlerun/play.script turns the wheel until the puzzle is won): exit code 0 when
// it came back won with a life kept and no score taken, and the "start" dump was written.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "puzzle/PuzzleLevel.h"
#include "app/WindowProc.h"
#include "base/DataFiles.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/BitmapFont.h"
#include "image/ImageFolders.h"
#include "sound/SoundScript.h"
#include "ui/InstallDisplayHooks.h"
#include "ui/ScreenPresenter.h"

namespace {

// The block of a puzzle file, compiled into tree.
const ParamBlock* CompilePuzzleFile(const char* path, std::vector<uint8_t>* tree)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    if (!file || !CompileParamText(text.str(), tree, &error)) {
        std::fprintf(stderr, "puzzle_run: %s: %s\n", path, error.c_str());
        return nullptr;
    }
    return reinterpret_cast<const ParamBlock*>(tree->data())->Entry(0)->MustParamBlock();
}

int CountMissingDumps(const char* dumps, std::initializer_list<const char*> names)
{
    int missing = 0;
    for (const char* name : names) {
        if (!std::filesystem::exists(std::string(dumps) + "/" + name + ".png")) {
            std::fprintf(stderr, "puzzle_run: no dump %s\n", name);
            ++missing;
        }
    }
    return missing;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* dumps = std::getenv("QUELLORA_DUMP");
    if (!dumps || !*dumps) {
        std::fprintf(stderr, "puzzle_run: QUELLORA_DUMP names the folder for the frame dumps\n");
        return 2;
    }
    std::filesystem::remove_all(dumps);
    std::filesystem::create_directories(dumps);
    const bool ownPuzzle = argc >= 2;
    const char* named = std::getenv("QUELLORA_PUZZLE");
    const char* listed = named && *named ? named : "numbers_1";
    const char* expect = std::getenv("QUELLORA_EXPECT");
    const bool expectWon = expect && std::strcmp(expect, "won") == 0;

    LoadFonts();
    LoadConfig();
    LoadSoundScript(kStandardSoundScript);
    InstallDisplayHooks();
    if (CreateAppWindow(WindowProc, 101, true, 800, 600, 16) != kDisplayOk)
        return 2;
    InitInput();
    InitPresenter();
    SetScore(7);
    SetLives(3);
    SetBallReserve(4);
    // The same deal and the same bursts every run.
    CrtSrand(1);
    SeedGameRandom(1);

    std::vector<uint8_t> tree;
    const ParamBlock* puzzle = nullptr;
    if (ownPuzzle) {
        puzzle = CompilePuzzleFile(argv[1], &tree);
    } else if (const OneParam* entry = FindParam(RotateData, listed)) {
        puzzle = entry->MustParamBlock();
    } else {
        std::fprintf(stderr, "puzzle_run: no puzzle %s in the puzzle list\n", listed);
    }
    if (!puzzle)
        return 1;
    int result = -2;
    try {
        PuzzleOutcome outcome = RunPuzzleLevel(puzzle, ownPuzzle ? "breakup" : listed);
        result = outcome.result;
        if (result >= 0)
            LeavePuzzleLevel(&outcome);
    } catch (const ThrowEndApplication&) {
        std::fprintf(stderr, "puzzle_run: the application ended inside the puzzle\n");
    }

    ReleaseInput();
    ReleaseDirectDraw();

    std::fprintf(stderr, "puzzle_run: %s result %d, score %d, lives %d\n", ownPuzzle ? argv[1] : listed, result,
                 GetScore(), GetLives());
    if (expectWon)
        return result == 1 && GetScore() >= 7 && GetLives() == 3 && CountMissingDumps(dumps, {"start"}) == 0 ? 0 : 1;
    if (ownPuzzle) {
        const int missing = CountMissingDumps(dumps, {"strip", "tube", "fragments", "wolf", "breakup"});
        return result == 1 && GetScore() > 7 && GetLives() == 3 && missing == 0 ? 0 : 1;
    }
    const int missing =
        CountMissingDumps(dumps, {"start", "turning-left", "coasting", "turning-right", "kicked", "question"});
    return result == 0 && GetScore() == 7 && GetLives() == 2 && missing == 0 ? 0 : 1;
}
