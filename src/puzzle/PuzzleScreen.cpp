/*
 * Runs a puzzle frame by frame: Frame settles the wheel's angle, draws, passes angle and speed to
 * the balls, moves them and then updates the kind. Three pieces of state steer these steps: paused
 * stops the wheel and the balls, selfTurn takes over the angle of a lost wheel, and a nonzero
 * endTime marks an end that can be dismissed. The rules reach the panel, the counters, the wolf
 * and the tube through the short forwarding methods at the bottom. The screen must live on the
 * heap, because a yes to the end-game question and a dismissed end both delete it, and the
 * destructor then settles the score.
 */
#include "puzzle/PuzzleScreen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Angles.h"
#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "platform/Keys.h"
#include "puzzle/panel/Hints.h"
#include "puzzle/panel/MessagePanel.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "ui/DigitCounter.h"
#include "ui/QuestionBoxes.h"
#include "ui/ScreenPresenter.h"

PuzzleScreen* CurrentPuzzleScreen = nullptr;

// The row is counted back from slot 8, one past the last, at y 279: slot 7 lies at 240 and slot 0
// at 279 - 312 = -33.
void ReserveSlotPos(int i, int* x, int* y)
{
    *x = 316;
    *y = 279 + 39 * (i - 8);
}

PuzzleScreen::PuzzleScreen()
{
    wolfEnabled = ConfigInt("MOVE_VOLK", 1) != 0;
    // The destructor computes the final score from this value, so whatever the score becomes
    // during play is overwritten.
    startingScore = GetScore();
    QueueMusicFade(0, 1000);
}

PuzzleScreen::~PuzzleScreen()
{
    delete hints;
    if (wheelSound) {
        SoundChannel::Stop(wheelSound);
        delete wheelSound;
    }
    ClearSoundScript();
    LoadSoundScript(kStandardSoundScript);
    PreloadSoundScript();
    if (kind) {
        // The score is settled while the kind still exists, since IsLost and TaskScore both ask
        // it. A screen without a kind leaves score and lives alone.
        if (kind->IsLost()) {
            SetScore(startingScore);
            AddLives(-1);
        } else {
            SetScore(startingScore + TaskScore());
        }
    }
    // Cleared only when it still points here, so that another screen that has become current keeps
    // its place.
    if (CurrentPuzzleScreen == this)
        CurrentPuzzleScreen = nullptr;
    if (CurrentPuzzleHooks == this)
        CurrentPuzzleHooks = nullptr;
    // The kind's destructor sets GameResult and takes the wheel with it.
    delete kind;
    SetQuestionSuffix("");
}

Ball* PuzzleScreen::NewBall()
{
    // Ids only count up, so a ball made after another was destroyed does not get the old ball's
    // id.
    return new Ball(CentreX(), CentreY(), startValue, nextBallId++);
}

Ball* PuzzleScreen::AddTubeBall(double x, double y)
{
    Ball* ball = NewBall();
    balls.Add(ball);
    ball->Load("ball", 128, ballSpeed);
    ball->vx = ballSpeed * 100.0;
    ball->vy = 0.0;
    ball->TurnVelocity(M_PI);
    ball->x = x;
    ball->y = y;
    ball->visibility = 1.0;
    ball->SetFade(false);
    return ball;
}

// During play only Escape counts. After the end a key merely sets dismissed, and the next Frame
// deletes the screen; keys before endTime has passed are ignored.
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
        // The kind has to be ended before the delete, because the destructor reads the verdict
        // from it to settle score and lives.
        kind->EndWithResult(false);
        PresentScreen();
        // No member may be touched after this; OnKeyDown, which calls this method, returns at
        // once.
        delete this;
        return;
    }
    PresentScreen();
}

// The turning sound is otherwise stopped only by UpdateWheelSound, which needs Frame to run, so it
// would go on sounding under a suspended screen.
void PuzzleScreen::Suspend()
{
    if (SoundChannel::IsPlaying(wheelSound))
        SoundChannel::Stop(wheelSound);
}

void PuzzleScreen::AddLiveRegions(SpanRegion* region)
{
    if (panel)
        region->AddRect(panel->GetRect());
    if (sidePanels.Settled())
        region->AddRect(tube.GetRect());
    if (wheelIntact && wheelScreenArea)
        region->Unite(*wheelScreenArea);
    if (sidePanels.Done() && targetsCounter)
        region->AddRect(targetsCounter->GetRect());
}

void PuzzleScreen::DrawWheel(Image* target, double angle)
{
    if (!CurrentWheel || wheelBlocks.records.empty())
        return;
    DrawRotatedTexture(squareX, squareY, angle, &CurrentWheel->picture, target, wheelBlocks.records.data(),
                       static_cast<int>(wheelBlocks.records.size()));
    kind->DrawLayer(target, CentreX(), CentreY(), angle);
}

void PuzzleScreen::RedrawAll(Image* target)
{
    WidgetScreen::RedrawAll(target);
    Invalidate(squareX, squareY, squareX + 512, squareY + 512);
    // The last drawn angle is used, not control.angle, which may already have moved on since that
    // frame.
    if (wheelIntact)
        DrawWheel(target, lastDrawnAngle);
    for (int i = 0; i < balls.count; ++i) {
        const Rect r = balls[i]->GetRect();
        Invalidate(r.left, r.top, r.right, r.bottom);
    }
    wolf.Draw(target);
    tube.RedrawAll(target, background);
    effects.Draw(target);
}

// The goals' worth is divided by the moves, then bonus balls add 1 each and destroyed balls cost 2
// each. With factor 1, class 2, 5 goals and 16 moves the goals are worth 5 * 4 * 10 = 200, giving
// 12.5; 1 bonus ball and 2 destroyed make 9.5, rounded up to 10. A negative sum counts as 0.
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

void PuzzleScreen::PauseWheel(uint32_t /*messageId*/, PanelKind messageKind)
{
    if (messageKind != kPanelWarning)
        return;
    // Paused with pauseEnd 0 means waiting for a key. Setting a time here would let that pause run
    // out by itself. During a timed pause a new warning starts the 6 seconds again.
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
    return kNoBallValue;
}

bool PuzzleScreen::AnyBallFallen() const
{
    // Ball coordinates are relative to the wheel centre at screen y 336, so a ball counts as
    // fallen from about y 464 on.
    for (int i = 0; i < balls.count; ++i)
        if (balls[i]->IsInPlay() && std::lround(CentreY() + balls[i]->y) >= 800)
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
    // selfTurn is started once, for the first sector without cells; later frames only bind the
    // balls. If no sector is empty the wheel stays put, and ReactToEnd sends the balls home
    // instead.
    if (selfTurn.IsTurning()) {
        // A ball that comes into play during the turn (one flying down from the tube) must fall
        // with the others.
        BindBallsInPlay();
        return;
    }
    int empty = -1;
    for (int s = 0; s < kind->SectorCount(); ++s)
        if (kind->CellCount(s) == 0) {
            empty = s;
            break;
        }
    if (empty < 0)
        return;
    selfTurn.Start(control.angle, empty, kind->SectorCount(), GameTime());
    BindBallsInPlay();
}

void PuzzleScreen::BindBallsInPlay()
{
    for (int i = 0; i < balls.count; ++i)
        if (balls[i]->IsInPlay())
            balls[i]->collider = &collider;
}

// Runs each frame after the end until endTime is set. The message and the reaction come once, then
// it waits for the balls to fall and for the wolf to go. endMessageTime serves here only as the
// mark that the first frame is over.
void PuzzleScreen::HandleEnd()
{
    const double now = GameTime();
    if (endTime != 0.0)
        return;
    const bool firstEndFrame = endMessageTime == 0.0;
    if (firstEndFrame) {
        ShowEndMessage();
        endMessageTime = now + 1.0;
    }
    if (endReactionPending)
        ReactToEnd();
    if (WaitingForFallingBalls(now, firstEndFrame))
        return;
    // The wolf finishes its mood and sinks out of view before the end can be dismissed.
    if (!wolf.IsMoodRunning() && !wolf.IsOnScreen()) {
        for (int i = 0; i < balls.count; ++i)
            balls[i]->Stop();
        // Clearing the cells of a won wheel can keep its sectors busy; DrawWheelAndBalls shatters
        // the wheel only when they and the effects have finished.
        if (!kind->IsLost())
            kind->ClearAllCells();
        // Dismissal is possible only from one second later, so a key or button still held from
        // play does not close the end at once.
        endTime = now + 1.0;
    } else if (!wolf.IsMoodRunning()) {
        wolf.StartLeaving();
    }
}

void PuzzleScreen::ShowEndMessage()
{
    if (kind->IsLost() || !panel)
        return;
    const OneParam* message = FindMessage("SYSTEM_GAMEENDED");
    if (!message)
        return;
    const int score = TaskScore();
    TextItems items;
    ParseTextItems(message, &items);
    for (TextItem* item : items.items) {
        if (!std::strstr(item->text, "%i"))
            continue;
        // Only the "%i" is filled in: the message file's text is never used as a format.
        std::string formatted;
        for (const char* c = item->text; *c; ++c) {
            // Both characters are consumed, and any other percent sign is copied as it stands:
            // with a score of 40, "100% %i" becomes "100% 40".
            if (c[0] == '%' && c[1] == 'i') {
                formatted += std::to_string(score);
                ++c;
            } else {
                formatted += *c;
            }
        }
        AssignString(&item->text, formatted.c_str());
    }
    panel->Clear();
    panel->SetStatus(items);
}

void PuzzleScreen::ReactToEnd()
{
    endReactionPending = false;
    // LockBallsToRing runs earlier in the same frame, so a possible turn has already begun. In
    // that case the balls are to fall through the empty sector and must not be sent home.
    if (kind->IsLost() && !selfTurn.IsTurning())
        SendBallsHome();
    wolf.SetEnded(true, kind->IsLost());
    if (!wolf.IsMoodRunning())
        wolf.SetMood(kind->IsLost());
}

// True while the end must be held back. The wait is over as soon as one ball has fallen, or when
// the turn and kFallOutWait have both passed.
bool PuzzleScreen::WaitingForFallingBalls(double now, bool firstEndFrame)
{
    // After the turn the wait is bounded.
    if (!selfTurn.IsTurning() || balls.count == 0 || AnyBallFallen() ||
        selfTurn.Elapsed(now) > WheelSelfTurn::kDuration + kFallOutWait)
        return false;
    // Taken once, on the first frame of the wait, and never below 1: a reserve of 4 becomes 3, a
    // reserve of 1 stays 1.
    if (firstEndFrame)
        SetBallReserve(GetBallReserve() - 1 < 1 ? 1 : GetBallReserve() - 1);
    return true;
}

// Keeps the balls from running down, with two limits so that it does not flicker on and off. With
// a threshold of 0.5 and a reference of 100 it starts below 50 and stops at 100. A FrameTime of
// 0.02 multiplies the speeds by 1.002.
void PuzzleScreen::UpdateBoost()
{
    if (selfTurn.IsTurning())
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
    // Goes first because it changes the list of balls, which the later steps walk through by
    // index.
    ReleaseBall();
    RedrawHoleOnSecondPage();
    // The widgets, then the sectors' own steps.
    WidgetScreen::Frame();
    CurrentWheel->Frame();
    // A cell removal freezes the wheel and the balls until a turn key.
    if (CurrentWheel->busy || kind->IsEnded())
        paused = true;
    // This one angle serves the collider, the drawing and the balls. control.Update runs only
    // after the drawing, so the player's turn shows in the next frame.
    const double angle = TurnAngle(now);
    LockBallsToRing(angle);
    sidePanels.SlideIn(now, this, background, panel, targetsCounter, tube.GetRect());
    DrawWheelAndBalls(angle);
    breakUp.BreakQueued(*CurrentWheel, control.angle, kind->IsEnded());
    if (!paused)
        control.Update();
    UpdateWheelSound();
    PassWheelToBalls(angle);
    if (EndDismissed(now)) {
        // Nothing below may run after the delete, as every later step uses members.
        delete this;
        return 0;
    }
    InvalidateMovingBalls();
    ReturnFadedBalls();
    MoveBalls();
    UpdateTargetsCounter();
    UpdateTube();
    // The kind stands still until the first turn key or space bar ends the intro.
    if (!(introPending && paused))
        kind->Update();
    UpdateWolf();
    effects.Update();
    UpdateBoost();
    UpdatePause(now);
    if (hints)
        hints->Update();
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
    // The angle: the player's, or the lost wheel's turning itself, which the control follows.
    if (!selfTurn.IsTurning())
        return control.angle;
    const double angle = selfTurn.AngleAt(now);
    // The angle is written back because BreakQueued and Shatter read control.angle. The zero speed
    // is what PassWheelToBalls then hands to the balls.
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
    if (wheelIntact && !selfTurn.IsTurning())
        for (int i = 0; i < balls.count; ++i)
            balls[i]->Draw(&BackImage, true);
    Presenter.AddRegion(wheelScreenArea.get());
    bool shatter = false;
    if (kind->IsEnded()) {
        HandleEnd();
        // The wheel is broken only for a won puzzle, once the end is set and no effect or sector
        // is still running. It is drawn one last time before the hole replaces it.
        shatter = endTime > 0.0 && intactAtStart && effects.IsEmpty() && !kind->AnySectorBusy() && !kind->IsLost();
    }
    if (!wheelIntact)
        return;
    DrawWheel(&BackImage, angle);
    lastDrawnAngle = angle;
    // During the self-turn the balls are drawn after the wheel, so that they stay visible in front
    // of it as they fall out.
    if (selfTurn.IsTurning())
        for (int i = 0; i < balls.count; ++i)
            balls[i]->Draw(&BackImage, true);
    if (shatter)
        ReplaceWheelByHole();
}

void PuzzleScreen::ReplaceWheelByHole()
{
    PlayNamedSound("unlock", kScriptPan);
    breakUp.Shatter(*CurrentWheel, control.angle);
    // The hole goes into the background too, so that anything later restored from there does not
    // bring the wheel's old surroundings back.
    if (holePicture.surface && background && background->surface)
        DrawImage(background->surface, &holePicture, wheelRect.left, wheelRect.top, nullptr);
    RedrawHole();
    // Drawn after the hole picture, which would otherwise cover it.
    movesCounter->Draw(&BackImage);
    Invalidate(wheelRect.left, wheelRect.top, wheelRect.right, wheelRect.bottom);
    wheelIntact = false;
}

void PuzzleScreen::RedrawHole()
{
    if (holePicture.surface)
        DrawImage(BackImage.surface, &holePicture, wheelRect.left, wheelRect.top, nullptr);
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
    if (kind->IsEnded() && endTime > 0.0 && now > endTime && (MouseButtons() & (kMouseLeftHeld | kMouseRightHeld)))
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
            // With collisions off balls may overlap, so (48, 0) is taken without a check.
            if (collisionsOn)
                for (int j = 0; j < balls.count; ++j)
                    if (j != i && balls[j]->IsInPlay() && Ball::Overlaps(ball, balls[j], 0.0)) {
                        ball->x = reentryX;
                        ball->y = reentryY;
                        break;
                    }
            // MoveBalls follows in this frame, and the pause keeps the returned ball where it was
            // put until play resumes.
            paused = true;
        }
    }
}

// Flights to and from the tube go on during a pause. Steps need a running, unended puzzle or the
// self-turn, which overrides both conditions. The inner loop stops at i, so each pair collides
// once: (1,0), (2,0), (2,1).
void PuzzleScreen::MoveBalls()
{
    for (int i = 0; i < balls.count; ++i)
        balls[i]->UpdateFlight();
    if ((!paused || selfTurn.IsTurning()) && (!kind->IsEnded() || selfTurn.IsTurning()))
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
    // More sectors can be highlighted than the task asks for: 3 values less 5 sectors would be -2,
    // shown as 0.
    const int targets = kind->CountTaskValues() - kind->CountHighlightedSectors();
    targetsCounter->SetTarget(targets < 0 ? 0 : targets);
}

void PuzzleScreen::UpdateTube()
{
    if (tube.Update(&BackImage, background)) {
        const Rect r = tube.GetRect();
        Invalidate(r.left, r.top, r.right, r.bottom);
    }
}

void PuzzleScreen::UpdateWolf()
{
    int direction = 0;
    if (!paused) {
        if (LeftPressed())
            direction = 1;
        // Tested second, so the right key wins when both are held.
        if (RightPressed())
            direction = -1;
    }
    wolf.SetEnded(kind->IsEnded(), kind->IsLost());
    wolf.Advance(direction);
    wolf.Draw(&BackImage);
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
        // The tag is the address kDestroyBallKey, not its text, so the messages have to be added
        // with the same pointer.
        if (paused && panel)
            panel->RemoveMessages(kPanelEvent, reinterpret_cast<uintptr_t>(kDestroyBallKey));
        paused = false;
        pauseEnd = 0.0;
        if (introPending && panel) {
            // The intro's text is cleared first, then the task's text saved beneath it comes back.
            panel->Clear();
            panel->PopStatus();
        }
        introPending = false;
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

void PuzzleScreen::SetPanelStatus(const OneParam* message, bool clear)
{
    if (!panel || !message)
        return;
    if (clear)
        panel->Clear();
    panel->SetStatusItems(message);
}

uint32_t PuzzleScreen::AddPanelMessage(const OneParam* message, PanelKind messageKind, uintptr_t tag)
{
    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function.
    return ::AddPanelMessage(panel, message, messageKind, tag);
}

void PuzzleScreen::RemovePanelMessages(PanelKind messageKind, uintptr_t tag)
{
    if (panel)
        panel->RemoveMessages(messageKind, tag);
}

void PuzzleScreen::ClearPanel()
{
    if (panel)
        panel->Clear();
}

void PuzzleScreen::FreezePanel()
{
    if (panel)
        panel->Freeze();
}

void PuzzleScreen::AddHint(uint32_t messageId, HintMarker marker)
{
    if (hints)
        hints->AddHint(messageId, marker);
}

void PuzzleScreen::SetWolfJoyful()
{
    wolf.SetEnded(kind->IsEnded(), kind->IsLost());
    // False is the mood for a puzzle that is not lost, the same value ReactToEnd passes after a
    // win.
    wolf.SetMood(false);
}

void PuzzleScreen::ReleaseTaskBall()
{
    tube.QueueRelease();
}
