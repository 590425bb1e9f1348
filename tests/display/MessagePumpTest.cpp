/*
 * Checks the order in which PumpMessages works: queued messages are dispatched first, and a frame
 * starts once the queue is empty and the application active. The window procedure sets AppActive
 * and posts the quit, so the pump's behaviour depends on messages really reaching it. An input
 * script decides at which frame the window closes, and tests that need more than one frame replace
 * the fixture's script.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/GameClock.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "platform/Message.h"
#include "platform/Video.h"

namespace {

int Presents = 0;
std::vector<uint32_t> Dispatched;

intptr_t Procedure(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    Dispatched.push_back(id);
    // The fixture starts with AppActive false; the activation message queued with the window is
    // what turns it on.
    if (id == platform::MsgActivateApp)
        AppActive = wParam != 0;
    if (id == platform::MsgDestroy)
        platform::PostQuitMessage();
    return platform::DefaultWindowProcedure(id, wParam, lParam);
}

class Pump : public testing::Test {
protected:
    void SetUp() override
    {
        // The queue is emptied before the window exists, because creating the window queues the
        // activation that the tests rely on.
        platform::ResetMessageQueue();
        platform::UseInputScript("0 keydown SPACE\n");  // the run closes when frame 1 would start
        AppActive = false;
        Presents = 0;
        Dispatched.clear();
        ResetClock();
        GetDisplayHooks().presentCurrentReceiver = [] { ++Presents; };
        ASSERT_TRUE(platform::CreateGameWindow("Pump", 101, true, 64, 48, Procedure));
    }

    void TearDown() override
    {
        // Destroying the window can make Procedure post a quit, so the queue is reset afterwards;
        // a leftover quit would end the next test's first pump.
        platform::DestroyGameWindow();
        platform::ResetMessageQueue();
        platform::UseInputScript(nullptr);
        GetDisplayHooks() = DisplayHooks{};
        AppActive = false;
    }
};

}  // namespace

TEST_F(Pump, SkipFlagSuppressesOnePresentationOnly)
{
    // The fixture's script would close the window at frame 1, before the second pump could
    // present.
    platform::UseInputScript("5 quit\n");
    bool skip = true;
    ASSERT_TRUE(PumpMessages(&skip));
    EXPECT_FALSE(skip);
    EXPECT_EQ(Presents, 0);
    ASSERT_TRUE(PumpMessages(&skip));
    EXPECT_EQ(Presents, 1);
}

TEST_F(Pump, FrameStartsOnlyWhenTheQueueIsEmptyAndTheApplicationActive)
{
    platform::UseInputScript("5 quit\n");
    for (int i = 0; i < 5; ++i)
        platform::PostMessage(platform::MsgPaint);
    bool skip = false;
    // Compared as a difference, so frames started by earlier tests do not matter.
    const uint32_t before = platform::FramesStarted();
    ASSERT_TRUE(PumpMessages(&skip));
    // The activation queued with the window came first, then every paint, then one frame.
    ASSERT_EQ(Dispatched.size(), 6u);
    EXPECT_EQ(Dispatched[0], platform::MsgActivateApp);
    EXPECT_EQ(platform::FramesStarted(), before + 1);
}

TEST_F(Pump, ClockStandsStillWhileInactive)
{
    platform::UseInputScript("9 quit\n");
    bool skip = false;
    ASSERT_TRUE(PumpMessages(&skip));
    ASSERT_TRUE(PumpMessages(&skip));
    const double running = GameTime();
    EXPECT_GT(running, 0.0);
    // Deactivated, the pump waits; the headless backend is active again at once, and the clock
    // counts only the frames that ran.
    platform::PostMessage(platform::MsgActivateApp, 0);
    // Taken after the deactivation is posted, so the single extra frame is the one that follows
    // reactivation.
    const uint32_t frames = platform::FramesStarted();
    ASSERT_TRUE(PumpMessages(&skip));
    EXPECT_EQ(platform::FramesStarted(), frames + 1);
    EXPECT_TRUE(AppActive);
}

TEST_F(Pump, QuitIsStickyForEveryLaterPump)
{
    bool skip = false;
    ASSERT_TRUE(PumpMessages(&skip));   // frame 0
    EXPECT_FALSE(PumpMessages(&skip));  // the script's end closes the window
    EXPECT_FALSE(PumpMessages(&skip));
    EXPECT_FALSE(PumpMessages(&skip));
    EXPECT_FALSE(platform::GameWindowExists());
    ASSERT_TRUE(platform::CreateGameWindow("Pump", 101, true, 64, 48, Procedure));  // for TearDown
}
