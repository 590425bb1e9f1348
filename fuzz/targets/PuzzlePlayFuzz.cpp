// One puzzle played: the input is one puzzle's parameter block, as an entry of the puzzle list
// holds it, set up as free play sets it up (the reserve free play lends, the "Loading" banner,
// the transitions) and run headless on the demo data in the game's own puzzle loop. The wheel
// turns left and right, with pauses for it to coast and the balls to kick; then Esc and Enter in
// turns end the puzzle (a won one is dismissed by the first of them).

#include <cstdint>
#include <string>

#include "base/ParamTree.h"
#include "puzzle/PuzzleLevel.h"
#include "support/FuzzTarget.h"
#include "support/PlayedGame.h"

namespace {

constexpr int kClosingRounds = 20;

std::string TurnsScript()
{
    std::string script;
    const struct {
        unsigned down;
        unsigned up;
        const char* key;
    } turns[] = {{5, 20, "LEFT"}, {25, 48, "RIGHT"}, {60, 68, "LEFT"}, {70, 75, "RIGHT"}, {85, 115, "LEFT"}};
    for (const auto& turn : turns) {
        script += std::to_string(turn.down) + " keydown " + turn.key + "\n";
        script += std::to_string(turn.up) + " keyup " + turn.key + "\n";
    }
    return script + ClosingLines(125, kClosingRounds);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartPlayedGame(QUELLORA_FUZZ_DATA);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ParamBlock* puzzle = nullptr;
    RunLoad([&] { puzzle = CheckParamTree(data, size, "puzzle"); });
    if (!puzzle)
        return 0;
    PlayedRun run(TurnsScript());
    // A puzzle still running when the script has run out comes back as -1, its screen left
    // standing for the caller, which ends the program: the run's end deletes it.
    RunPlay([&] {
        PuzzleOutcome outcome = RunPuzzleLevel(puzzle, "puzzle");
        if (outcome.result >= 0)
            LeavePuzzleLevel(&outcome);
    });
    return 0;
}
