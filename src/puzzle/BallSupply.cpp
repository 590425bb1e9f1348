// The balls flowing between the wheel and the tube of reserve balls: a destroyed ball bursts
// and a reserve ball drops in for it, a bonus ball flies up into the tube, and a lost puzzle
// sends its balls home.

#include <cmath>

#include "base/GameValues.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/rules/PuzzleKind.h"
#include "sound/SoundScript.h"
#include "ui/Bursts.h"
#include "ui/ScreenPresenter.h"

void PuzzleScreen::DestroyBall()
{
    if (currentBall < 0 || currentBall >= balls.count)
        return;
    Ball* ball = balls[currentBall];
    for (Ball* pending : ballsToRelease)
        if (pending == ball)
            return;
    const int remaining = balls.count - ballsToRelease.count;
    SetBallReserve(GetBallReserve() - 1 < 1 ? 1 : GetBallReserve() - 1);
    ballsToRelease.Add(ball);
    PlayNamedSound("ball_destroy", ball->Pan());
    if (!kind->IsEnded())
        systemMessages.Show(kDestroyBallKey, kPanelEvent, reinterpret_cast<uintptr_t>(kDestroyBallKey));
    if (!wolf.IsMoodRunning())
        wolf.SetMood(true);
    if (remaining == ballCount + 1)
        systemMessages.Show("SYSTEM_LAST_BALL", kPanelWarning, kPanelNoTag);
    ++ballsDestroyed;
}

void PuzzleScreen::ReleaseBall()
{
    for (Ball* gone : ballsToRelease)
        for (int i = 0; i < balls.count; ++i)
            if (balls[i] == gone) {
                balls.RemoveAt(i);
                ReleaseOneBall(gone);
                break;
            }
    ballsToRelease.count = 0;
}

void PuzzleScreen::ReleaseOneBall(Ball* gone)
{
    auto* burst = new FragmentBurst;
    burst->Start(CentreX() + static_cast<int>(std::lround(gone->x)), CentreY() + static_cast<int>(std::lround(gone->y)),
                 0.0f, 0.0f, &gone->picture);
    effects.Add(burst);
    const Rect r = gone->GetRect();
    Presenter.AddRectToBoth(r.left, r.top, r.right, r.bottom);
    delete gone;
    // The last reserve ball leaves the tube downward, even one still flying up to its slot (it
    // may be the only ball left); once it has vanished its fade brings it back into the wheel.
    // Only parked balls are painted into the background again.
    bool sent = false;
    for (int i = balls.count - 1; i >= 0; --i) {
        Ball* ball = balls[i];
        if (!ball->IsInReserve())
            continue;
        if (!sent) {
            ball->Unpark();
            ball->FlyAway(316, 632 - CentreY(), 1.0);
            PlayNamedSound("ball_down", kScriptPan);
            sent = true;
        } else if (ball->IsParked()) {
            ball->RedrawParked();
        }
    }
}

bool PuzzleScreen::AddBonusBall()
{
    ++bonusBalls;
    const int inTransit = BallsInTransit();
    if (inTransit >= kMaxBalls)
        return false;
    systemMessages.Show("SYSTEM_ADD_BALL", kPanelTaskText, kPanelBonusBallText);
    // The new ball starts at the foot of the tube and flies up into the next free slot.
    Ball* ball = AddTubeBall(316.0, 376.0 - squareY);
    PlayNamedSound("bonus_ball", kScriptPan);
    ball->AttachKind(kind);
    ball->background = background;
    int slotX, slotY;
    ReserveSlotPos(inTransit, &slotX, &slotY);
    ball->FlyToSlot(slotX, slotY, 1.0);
    // The list holds the whole reserve unless the tube was too small for it: a bonus never
    // cuts a larger reserve down to the balls on screen.
    if (balls.count > GetBallReserve())
        SetBallReserve(balls.count);
    return true;
}

void PuzzleScreen::SendBallsHome()
{
    int leaving = 0;
    for (int i = 0; i < balls.count; ++i) {
        Ball* ball = balls[i];
        if (ball->IsInPlay()) {
            ball->Disappear();
            continue;
        }
        ball->Unpark();
        ball->FlyAway(316, 376 - squareY + 39 * leaving, 1.0 + 0.2 * (8 - leaving));
        if (leaving == 0)
            PlayNamedSound("ball_down", ball->Pan());
        ++leaving;
    }
}
