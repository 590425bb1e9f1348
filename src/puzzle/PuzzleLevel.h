#pragma once

#include <memory>
#include <string>

#include "image/Image.h"

struct ParamBlock;

// How a puzzle of the puzzle list ended, and what its caller needs until the way back.
struct PuzzleOutcome {
    int result = 0;          // 1 won, 0 lost, -1 when the application is closing
    std::string background;  // the name of the background the set-up chose (a door's sound)
    // The picture the screen under the puzzle is drawn into for the closing transition, and the
    // image folder before the puzzle.
    std::unique_ptr<Image> under = std::make_unique<Image>();
    std::string imageFolder;
};

// One puzzle of the puzzle list, from the "Loading" banner through its screen's loop. The
// screen under the puzzle is not back yet: its owner acts on the outcome (a quest door opens, so
// that it is seen open), then LeavePuzzleLevel brings it back. At -1 the puzzle screen is left
// standing and the caller ends the program. name is the puzzle's entry name.
PuzzleOutcome RunPuzzleLevel(const ParamBlock* puzzle, const char* name);
// The closing transition: the screen under the puzzle drawn anew and brought in; the image
// folder as it was before the puzzle.
void LeavePuzzleLevel(PuzzleOutcome* outcome);
