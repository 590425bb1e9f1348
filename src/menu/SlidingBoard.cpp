/*
 * Moves a board in and out along a curve and shuts off its input once it is answered. The field
 * result steers this: while it is 0 SlideStep raises the board, and after Close has set it the
 * same method lowers the board and finally returns it. Answered also looks at the pressed flags,
 * which covers the time between a press and the frame that calls Close.
 */
#include "menu/SlidingBoard.h"

#include <algorithm>
#include <cmath>

#include "base/CatmullRom.h"
#include "base/GameClock.h"
#include "base/Input.h"
#include "ui/Button.h"

SlidingBoard::SlidingBoard()
{
    MoveTo(kX, 600);
}

void SlidingBoard::Close(int closeResult)
{
    // Must not be 0, which means the board is open.
    result = closeResult;
    slideStart = GameTime();
    slideY = targetY;
}

int SlidingBoard::SlideStep()
{
    if (result == 0) {
        if (slideStart == 0.0) {
            // The first frame only starts the clock, so time spent before it does not shorten the
            // slide.
            slideStart = GameTime();
            return 0;
        }
        const double t = std::min(GameTime() - slideStart, 1.0);
        // The curve runs between its two middle points: 600 at t = 0, slideY at t = 1.
        MoveTo(kX, static_cast<int>(std::lround(CatmullRom(static_cast<float>(t), 800, 600, slideY, slideY))));
        return 0;
    }
    const double t = std::min(GameTime() - slideStart, 1.0);
    MoveTo(kX, static_cast<int>(std::lround(CatmullRom(static_cast<float>(t), slideY, slideY, 600, 800))));
    return t >= 1.0 ? result : 0;
}

bool SlidingBoard::FreshEnterHeld()
{
    // DirectInput's code of the main Enter key.
    constexpr uint8_t kEnterScanCode = 0x1C;
    const bool held = IsKeyDown(kEnterScanCode);
    // A release is noticed only by a call made while the key is up, so this has to be polled every
    // frame.
    if (!held)
        enterReleased = true;
    return held && enterReleased;
}

bool SlidingBoard::SlideAndUpdate(int* answer)
{
    *answer = SlideStep();
    Board::Frame();
    return *answer == 0 && !IsClosing();
}

bool SlidingBoard::Answered() const
{
    return IsClosing() || (okButton && okButton->pressed) || (cancelButton && cancelButton->pressed);
}

void SlidingBoard::OnChar(int code, intptr_t keyData)
{
    if (!Answered())
        Board::OnChar(code, keyData);
}

void SlidingBoard::OnKeyDown(int key)
{
    if (!Answered())
        KeyDownWhileOpen(key);
}

void SlidingBoard::KeyDownWhileOpen(int key)
{
    Board::OnKeyDown(key);
}

MousePoint SlidingBoard::LocalMousePos() const
{
    // Far off every board: no widget's rectangle reaches it.
    constexpr MousePoint kNowhere{-(1 << 20), -(1 << 20)};
    return Answered() ? kNowhere : Board::LocalMousePos();
}
