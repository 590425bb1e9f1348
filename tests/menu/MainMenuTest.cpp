// The main menu's wheel of choices, driven frame by frame without a window: which segment the
// pointer is on, how the wheel turns and which segment opens; and, on a headless window through
// the message pump, the end-game question behind Esc.

#include <gtest/gtest.h>

#include <cmath>

#include "MenuFixture.h"
#include "ui/FrameLoops.h"
#include "base/GameClock.h"
#include "menu/MainMenuScreen.h"

namespace {

using menutest::MenuTest;

constexpr float kArc = 6.2831855f / 5;

// A menu whose game flows only count their calls.
class CountingMenu : public MainMenuScreen {
public:
    bool NewGame() override
    {
        ++newGames;
        return false;
    }
    void ContinueGame() override { ++continues; }
    int newGames = 0;
    int continues = 0;
};

class MainMenu : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        menu = new CountingMenu;
        ASSERT_TRUE(menu->Build());
    }
    void TearDown() override
    {
        delete CurrentMenuScreen;
        MenuTest::TearDown();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            NextFrame();
            menu->Frame();
        }
    }
    // A press on a point, seen by the next frame, and its release in the frame after.
    void Click(MousePoint p)
    {
        MoveMouse(p.x, p.y);
        NextFrame();
        LeftDown();
        menu->Frame();
        NextFrame();
        LeftUp();
        menu->Frame();
    }
    std::vector<int> Queue() const { return menu->turnQueue; }

    CountingMenu* menu = nullptr;
};

TEST(MenuWheel, EachSegmentRestsAtTheTopAtItsAngle)
{
    const float expected[5] = {-3 * kArc, -4 * kArc, 0.0f, -kArc, -2 * kArc};
    for (int s = 0; s < 5; ++s) {
        EXPECT_FLOAT_EQ(SegmentAngle(s), expected[s]) << s;
        // Straight up from the centre lies the resting segment.
        EXPECT_EQ(SegmentAtDirection(0, -100, SegmentAngle(s)), s) << s;
    }
}

TEST(MenuWheel, DirectionsOfTheUnturnedWheel)
{
    struct Case {
        double dx, dy;
        int segment;
    } cases[] = {{0, 100, 0}, {1, 100, 0}, {-1, 100, 4}, {100, 0, 1}, {0, -100, 2}, {-100, -20, 3}, {-100, 20, 3}, {-60, 80, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(SegmentAtDirection(c.dx, c.dy, 0.0f), c.segment) << c.dx << "," << c.dy;
}

TEST(MenuWheel, ArrowStepsSkipDisabledSegments)
{
    const bool none[5] = {};
    const bool noContinue[5] = {false, false, true, false, false};
    const bool all[5] = {true, true, true, true, true};
    EXPECT_EQ(NextEnabledSegment(1, 1, none), 2);
    EXPECT_EQ(NextEnabledSegment(1, 1, noContinue), 3);
    EXPECT_EQ(NextEnabledSegment(3, -1, noContinue), 1);
    EXPECT_EQ(NextEnabledSegment(4, 1, none), 0);
    EXPECT_EQ(NextEnabledSegment(0, -1, none), 4);
    // Nothing enabled: five steps bring it back where it started.
    EXPECT_EQ(NextEnabledSegment(3, 1, all), 3);
}

TEST_F(MainMenu, WithoutASavedGameItStartsOnNewGameAndNeverLightsContinue)
{
    EXPECT_EQ(CurrentMenuScreen, menu);
    EXPECT_EQ(Queue(), std::vector<int>{MainMenuScreen::kNewGame});
    EXPECT_FLOAT_EQ(menu->wheelAngle, SegmentAngle(MainMenuScreen::kNewGame));
    EXPECT_EQ(LookOf(*menu, 3), PixelOf(menutest::kSelectLook));
    EXPECT_EQ(LookOf(*menu, 2), PixelOf(menutest::kUpLook));

    // The pointer on continue: the highlight stays where the wheel rests.
    MoveMouse(PointOnSegment(*menu, 2).x, PointOnSegment(*menu, 2).y);
    Frames(1);
    EXPECT_EQ(menu->highlightedSegment, -1);
    EXPECT_EQ(LookOf(*menu, 2), PixelOf(menutest::kUpLook));
    // A click on it is used up and does nothing.
    Click(PointOnSegment(*menu, 2));
    EXPECT_EQ(Queue(), std::vector<int>{MainMenuScreen::kNewGame});
    EXPECT_FALSE(menu->openRequested);
    EXPECT_EQ(MouseButtons() & kMouseLeftPressed, 0u);
}

TEST_F(MainMenu, WithItsGreyedLookContinueShowsItUntilAPlayerExists)
{
    constexpr uint32_t kGreyedLook = 0x606060;
    WritePicture("rus\\interface\\round_disabled", 512, 512, kGreyedLook);
    delete CurrentMenuScreen;
    menu = new CountingMenu;
    ASSERT_TRUE(menu->Build());
    EXPECT_EQ(LookOf(*menu, 2), PixelOf(kGreyedLook));
    EXPECT_EQ(LookOf(*menu, 0), PixelOf(menutest::kUpLook));
    // The pointer passing over it and on to another segment never paints it in another look.
    MoveMouse(PointOnSegment(*menu, 2).x, PointOnSegment(*menu, 2).y);
    Frames(1);
    MoveMouse(PointOnSegment(*menu, 1).x, PointOnSegment(*menu, 1).y);
    Frames(1);
    EXPECT_EQ(LookOf(*menu, 1), PixelOf(menutest::kSelectLook));
    EXPECT_EQ(LookOf(*menu, 2), PixelOf(kGreyedLook));
}

TEST_F(MainMenu, ThePointerLightsTheSegmentUnderIt)
{
    MoveMouse(PointOnSegment(*menu, 0).x, PointOnSegment(*menu, 0).y);
    Frames(1);
    EXPECT_EQ(menu->highlightedSegment, 0);
    EXPECT_EQ(LookOf(*menu, 0), PixelOf(menutest::kSelectLook));
    EXPECT_EQ(LookOf(*menu, 3), PixelOf(menutest::kUpLook));
    // Off the wheel the resting segment is lit again.
    MoveMouse(20, 20);
    Frames(1);
    EXPECT_EQ(menu->highlightedSegment, 3);
    EXPECT_EQ(LookOf(*menu, 0), PixelOf(menutest::kUpLook));
    EXPECT_EQ(LookOf(*menu, 3), PixelOf(menutest::kSelectLook));
}

TEST_F(MainMenu, BothRadiiBelongToTheRing)
{
    const struct {
        int y;
        bool onRing;
    } cases[] = {{253 - 143, false}, {253 - 144, true}, {253 - 242, true}, {253 - 243, false}};
    for (const auto& c : cases) {
        MoveMouse(400, c.y);
        EXPECT_EQ(menu->HitTestSegment() >= 0, c.onRing) << c.y;
    }
}

TEST_F(MainMenu, RightArrowOnSettingsSkipsContinueInOneStepOfOneSecond)
{
    // Left from new game skips continue too.
    menu->OnKeyDown(37);
    EXPECT_EQ(Queue(), (std::vector<int>{3, 1}));
    Frames(105);
    EXPECT_EQ(Queue(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(menu->wheelAngle, SegmentAngle(1));

    menu->OnKeyDown(39);
    EXPECT_EQ(Queue(), (std::vector<int>{1, 3}));
    // Keys are ignored while the wheel turns.
    Frames(50);
    menu->OnKeyDown(39);
    EXPECT_EQ(Queue(), (std::vector<int>{1, 3}));
    Frames(45);
    EXPECT_EQ(Queue().size(), 2u);
    Frames(10);
    EXPECT_EQ(Queue(), std::vector<int>{3});
    EXPECT_FLOAT_EQ(menu->wheelAngle, SegmentAngle(3));
    EXPECT_EQ(menu->newGames, 0);  // turning opens nothing
}

TEST_F(MainMenu, ATurnTakesTheShorterWayRound)
{
    // From continue (angle 0) to settings (-8 pi / 5): a fifth of a turn forward, not four back.
    menu->disabled[MainMenuScreen::kContinue] = false;
    menu->turnQueue = {MainMenuScreen::kContinue};
    menu->TurnTo(MainMenuScreen::kSettings);
    float largest = 0;
    for (int i = 0; i < 99; ++i) {
        Frames(1);
        EXPECT_GE(menu->wheelAngle, 0.0f);
        EXPECT_LE(menu->wheelAngle, kArc + 1e-4f);
        largest = std::max(largest, menu->wheelAngle);
    }
    EXPECT_GT(largest, kArc * 0.95f);
    Frames(5);
    EXPECT_FLOAT_EQ(menu->wheelAngle, SegmentAngle(MainMenuScreen::kSettings));
}

TEST_F(MainMenu, AClickOnTheRestingSegmentOpensItAfterThreeFramesWithoutTurning)
{
    Click(PointOnSegment(*menu, 3));
    EXPECT_EQ(Queue(), std::vector<int>{3});
    EXPECT_EQ(menu->pressedSegment, 3);
    EXPECT_EQ(LookOf(*menu, 3), PixelOf(menutest::kDownLook));
    // The click frame, the release frame, then the countdown.
    Frames(1);
    EXPECT_EQ(menu->newGames, 0);
    Frames(1);
    EXPECT_EQ(menu->newGames, 1);
    EXPECT_EQ(menu->pressedSegment, -1);
    EXPECT_EQ(LookOf(*menu, 3), PixelOf(menutest::kSelectLook));
    // Without a game started the wheel stays.
    EXPECT_EQ(Queue(), std::vector<int>{3});
}

TEST_F(MainMenu, SpaceOpensTheLitSegment)
{
    menu->OnKeyDown(32);
    Frames(4);
    EXPECT_EQ(menu->newGames, 1);
}

TEST_F(MainMenu, TwoClicksWhileTurningAreVisitedInTurnAndTheLastOpens)
{
    Click(PointOnSegment(*menu, 4));
    EXPECT_EQ(Queue(), (std::vector<int>{3, 4}));
    Frames(30);
    // New game is somewhere else by now; the click finds it where it is.
    Click(PointOnSegment(*menu, 3));
    EXPECT_EQ(Queue(), (std::vector<int>{3, 4, 3}));
    Frames(80);
    EXPECT_EQ(Queue(), (std::vector<int>{4, 3}));
    EXPECT_EQ(menu->newGames, 0);
    Frames(110);
    EXPECT_EQ(Queue(), std::vector<int>{3});
    EXPECT_EQ(menu->newGames, 1);
}

class MainMenuOnWindow : public MenuTest {};

TEST_F(MainMenuOnWindow, EscAsksToQuitAndOnlyYesEndsTheMenu)
{
    // Esc asks, Esc answers no; Esc asks again, Enter answers yes.
    Open(false, "3 keydown ESCAPE\n6 keydown ESCAPE\n10 keydown ESCAPE\n13 keydown RETURN\n");
    auto* menu = new CountingMenu;
    ASSERT_TRUE(menu->Build());
    EXPECT_TRUE(RunFrameLoop(CurrentMenuScreen, true));
    // The yes asked the menu to close; its runner takes it down.
    ASSERT_EQ(CurrentMenuScreen, menu);
    EXPECT_TRUE(menu->CloseRequested());
    EXPECT_GE(platform::FramesStarted(), 13u);
    delete menu;
    EXPECT_EQ(CurrentMenuScreen, nullptr);
    EXPECT_EQ(CurrentReceiver, nullptr);
}

TEST_F(MainMenuOnWindow, ClosingTheWindowLeavesTheMenuToItsRunner)
{
    Open(false, "3 quit\n");
    new CountingMenu;
    ASSERT_TRUE(CurrentMenuScreen->Build());
    EXPECT_FALSE(RunFrameLoop(CurrentMenuScreen, true));
    ASSERT_NE(CurrentMenuScreen, nullptr);
    delete CurrentMenuScreen;
}

}  // namespace
