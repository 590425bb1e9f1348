#include "puzzle/PuzzleScreen.h"

#include <cmath>

#include "base/CatmullRom.h"
#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "platform/Keys.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "ui/DigitCounter.h"
#include "ui/QuestionBoxes.h"
#include "ui/ScreenPresenter.h"

PuzzleScreen* CurrentPuzzleScreen = nullptr;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The wheel centre on the screen.
int CentreX(int squareX)
{
    return squareX + 256;
}

int CentreY(int squareY)
{
    return squareY + 256;
}

double Wrap(double angle)
{
    double a = std::fmod(angle, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a;
}

}  // namespace

void ReserveSlotPos(int i, int* x, int* y)
{
    *x = 316;
    *y = 279 + 39 * (i - 8);
}

PuzzleScreen::PuzzleScreen()
{
    startingScore = GetScore();
    QueueMusicFade(0, 1000);
}

PuzzleScreen::~PuzzleScreen()
{
    if (wheelSound) {
        SoundChannel::Stop(wheelSound);
        delete wheelSound;
    }
    ClearSoundScript();
    LoadSoundScript("wav\\script\\standart.dat");
    PreloadSoundScript();
    if (kind) {
        if (kind->IsLost()) {
            SetScore(startingScore);
            AddLives(-1);
        } else {
            SetScore(startingScore + TaskScore());
        }
    }
    if (CurrentPuzzleScreen == this)
        CurrentPuzzleScreen = nullptr;
    if (CurrentPuzzleHooks == this)
        CurrentPuzzleHooks = nullptr;
    delete arcPicture;
    // The kind's destructor sets GameResult and takes the wheel with it.
    delete kind;
    SetQuestionSuffix("");
}

Ball* PuzzleScreen::NewBall()
{
    return new Ball(CentreX(squareX), CentreY(squareY), startValue, nextBallId++);
}

void PuzzleScreen::OnKeyDown(int key)
{
    if (!kind)
        return;
    if (!kind->IsEnded()) {
        if (key == platform::VkEscape)
            EndGameQuestion();
        return;
    }
    if (endTime > 0.0 && GameTime() > endTime)
        dismissed = true;
}

void PuzzleScreen::EndGameQuestion()
{
    const bool yes = AskEndGame();
    if (yes) {
        SetScore(startingScore);
        kind->EndWithResult(false);
        PresentScreen();
        delete this;
        return;
    }
    PresentScreen();
}

void PuzzleScreen::Suspend()
{
    if (SoundChannel::IsPlaying(wheelSound))
        SoundChannel::Stop(wheelSound);
}

void PuzzleScreen::AddLiveRegions(SpanRegion* region)
{
    if (wheelIntact && wheelScreenArea)
        region->Unite(*wheelScreenArea);
    if (stripCountdown == 0 && targetsCounter)
        region->AddRect(targetsCounter->GetRect());
}

void PuzzleScreen::DrawWheel(Image* target, double angle)
{
    if (!CurrentWheel || wheelBlocks.records.empty())
        return;
    DrawRotatedTexture(squareX, squareY, angle, &CurrentWheel->picture, target, wheelBlocks.records.data(),
                       static_cast<int>(wheelBlocks.records.size()));
    kind->DrawLayer(target, CentreX(squareX), CentreY(squareY), angle);
}

void PuzzleScreen::RedrawAll(Image* target)
{
    WidgetScreen::RedrawAll(target);
    Invalidate(squareX, squareY, squareX + 512, squareY + 512);
    if (wheelIntact)
        DrawWheel(target, lastDrawnAngle);
    for (int i = 0; i < balls.count; ++i) {
        const Rect r = balls[i]->GetRect();
        Invalidate(r.left, r.top, r.right, r.bottom);
    }
}

int PuzzleScreen::TaskScore() const
{
    if (!kind || kind->Moves() == 0 || kind->GoalCount() == 0)
        return 0;
    const int classValue = ParamInt(puzzle, "class", 1);
    const int goals = kind->GoalCount() * classValue * classValue * 10;
    double value = static_cast<double>(scoreFactor) / kind->Moves() * goals + (bonusBalls - 2 * ballsDestroyed);
    if (value < 0)
        value = 0;
    return static_cast<int>(std::ceil(value));
}

void PuzzleScreen::PauseWheel(uint32_t /*messageId*/, int messageKind)
{
    if (messageKind != 1)
        return;
    if (paused && pauseEnd == 0.0)
        return;
    pauseEnd = GameTime() + 6.0;
    paused = true;
}

int PuzzleScreen::BallsInTransit()
{
    int n = 0;
    for (int i = 0; i < balls.count; ++i)
        if (!balls[i]->IsInPlay())
            ++n;
    return n;
}

BallValue PuzzleScreen::FirstBallInWheel()
{
    for (int i = 0; i < balls.count; ++i)
        if (balls[i]->IsInPlay() && !balls[i]->IsOffWheel())
            return balls[i]->value;
    return 0;
}

bool PuzzleScreen::AnyBallFallen() const
{
    for (int i = 0; i < balls.count; ++i)
        if (balls[i]->IsInPlay() && std::lround(CentreY(squareY) + balls[i]->y) >= 800)
            return true;
    return false;
}

double PuzzleScreen::BallEnergy() const
{
    double sum = 0.0;
    for (int i = 0; i < balls.count; ++i)
        if (balls[i]->IsInPlay())
            sum += balls[i]->Energy();
    return sum;
}

void PuzzleScreen::LockBallsToRing(double angle)
{
    collider.Update(angle);
    if (!kind->IsLost() || !CurrentWheel)
        return;
    int empty = -1;
    for (int s = 0; s < kind->SectorCount(); ++s)
        if (kind->CellCount(s) == 0) {
            empty = s;
            break;
        }
    if (empty < 0 || autoTurning)
        return;
    autoTurning = true;
    for (int i = 0; i < balls.count; ++i)
        if (balls[i]->IsInPlay())
            balls[i]->collider = &collider;
    autoTurnStartTime = GameTime();
    double start = Wrap(control.angle);
    double target = Wrap(M_PI - (kTwoPi / kind->SectorCount()) * empty);
    if (std::fabs(target + kTwoPi - start) < std::fabs(target - start))
        target += kTwoPi;
    if (std::fabs(target - kTwoPi - start) < std::fabs(target - start))
        target -= kTwoPi;
    autoTurnStartAngle = start;
    autoTurnTargetAngle = target;
}

void PuzzleScreen::SlideInPanels()
{
    const double now = GameTime();
    if (stripCountdown >= 3) {
        --stripCountdown;
        stripStart = now;
    }
    if (stripCountdown == 2 && now < stripStart + 1.0) {
        auto clamp01 = [](double t) { return t < 0 ? 0.0 : (t > 1 ? 1.0 : t); };
        const double t1 = clamp01((now - stripStart) / 0.6);
        const double t2 = clamp01((now - stripStart - 0.6) * 2.5);
        if (rightPanel.surface) {
            const int x = static_cast<int>(std::lround(800 - rightPanel.width * t1));
            DrawImage(BackImage.surface, &rightPanel, x, 0, nullptr);
            Invalidate(x, 0, 800, 600);
            targetsCounter->DrawAt(&rightPanel, rightPanel.width - 800, 0);
        }
        if (infoStrip.surface) {
            const int y = stripRect.top - static_cast<int>(std::lround((1 - t2) * infoStrip.height));
            DrawImage(BackImage.surface, &infoStrip, stripRect.left, y, nullptr);
            Invalidate(stripRect.left, stripRect.top, stripRect.right, stripRect.bottom);
        }
        return;
    }
    if (stripCountdown == 2) {
        stripCountdown = 1;
        if (rightPanel.surface) {
            const int x = 800 - rightPanel.width;
            DrawImage(BackImage.surface, &rightPanel, x, 0, nullptr);
            const Rect keep{118, 91, 266, 529};
            DrawImage(rightPanel.surface, &rightPanelCopy, 0, 0, &keep);
            if (background && background->surface)
                DrawImage(background->surface, &rightPanel, x, 0, nullptr);
            Invalidate(x, 0, 800, 600);
        }
        if (infoStrip.surface) {
            if (background && background->surface)
                DrawImage(background->surface, &infoStrip, stripRect.left, stripRect.top, nullptr);
            DrawImage(BackImage.surface, &infoStrip, stripRect.left, stripRect.top, nullptr);
            Invalidate(stripRect.left, stripRect.top, stripRect.right, stripRect.bottom);
        }
        targetsCounter->Show();
        rightPanel.FreePixels();
        rightPanelCopy.FreePixels();
        return;
    }
    if (stripCountdown == 1) {
        if (infoStrip.surface)
            DrawImage(BackImage.surface, &infoStrip, stripRect.left, stripRect.top, nullptr);
        stripCountdown = 0;
    }
}

void PuzzleScreen::HandleEnd()
{
    const double now = GameTime();
    if (endTime == 0.0) {
        const bool firstEndFrame = endMessageTime == 0.0;
        if (firstEndFrame)
            endMessageTime = now + 1.0;
        if (endReactionPending) {
            endReactionPending = false;
            if (kind->IsLost() && !autoTurning)
                SendBallsHome();
        }
        if (autoTurning && balls.count > 0 && !AnyBallFallen()) {
            if (firstEndFrame)
                SetBallReserve(GetBallReserve() - 1 < 1 ? 1 : GetBallReserve() - 1);
            return;
        }
        for (int i = 0; i < balls.count; ++i)
            balls[i]->Stop();
        if (!kind->IsLost())
            kind->ClearAllCells();
        endTime = now + 1.0;
    }
}

void PuzzleScreen::UpdateBoost()
{
    if (autoTurning)
        return;
    const double energy = BallEnergy();
    if (boosting) {
        for (int i = 0; i < balls.count; ++i)
            if (balls[i]->IsInPlay()) {
                balls[i]->vx *= 1 + FrameTime() * 0.1;
                balls[i]->vy *= 1 + FrameTime() * 0.1;
            }
        if (energy >= referenceEnergy) {
            boosting = false;
            DebugPrint("Off T=%f", energy);
        }
    } else if (energy < boostThreshold * referenceEnergy) {
        boosting = true;
        DebugPrint("On  T=%f", energy);
    }
}

int PuzzleScreen::Frame()
{
    const double now = GameTime();
    PlayGameplayTheme();
    ReleaseBall();
    RedrawHoleOnSecondPage();
    // The widgets, then the sectors' own steps.
    WidgetScreen::Frame();
    CurrentWheel->Frame();
    // A cell removal freezes the wheel and the balls until a turn key.
    if (CurrentWheel->busy || kind->IsEnded())
        paused = true;
    const double angle = TurnAngle(now);
    LockBallsToRing(angle);
    SlideInPanels();
    DrawWheelAndBalls(angle);
    BreakQueuedSectors();
    if (!paused)
        control.Update();
    UpdateWheelSound();
    PassWheelToBalls(angle);
    if (EndDismissed(now)) {
        delete this;
        return 0;
    }
    InvalidateMovingBalls();
    ReturnFadedBalls();
    MoveBalls();
    UpdateTargetsCounter();
    if (!(introPending && paused))
        kind->Update();
    UpdateBoost();
    UpdatePause(now);
    return 0;
}

void PuzzleScreen::PlayGameplayTheme()
{
    // The gameplay theme whenever nothing else plays.
    if (!kind->IsEnded() && IsMusicIdle())
        PlayMusic("wav\\gameplay_theme.mp+", true);
}

void PuzzleScreen::RedrawHoleOnSecondPage()
{
    // With page flipping the hole of a shattered wheel must reach the second page too.
    if (PageFlipping && !wheelIntact && secondPagePending) {
        secondPagePending = false;
        RedrawHole();
    }
}

double PuzzleScreen::TurnAngle(double now)
{
    // The angle: the player's, or the lost wheel turning itself for 2 s.
    if (!autoTurning)
        return control.angle;
    double t = (now - autoTurnStartTime) * 0.5;
    if (t > 1)
        t = 1;
    const double angle = CatmullRom(static_cast<float>(t), static_cast<float>(autoTurnStartAngle),
                                    static_cast<float>(autoTurnStartAngle), static_cast<float>(autoTurnTargetAngle),
                                    static_cast<float>(autoTurnTargetAngle));
    control.angle = angle;
    control.speed = 0.0;
    control.maxSpeed = 0.0;
    control.acceleration = 0.0;
    control.friction = 0.0;
    return angle;
}

void PuzzleScreen::DrawWheelAndBalls(double angle)
{
    // The balls under the ring band are drawn first, so the wheel covers them.
    const bool intactAtStart = wheelIntact;
    if (wheelIntact && !autoTurning)
        for (int i = 0; i < balls.count; ++i)
            balls[i]->Draw(&BackImage, true);
    Presenter.AddRegion(wheelScreenArea.get());
    bool shatter = false;
    if (kind->IsEnded()) {
        HandleEnd();
        shatter = endTime > 0.0 && intactAtStart && !kind->AnySectorBusy() && !kind->IsLost();
    }
    if (!wheelIntact)
        return;
    DrawWheel(&BackImage, angle);
    lastDrawnAngle = angle;
    if (autoTurning)
        for (int i = 0; i < balls.count; ++i)
            balls[i]->Draw(&BackImage, true);
    if (shatter)
        ShatterWheel();
}

void PuzzleScreen::ShatterWheel()
{
    PlayNamedSound("unlock", kScriptPan);
    if (holePicture.surface && background && background->surface)
        DrawImage(background->surface, &holePicture, wheelRect.left, wheelRect.top, nullptr);
    RedrawHole();
    movesCounter->Draw(&BackImage);
    Invalidate(wheelRect.left, wheelRect.top, wheelRect.right, wheelRect.bottom);
    wheelIntact = false;
}

void PuzzleScreen::BreakQueuedSectors()
{
    // Breaking pieces off the wheel needs the effect list, which the screen has not yet.
    sectorsToBreak.Clear();
}

void PuzzleScreen::UpdateWheelSound()
{
    if (!wheelSound)
        return;
    const bool turning = (LeftPressed() || RightPressed()) && wheelIntact && !paused;
    if (turning && !SoundChannel::IsPlaying(wheelSound))
        SoundChannel::Play(wheelSound, true);
    else if (!turning && SoundChannel::IsPlaying(wheelSound))
        SoundChannel::Stop(wheelSound);
}

void PuzzleScreen::PassWheelToBalls(double angle)
{
    for (int i = 0; i < balls.count; ++i) {
        balls[i]->wheelAngle = angle;
        balls[i]->wheelSpeed = control.speed;
        balls[i]->dt = FrameTime();
    }
}

bool PuzzleScreen::EndDismissed(double now)
{
    // The end is dismissed by a held mouse button (or a key, OnKeyDown).
    if (kind->IsEnded() && endTime > 0.0 && now > endTime && (MouseButtons() & 0x11))
        dismissed = true;
    return dismissed && kind->IsEnded();
}

void PuzzleScreen::InvalidateMovingBalls()
{
    for (int i = 0; i < balls.count; ++i)
        if (!balls[i]->IsParked()) {
            const Rect r = balls[i]->GetRect();
            Presenter.AddRect(r.left, r.top, r.right, r.bottom);
        }
}

void PuzzleScreen::ReturnFadedBalls()
{
    // A ball that faded out comes back into the wheel at (48, 0), or at the re-entry point
    // when another ball sits there.
    for (int i = 0; i < balls.count; ++i) {
        Ball* ball = balls[i];
        if (!ball->IsInPlay())
            continue;
        if (ball->UpdateFade() == kFadeOutEnded && !kind->IsEnded()) {
            ball->x = 48.0;
            ball->y = 0.0;
            if (collisionsOn)
                for (int j = 0; j < balls.count; ++j)
                    if (j != i && balls[j]->IsInPlay() && Ball::Overlaps(ball, balls[j], 0.0)) {
                        ball->x = reentryX;
                        ball->y = reentryY;
                        break;
                    }
            paused = true;
        }
    }
}

void PuzzleScreen::MoveBalls()
{
    for (int i = 0; i < balls.count; ++i)
        balls[i]->UpdateFlight();
    if ((!paused || autoTurning) && (!kind->IsEnded() || autoTurning))
        for (int i = 0; i < balls.count; ++i) {
            currentBall = i;
            balls[i]->Step();
        }
    if (collisionsOn)
        for (int i = 0; i < balls.count; ++i)
            for (int j = 0; j < i; ++j)
                if (balls[i]->IsInPlay() && balls[j]->IsInPlay())
                    Ball::Collide(balls[i], balls[j]);
}

void PuzzleScreen::UpdateTargetsCounter()
{
    const int targets = kind->CountTaskValues() - kind->CountHighlightedSectors();
    targetsCounter->SetTarget(targets < 0 ? 0 : targets);
}

void PuzzleScreen::UpdatePause(double now)
{
    // A turn key or the space bar lifts the pause; the first one ends the intro.
    if (kind->IsEnded())
        return;
    if (pauseEnd != 0.0 && now > pauseEnd) {
        paused = false;
        pauseEnd = 0.0;
    }
    if (LeftPressed() || RightPressed() || IsKeyDown(platform::ScanSpace)) {
        paused = false;
        pauseEnd = 0.0;
        introPending = false;
    }
}

void PuzzleScreen::DestroyBall()
{
    if (currentBall < 0 || currentBall >= balls.count)
        return;
    SetBallReserve(GetBallReserve() - 1 < 1 ? 1 : GetBallReserve() - 1);
    ballToRelease = currentBall;
    PlayNamedSound("ball_destroy", balls[currentBall]->Pan());
    ++ballsDestroyed;
}

void PuzzleScreen::ReleaseBall()
{
    if (ballToRelease < 0 || balls.count == 0)
        return;
    if (ballToRelease < balls.count) {
        Ball* gone = balls[ballToRelease];
        const Rect r = gone->GetRect();
        Presenter.AddRectToBoth(r.left, r.top, r.right, r.bottom);
        balls.RemoveAt(ballToRelease);
        delete gone;
        // The lowest reserve ball leaves the tube downward; once it has vanished its fade brings
        // it back into the wheel.
        bool sent = false;
        for (int i = balls.count - 1; i >= 0; --i) {
            Ball* ball = balls[i];
            if (ball->IsInPlay())
                continue;
            if (!sent) {
                ball->Unpark();
                ball->FlyAway(316, 632 - (squareY + 256), 1.0);
                PlayNamedSound("ball_down", kScriptPan);
                sent = true;
            } else {
                ball->RedrawParked();
            }
        }
    }
    ballToRelease = -1;
}

bool PuzzleScreen::AddBonusBall()
{
    ++bonusBalls;
    const int inTransit = BallsInTransit();
    if (inTransit >= kMaxBalls)
        return false;
    // The new ball starts at the foot of the tube and flies up into the next free slot.
    Ball* ball = NewBall();
    balls.Add(ball);
    PlayNamedSound("bonus_ball", kScriptPan);
    ball->Load("ball", 128, ballSpeed);
    ball->vx = ballSpeed * 100.0;
    ball->vy = 0.0;
    ball->TurnVelocity(M_PI);
    ball->x = 316.0;
    ball->y = 376.0 - squareY;
    ball->visibility = 1.0;
    ball->SetFade(false);
    ball->AttachKind(kind);
    ball->background = background;
    int slotX, slotY;
    ReserveSlotPos(inTransit, &slotX, &slotY);
    ball->FlyToSlot(slotX, slotY, 1.0);
    SetBallReserve(balls.count);
    return true;
}

void PuzzleScreen::RedrawHole()
{
    if (holePicture.surface)
        DrawImage(BackImage.surface, &holePicture, wheelRect.left, wheelRect.top, nullptr);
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

void PuzzleScreen::ShowMovesCounter(bool visible)
{
    if (!movesCounter)
        return;
    if (visible)
        movesCounter->Show();
    else
        movesCounter->Hide();
}

void PuzzleScreen::SetMovesLeft(int moves, bool immediate)
{
    if (!movesCounter)
        return;
    if (immediate)
        movesCounter->SetValue(moves);
    else
        movesCounter->SetTarget(moves);
}

void PuzzleScreen::QueueSectorBreak(int sector)
{
    sectorsToBreak.Add(new int(sector));
}

// The message panel, the hints, the wolf and the ball tube are not on this screen yet: what the
// rules tell them goes nowhere.
void PuzzleScreen::SetPanelStatus(const OneParam*, bool) {}
uint32_t PuzzleScreen::AddPanelMessage(const OneParam*, int, uintptr_t)
{
    return 0;
}
void PuzzleScreen::RemovePanelMessages(int, uintptr_t) {}
void PuzzleScreen::ClearPanel() {}
void PuzzleScreen::FreezePanel() {}
void PuzzleScreen::AddHint(uint32_t, HintMarker) {}
void PuzzleScreen::SetWolfJoyful() {}
void PuzzleScreen::ReleaseTaskBall() {}
