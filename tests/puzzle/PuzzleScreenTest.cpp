// The puzzle screen set up from puzzle blocks on the demo data (its background, shadows, layout
// and ball pictures), frames stepped by hand with a fixed clock: balls, reserve, speeds, kinds and
// score factors, the intro pause, the end and what the destructor settles.

#include "PuzzleScreenFixture.h"

#include "puzzle/LevelSetup.h"
#include "puzzle/panel/Hints.h"
#include "puzzle/panel/MessagePanel.h"
#include "ui/EffectList.h"

namespace {

using puzzlefix::PuzzleScreenTest;

const char* const kNumbers = "type_ring = 0\n task { type_task = 10  reverse_count = 12 }";

TEST_F(PuzzleScreenTest, BallsInPlayAndReserveFromTheBlockAndTheGame)
{
    struct Case {
        int numBall;
        int reserve;
        int inPlay;
        int parked;
    } cases[] = {
        {0, 4, 1, 3}, {-2, 4, 1, 3}, {7, 4, 4, 0}, {2, 4, 2, 2}, {2, 1, 2, 0}, {1, 1, 1, 0},
        // The tube has eight slots: a larger reserve is not parked below the screen.
        {1, 12, 1, 8},
    };
    for (const Case& c : cases) {
        SetBallReserve(c.reserve);
        PuzzleScreen* screen = Load(std::string(kNumbers) + "\n num_ball = " + std::to_string(c.numBall));
        ASSERT_EQ(CurrentPuzzleScreen, screen);
        EXPECT_EQ(screen->BallCount(), c.inPlay + c.parked) << c.numBall << " " << c.reserve;
        EXPECT_EQ(screen->ReserveBalls(), c.parked);
        EXPECT_EQ(screen->BallsInTransit(), c.parked);
        for (int k = 0; k < c.parked; ++k) {
            const Ball* ball = screen->BallAt(c.inPlay + k);
            int x, y;
            ReserveSlotPos(k, &x, &y);
            EXPECT_EQ(ball->x, x);
            EXPECT_EQ(ball->y, y);
            EXPECT_TRUE(ball->IsParked());
        }
        delete screen;
        EXPECT_EQ(CurrentPuzzleScreen, nullptr);
    }
}

TEST_F(PuzzleScreenTest, BallsStartOnACircleTowardTheCentre)
{
    PuzzleScreen* screen = Load(std::string(kNumbers) + "\n num_ball = 4  speed_ball = 1.5");
    EXPECT_FLOAT_EQ(screen->BallSpeed(), 1.5f);
    const Ball* first = screen->BallAt(0);
    EXPECT_NEAR(first->x, 48.0, 1e-9);
    EXPECT_NEAR(first->y, 0.0, 1e-9);
    EXPECT_NEAR(first->vx, -150.0, 1e-6);
    EXPECT_NEAR(first->vy, 0.0, 1e-6);
    // The second of four sits below the centre and moves down (+y) at 80 x speed.
    const Ball* second = screen->BallAt(1);
    EXPECT_NEAR(second->x, 0.0, 1e-9);
    EXPECT_NEAR(second->y, 48.0, 1e-9);
    EXPECT_NEAR(second->vx, 0.0, 1e-6);
    EXPECT_NEAR(second->vy, 120.0, 1e-6);
    delete screen;

    screen = Load(std::string(kNumbers) + "\n num_ball = 2");
    EXPECT_NEAR(screen->BallAt(1)->x, -48.0, 1e-9);
    EXPECT_NEAR(screen->BallAt(1)->vx, 80.0, 1e-6);
}

TEST_F(PuzzleScreenTest, BeginnerModeSlowsTheBalls)
{
    StoreBeginnerMode(true);
    PuzzleScreen* screen = Load(std::string(kNumbers) + "\n speed_ball = 2.0");
    EXPECT_NEAR(screen->BallSpeed(), 1.4f, 1e-6);
}

TEST_F(PuzzleScreenTest, TheDefaultBackgroundNamesTheSoundScriptAndTheQuestion)
{
    Load(kNumbers);
    EXPECT_STREQ(GetPuzzleBackgroundName(), "metal");
    // metal.dat is loaded over standart.dat: its wheel sound is the last entry of that name.
    bool found = false;
    for (SoundEntry* e : SoundTable)
        if (std::string(e->name) == "wheel_rotate_game")
            found = e->vol == -600;
    EXPECT_TRUE(found);
    EXPECT_STREQ(QuestionSuffix(), "metal");
}

TEST_F(PuzzleScreenTest, ScoreFactorsByKind)
{
    struct Case {
        int type, subtype, xsector;
        float factor;
    } cases[] = {
        {0, 0, 5, 2.0f}, {1, 0, 5, 2.0f}, {10, 0, 5, 2.0f}, {2, 0, 5, 1.0f}, {3, 0, 5, 1.0f}, {9, 0, 5, 1.0f},
        {4, 0, 5, 1.0f}, {6, 0, 5, 1.0f}, {5, 0, 3, 2.0f}, {7, 0, 4, 4.0f}, {8, 1, 5, 5.0f}, {5, 0, 5, 6.0f},
        {7, 0, 6, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PuzzleScoreFactor(c.type, c.subtype, c.xsector), c.factor) << c.type;
}

TEST_F(PuzzleScreenTest, TheWheelBandIsTheRingBetweenTheDiscAndTheOuterRadius)
{
    PuzzleScreen* screen = Load(kNumbers);
    const SpanRegion* area = screen->WheelArea();
    ASSERT_NE(area, nullptr);
    // Three rings of the 10_5 layout: radius 128 to 205 around (256, 256).
    EXPECT_FALSE(area->Contains(256, 256));
    EXPECT_FALSE(area->Contains(256 + 120, 256));
    EXPECT_TRUE(area->Contains(256 + 140, 256));
    EXPECT_TRUE(area->Contains(256, 256 - 200));
    EXPECT_FALSE(area->Contains(256 + 210, 256));
}

TEST_F(PuzzleScreenTest, BallsWaitForTheFirstTurnKey)
{
    PuzzleScreen* screen = Load(kNumbers);
    Ball* ball = screen->BallAt(0);
    const double x0 = ball->x;
    for (int i = 0; i < 5; ++i)
        NextFrame(screen);
    EXPECT_TRUE(screen->IsPaused());
    EXPECT_TRUE(screen->IntroPending());
    EXPECT_EQ(ball->x, x0);
}

TEST_F(PuzzleScreenTest, AWarningPausesForSixSecondsUnlessAlreadyHeldForAKey)
{
    PuzzleScreen* screen = Load(kNumbers);
    screen->PauseWheel(7, kPanelWarning);  // the intro pause waits for a key: it stays that way
    EXPECT_EQ(screen->PauseEnd(), 0.0);
    // The left button held (a turn) ends the intro; then a warning pauses for 6 s, an event does not.
    OnMouseMessage(platform::MsgLButtonDown, 0, 0);
    NextFrame(screen);
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);
    ClearMouseEdges();
    ASSERT_FALSE(screen->IsPaused());
    screen->PauseWheel(7, kPanelEvent);
    EXPECT_FALSE(screen->IsPaused());
    screen->PauseWheel(7, kPanelWarning);
    EXPECT_TRUE(screen->IsPaused());
    EXPECT_DOUBLE_EQ(screen->PauseEnd(), GameTime() + 6.0);
    const double until = screen->PauseEnd();
    while (screen->IsPaused() && GameTime() < until + 1.0)
        NextFrame(screen);
    EXPECT_FALSE(screen->IsPaused());
    EXPECT_GT(GameTime(), until);
}

TEST_F(PuzzleScreenTest, EscapeIsIgnoredAfterTheEndAndKeysWaitForTheEndTime)
{
    PuzzleScreen* screen = Load(kNumbers);
    screen->Kind()->EndWithResult(true);
    screen->OnKeyDown(platform::VkEscape);  // no question after the end
    EXPECT_EQ(CurrentPuzzleScreen, screen);
    screen->OnKeyDown('A');  // before the end time: nothing
    screen->Frame();
    EXPECT_EQ(CurrentPuzzleScreen, screen);
    // The wolf rejoices for 2 s and sinks out of view in 1 s before the end time is set.
    const double waited = RunUntilEndTime(screen);
    EXPECT_GT(screen->EndTime(), 0.0);
    EXPECT_NEAR(waited, 3.0, 0.2);
}

TEST_F(PuzzleScreenTest, AKeyDismissesTheEndOnlyOnceItsTimeHasPassed)
{
    PuzzleScreen* screen = Load(kNumbers);
    NextFrame(screen);
    screen->Kind()->EndWithResult(false);
    RunUntilEndTime(screen);
    const double endTime = screen->EndTime();
    ASSERT_GT(endTime, 0.0);
    screen->OnKeyDown('A');
    NextFrame(screen);
    ASSERT_EQ(CurrentPuzzleScreen, screen) << "dismissed before the end time";
    while (GameTime() <= endTime)
        NextFrame(screen);
    screen->OnKeyDown('A');
    NextFrame(screen);  // the frame after the key deletes the screen
    EXPECT_EQ(CurrentPuzzleScreen, nullptr);
    EXPECT_EQ(GetGameResult(), 0);
    EXPECT_EQ(GetLives(), 2);
}

TEST_F(PuzzleScreenTest, TheDestructorSettlesScoreAndLives)
{
    // A lost puzzle puts back the score it began with and costs a life.
    PuzzleScreen* screen = Load(kNumbers);
    AddScore(5);
    screen->Kind()->EndWithResult(false);
    delete screen;
    EXPECT_EQ(GetScore(), 10);
    EXPECT_EQ(GetLives(), 2);
    EXPECT_EQ(GetGameResult(), 0);

    // A won puzzle without a counted move scores nothing, and no division by zero.
    screen = Load(kNumbers);
    screen->Kind()->EndWithResult(true);
    EXPECT_EQ(screen->TaskScore(), 0);
    delete screen;
    EXPECT_EQ(GetScore(), 10);
    EXPECT_EQ(GetLives(), 2);
    EXPECT_EQ(GetGameResult(), 1);
}

TEST_F(PuzzleScreenTest, AMissingLayoutFailsTheSetUpWithTheScreenCurrent)
{
    auto* screen = new PuzzleScreen;
    EXPECT_FALSE(screen->LoadTask(Puzzle(std::string(kNumbers) + "\n ttlname = \"missing\""), "test"));
    EXPECT_EQ(CurrentPuzzleScreen, screen);
    EXPECT_EQ(screen->BallCount(), 4);
}

TEST_F(PuzzleScreenTest, AKindTheGameDoesNotHaveIsFatal)
{
    const auto exits = testing::ExitedWithCode(kFatalExitCode);
    EXPECT_EXIT(PuzzleScreen().LoadTask(Puzzle("type_ring = 11"), "test"), exits, "type_ring 11 in puzzle test");
    EXPECT_EXIT(PuzzleScreen().LoadTask(Puzzle("type_ring = -1"), "test"), exits, "type_ring -1 in puzzle test");
}

TEST_F(PuzzleScreenTest, ABallSpeedNoPuzzleCanPlayIsFatalAndTheFastestPlays)
{
    // Beyond the float range the start velocity overflows; infinity and NaN leave the balls
    // nowhere.
    const auto exits = testing::ExitedWithCode(kFatalExitCode);
    for (const char* speed : {"inf", "-inf", "nan", "3.5e36", "1e38", "100.5", "-101"})
        EXPECT_EXIT(Load(std::string(kNumbers) + "\n speed_ball = " + speed), exits, "speed_ball .* in puzzle test")
            << speed;
    for (const char* speed : {"100", "-100"}) {
        PuzzleScreen* screen = Load(std::string(kNumbers) + "\n num_ball = 4\n speed_ball = " + speed);
        OnMouseMessage(platform::MsgLButtonDown, 0, 0);
        for (int i = 0; i < 60; ++i)
            NextFrame(screen);
        OnMouseMessage(platform::MsgLButtonUp, 0, 0);
        ClearMouseEdges();
        for (int i = 0; i < screen->BallCount(); ++i) {
            EXPECT_TRUE(std::isfinite(screen->BallAt(i)->x)) << speed;
            EXPECT_TRUE(std::isfinite(screen->BallAt(i)->vx)) << speed;
        }
        delete screen;
    }
}

TEST_F(PuzzleScreenTest, DestroyingBallsKeepsOneInReserve)
{
    SetBallReserve(1);
    PuzzleScreen* screen = Load(kNumbers);
    screen->DestroyBall();
    EXPECT_EQ(GetBallReserve(), 1);
}

TEST_F(PuzzleScreenTest, TwoBallsDestroyedInOneFrameAreBothReleased)
{
    SetBallReserve(6);
    PuzzleScreen* screen = Load(std::string(kNumbers) + "\n num_ball = 2");
    ASSERT_EQ(screen->BallCount(), 6);
    Ball* first = screen->BallAt(0);
    Ball* second = screen->BallAt(1);
    screen->SetCurrentBall(0);
    screen->DestroyBall();
    screen->DestroyBall();  // the same ball twice counts once
    screen->SetCurrentBall(1);
    screen->DestroyBall();
    EXPECT_EQ(GetBallReserve(), 4);
    EXPECT_EQ(screen->BallsDestroyed(), 2);
    NextFrame(screen);
    ASSERT_EQ(screen->BallCount(), 4);
    for (int i = 0; i < screen->BallCount(); ++i) {
        EXPECT_NE(screen->BallAt(i), first);
        EXPECT_NE(screen->BallAt(i), second);
    }
    // Two reserve balls left the tube, the other two are still parked; two bursts fly.
    int parked = 0;
    for (int i = 0; i < screen->BallCount(); ++i)
        parked += screen->BallAt(i)->IsParked() ? 1 : 0;
    EXPECT_EQ(parked, 2);
    EXPECT_EQ(screen->Effects().Count(), 2);
}

TEST_F(PuzzleScreenTest, TheOnlyBallLostWhileABonusBallFliesUpIsReplacedByTheBonusBall)
{
    // Nothing parked, one ball in play: the bonus ball on its way up to its slot is the only
    // one left to send down, and it must not stay in the tube.
    SetBallReserve(1);
    PuzzleScreen* screen = Load(kNumbers);
    ASSERT_EQ(screen->BallCount(), 1);
    OnMouseMessage(platform::MsgLButtonDown, 0, 0);
    NextFrame(screen);
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);
    ClearMouseEdges();
    ASSERT_TRUE(screen->AddBonusBall());
    Ball* bonus = screen->BallAt(1);
    NextFrame(screen);
    ASSERT_TRUE(bonus->flying);
    screen->SetCurrentBall(0);
    screen->DestroyBall();
    for (int i = 0; i < 100 && !bonus->IsInPlay(); ++i)
        NextFrame(screen);
    ASSERT_EQ(screen->BallCount(), 1);
    EXPECT_TRUE(bonus->IsInPlay());
    EXPECT_FALSE(bonus->IsParked());
}

TEST_F(PuzzleScreenTest, ABonusBallNeverLowersAReserveLargerThanTheTube)
{
    // Twelve balls, eight of them in the tube: one lost leaves eleven, and winning a ball
    // back must not cut the reserve to the balls the screen holds.
    SetBallReserve(12);
    PuzzleScreen* screen = Load(kNumbers);
    OnMouseMessage(platform::MsgLButtonDown, 0, 0);
    NextFrame(screen);
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);
    ClearMouseEdges();
    screen->SetCurrentBall(0);
    screen->DestroyBall();
    EXPECT_EQ(GetBallReserve(), 11);
    for (int i = 0; i < 100 && screen->BallsInTransit() == PuzzleScreen::kMaxBalls; ++i)
        NextFrame(screen);
    ASSERT_TRUE(screen->AddBonusBall());
    EXPECT_EQ(GetBallReserve(), 11);

    // A reserve the screen holds whole still grows by the ball won.
    delete screen;
    SetBallReserve(4);
    screen = Load(kNumbers);
    ASSERT_TRUE(screen->AddBonusBall());
    EXPECT_EQ(GetBallReserve(), 5);
}

TEST_F(PuzzleScreenTest, PiecesBreakOffAtThirtyAndWholeSectorsAtFifteenPixelsASecond)
{
    PuzzleScreen* screen = Load(kNumbers);
    NextFrame(screen);
    struct Case {
        int ring;
        double speed;
    } cases[] = {{0, 30.0}, {1, 45.0}, {-1, 15.0}};
    for (const Case& c : cases) {
        screen->BreakUp().BreakSector(*CurrentWheel, screen->Control().angle, 2, c.ring, false);
        const EffectList& effects = screen->Effects();
        ASSERT_GT(effects.Count(), 0);
        const auto* piece = static_cast<const FallingSprite*>(effects.effects[effects.Count() - 1]);
        EXPECT_NEAR(std::hypot(piece->vx, piece->vy), c.speed, 1e-3) << c.ring;
        EXPECT_GT(piece->picture->width, 0);
    }
    EXPECT_TRUE(screen->EffectsRunning());
}

TEST_F(PuzzleScreenTest, AWonWheelShattersIntoItsSectorsWithTheArcFallingBeneath)
{
    PuzzleScreen* screen = Load(kNumbers);
    NextFrame(screen);
    screen->Kind()->EndWithResult(true);
    for (int i = 0; i < 400 && screen->WheelIntact(); ++i)
        NextFrame(screen);
    ASSERT_FALSE(screen->WheelIntact());
    const EffectList& effects = screen->Effects();
    ASSERT_EQ(effects.Count(), CurrentWheel->sectorCount + 1);
    const auto* arc = static_cast<const FallingSprite*>(effects.effects[0]);
    EXPECT_EQ(arc->clip.top, 80);
    EXPECT_EQ(arc->clip.right, 648);
    EXPECT_EQ(arc->vx, 0.0f);
}

TEST_F(PuzzleScreenTest, ALostWheelsSelfTurnAlwaysEnds)
{
    // A one-ring number puzzle with four balls lost with one sector empty, a reserve ball still
    // flying down from the tube when the wheel starts to turn itself: the end time comes within
    // the turn, the bounded wait for the balls and the wolf's mood and leaving.
    SetBallReserve(6);
    PuzzleScreen* screen = Load("type_ring = 0\n num_ring = 1\n num_ball = 4\n task { type_task = 10  reverse_count = 12 }");
    OnMouseMessage(platform::MsgLButtonDown, 0, 0);  // the intro ends, the balls go
    for (int i = 0; i < 20; ++i)
        NextFrame(screen);
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);
    ClearMouseEdges();
    screen->SetCurrentBall(0);
    screen->DestroyBall();
    NextFrame(screen);
    screen->Kind()->RemoveFirstCell(0);
    screen->Kind()->EndWithResult(false);
    const double start = GameTime();
    while (screen->EndTime() == 0.0 && GameTime() < start + 30.0)
        NextFrame(screen);
    EXPECT_GT(screen->EndTime(), 0.0);
    EXPECT_LT(GameTime() - start, 2.0 + 6.0 + 3.5);
    for (int i = 0; i < screen->BallCount(); ++i) {
        if (screen->BallAt(i)->IsInPlay()) {
            EXPECT_NE(screen->BallAt(i)->collider, nullptr) << i;
        }
    }
}

TEST_F(PuzzleScreenTest, TheOpeningTextsGoFirstAndTheTaskTextComesBackAfterTheIntro)
{
    ReloadTexts();
    PuzzleScreen* screen = Load("type_ring = 0\n TEXT_GLOBAL = 6\n task { type_task = 10  reverse_count = 12  TEXTBEGIN = 4 }");
    const MessagePanel* panel = screen->Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->StatusItems().items.count, 2);  // the puzzle's text, then the task's
    const std::string task = panel->StatusItems().items[1]->text;
    OnMouseMessage(platform::MsgLButtonDown, 0, 0);
    NextFrame(screen);
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);
    ClearMouseEdges();
    ASSERT_EQ(panel->StatusItems().items.count, 1);
    EXPECT_EQ(panel->StatusItems().items[0]->text, task);
}

}  // namespace
