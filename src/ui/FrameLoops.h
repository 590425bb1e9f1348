#pragma once

#include "base/GameValues.h"
#include "display/MessagePump.h"

// The frame cycle of every screen: pump (which presents the previous frame), restore the
// screen's background where the last frames drew, let the screen do one frame. skip is true
// when the caller has just presented the whole screen. The screen ends its loop by deleting
// itself, which clears the watched global: then the result is true. When the pump reports the
// end of the application the result is false and the screen is left to the caller.
template <typename Screen>
bool RunFrameLoop(Screen*& current, bool skip)
{
    while (PumpMessages(&skip)) {
        if (!current)
            return true;
        current->RestoreBackground();
        current->Frame();
        if (!current)
            return true;
    }
    return false;
}

// The same loop, for a runner whose screen is deleted when the application ends meanwhile.
template <typename Screen>
void RunScreen(Screen*& current, bool skip)
{
    if (!RunFrameLoop(current, skip)) {
        delete current;
        current = nullptr;
    }
}

// A puzzle's loop and its result: 1 won (any non-zero GameResult), 0 lost, -1 when the
// application is closing. The puzzle screen is then not deleted: every caller ends the program.
template <typename Screen>
int RunPuzzleLoop(Screen*& current)
{
    if (!RunFrameLoop(current, true))
        return -1;
    return GetGameResult() != 0 ? 1 : 0;
}
