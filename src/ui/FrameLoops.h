#pragma once

#include "base/GameValues.h"
#include "display/MessagePump.h"

// The frame cycle of every screen: pump (which presents the previous frame), restore the
// screen's background where the last frames drew, let the screen do one frame. skip is true
// when the caller has just presented the whole screen. The screen ends its loop by asking to
// close (in a frame or a key): then the result is true, and the screen is still there for its
// runner to take down. When the pump reports the end of the application the result is false and
// the screen is left to the caller as well.
template <typename Screen>
bool RunFrameLoop(Screen* current, bool skip)
{
    while (PumpMessages(&skip)) {
        if (current->CloseRequested())
            return true;
        current->RestoreBackground();
        current->Frame();
        if (current->CloseRequested())
            return true;
    }
    return false;
}

// The same loop for a runner that deletes its screen however the loop ended (the screen's
// destructor clears current).
template <typename Screen>
void RunScreen(Screen*& current, bool skip)
{
    RunFrameLoop(current, skip);
    delete current;
    current = nullptr;
}

// A puzzle's loop and its end. When the screen asks to close, the runner applies the puzzle's
// result to the game (ApplyResult: the score, the lives, GameResult) and deletes the screen;
// the answer is then 1 won (any non-zero GameResult) or 0 lost. -1 when the application is
// closing: the puzzle screen is then not deleted and its result not applied, because every
// caller ends the program.
template <typename Screen>
int RunPuzzleLoop(Screen*& current)
{
    if (!RunFrameLoop(current, true))
        return -1;
    current->ApplyResult();
    delete current;
    current = nullptr;
    return GetGameResult() != 0 ? 1 : 0;
}
