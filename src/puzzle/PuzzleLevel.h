#pragma once

struct ParamBlock;

// One puzzle of the puzzle list, from the "Loading" banner through its screen's loop to the
// closing transition: 1 won, 0 lost, -1 when the application is closing (the puzzle screen is
// then left standing and the caller ends the program). name is the puzzle's entry name.
int RunPuzzleLevel(const ParamBlock* puzzle, const char* name);

// Receives every finished puzzle's result (1 won, 0 lost) before the screen under the puzzle is
// drawn again for the closing transition, so a quest door opens in time to be seen. The quest
// installs it at start-up; null receives nothing.
void SetPuzzleResultReceiver(void (*receiver)(int result));
