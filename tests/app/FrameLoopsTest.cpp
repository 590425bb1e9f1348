// The frame loops (ui) run under the game's own window procedure: keys, F3, Alt+Enter and the
// close requests as a player gives them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowProc.h"
#include "base/GameValues.h"
#include "base/RegistryKey.h"
#include "display/Display.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "platform/Video.h"
#include "ui/FrameLoops.h"
#include "ui/InputReceiver.h"
#include "ui/InstallDisplayHooks.h"

namespace {

// A screen that records its calls and asks to close after a number of frames; its destructor
// clears the global its runner watches, as the game's screens do. The result it applies before
// the puzzle runner deletes it is the GameResult that runner reports.
struct FakeScreen : InputReceiver {
    FakeScreen(FakeScreen*& global, int lifetime) : global(global), lifetime(lifetime) { global = this; }
    ~FakeScreen() override { global = nullptr; }
    void ApplyResult()
    {
        calls += "a";
        SetGameResult(result);
    }
    void OnKeyDown(int virtualKey) override { keys.push_back(virtualKey); }
    void OnChar(int code, intptr_t) override { chars.push_back(code); }
    void Suspend() override { calls += "s"; }
    void RestoreBackground() override { calls += "r"; }
    int Frame() override
    {
        calls += "f";
        if (++frames == lifetime)
            RequestClose();
        return 0;
    }

    FakeScreen*& global;
    int lifetime;
    uint8_t result = 0;
    int frames = 0;
    std::string calls;
    std::vector<int> keys;
    std::vector<int> chars;
};

FakeScreen* Watched = nullptr;

// The game's window procedure on a headless window, with a script for the input.
class Runner : public testing::Test {
protected:
    void SetUp() override
    {
        settings = std::filesystem::temp_directory_path() / ("quellora_runner_" + std::to_string(getpid()));
        setenv("QUELLORA_SETTINGS", settings.c_str(), 1);
        platform::ResetMessageQueue();
        AppActive = false;
        Watched = nullptr;
        // The loops are tested without the game's data: no cursor sprite to load.
        SoftwareCursorEnabled = false;
    }

    void Start(const char* script, bool fullScreen = false)
    {
        platform::UseInputScript(script);
        InstallDisplayHooks();
        ASSERT_EQ(CreateAppWindow(WindowProc, 101, fullScreen, 800, 600, 16), kDisplayOk);
    }

    void TearDown() override
    {
        delete Watched;
        ReleaseDirectDraw();
        platform::DestroyGameWindow();
        platform::UseInputScript(nullptr);
        platform::ResetMessageQueue();
        std::filesystem::remove(settings);
        unsetenv("QUELLORA_SETTINGS");
        SoftwareCursorEnabled = true;
    }

    std::filesystem::path settings;
};

}  // namespace

TEST_F(Runner, AScreenAskingToCloseEndsTheLoopAndItsRunnerDeletesIt)
{
    Start("100 quit\n");
    new FakeScreen(Watched, 3);
    FakeScreen* screen = Watched;
    EXPECT_TRUE(RunFrameLoop(Watched, true));
    // The loop ends right after the frame that asked, and the screen is still there.
    ASSERT_EQ(Watched, screen);
    EXPECT_EQ(screen->calls, "rfrfrf");
    EXPECT_EQ(CurrentReceiver, screen);
    RunScreen(Watched, true);  // asked already: no frame more, the runner deletes it
    EXPECT_EQ(Watched, nullptr);
    EXPECT_EQ(CurrentReceiver, nullptr);
}

TEST_F(Runner, EndOfTheApplicationLeavesTheScreenToTheRunner)
{
    Start("2 quit\n");
    new FakeScreen(Watched, 100);
    FakeScreen* screen = Watched;
    EXPECT_FALSE(RunFrameLoop(Watched, true));
    ASSERT_EQ(Watched, screen);
    // Frames 0 and 1 ran, each background first; the quit came before frame 2.
    EXPECT_EQ(screen->calls, "rfrf");
    RunScreen(Watched, true);  // the pump says the end at once: the runner deletes the screen
    EXPECT_EQ(Watched, nullptr);
}

TEST_F(Runner, PuzzleResultMapping)
{
    // The result is the one the screen applies once it has asked to close, before it is deleted.
    struct Case {
        uint8_t gameResult;
        int expected;
    };
    for (const Case c : {Case{1, 1}, Case{7, 1}, Case{0, 0}}) {
        Start("100 quit\n");
        SetGameResult(c.gameResult == 0 ? 1 : 0);
        auto* screen = new FakeScreen(Watched, 2);
        screen->result = c.gameResult;
        EXPECT_EQ(RunPuzzleLoop(Watched), c.expected);
        EXPECT_EQ(Watched, nullptr);
        ReleaseDirectDraw();
        platform::DestroyGameWindow();
        platform::ResetMessageQueue();
    }
    // Closing during the puzzle: -1, and the screen is not deleted.
    Start("1 quit\n");
    new FakeScreen(Watched, 100);
    FakeScreen* screen = Watched;
    EXPECT_EQ(RunPuzzleLoop(Watched), -1);
    ASSERT_EQ(Watched, screen);
    EXPECT_EQ(screen->calls.find('a'), std::string::npos) << "a result applied at the end of the application";
}

TEST_F(Runner, KeysReachTheNewestScreenExceptTheFramesOwn)
{
    Start("0 key F1\n0 key F2\n0 key ESCAPE\n0 key 65\n0 char ж\n2 quit\n");
    new FakeScreen(Watched, 100);
    FakeScreen* screen = Watched;
    EXPECT_FALSE(RunFrameLoop(Watched, true));
    EXPECT_EQ(screen->keys, (std::vector<int>{platform::VkEscape, 'A'}));
    EXPECT_EQ(screen->chars, (std::vector<int>{27, 0xE6}));
}

TEST_F(Runner, F3SuspendsTheScreenAndRunsTheSettingsBoardOnce)
{
    // The board's pictures are the demo data's.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(QUELLORA_BINARY_DIR "/data");
    SoftwareCursorEnabled = true;
    // A second F3 while the board is open does nothing; Esc cancels the board, which then sinks
    // for a second (50 frames) before the screen runs again.
    Start("0 key F3\n5 key F3\n10 key ESCAPE\n12 key 65\n80 key 66\n82 quit\n");
    new FakeScreen(Watched, 1000);
    FakeScreen* screen = Watched;
    EXPECT_FALSE(RunFrameLoop(Watched, true));
    std::filesystem::current_path(home);
    EXPECT_FALSE(SettingsBoardOpen);
    // Suspended once before its first frame (the key came with the first pump), then no frame of
    // its own until the board had gone; the keys meanwhile were the board's.
    EXPECT_EQ(screen->calls.substr(0, 3), "srf");
    EXPECT_EQ(screen->calls.find('s', 1), std::string::npos);
    EXPECT_GE(screen->frames, 2);
    EXPECT_LT(screen->frames, 30);
    EXPECT_EQ(screen->keys, (std::vector<int>{'B'}));
}

TEST_F(Runner, AltEnterSwitchesTheDisplayAndStoresTheChoice)
{
    Start("0 alt RETURN\n2 alt RETURN\n4 quit\n", true);
    new FakeScreen(Watched, 100);
    bool skip = true;
    ASSERT_TRUE(PumpMessages(&skip));  // frame 0
    EXPECT_FALSE(FullScreenMode);
    EXPECT_FALSE(PageFlipping);
    EXPECT_EQ(GameSettingsKey().ReadInt("FullScreen", -1), 0);
    ASSERT_TRUE(PumpMessages(&skip));
    ASSERT_TRUE(PumpMessages(&skip));  // frame 2
    EXPECT_TRUE(FullScreenMode);
    EXPECT_EQ(GameSettingsKey().ReadInt("FullScreen", -1), 1);
    // The screen still gets keys on the new window, and the switch was no quit.
    EXPECT_EQ(CurrentReceiver, Watched);
    ASSERT_TRUE(PumpMessages(&skip));
    EXPECT_FALSE(PumpMessages(&skip));
}

TEST_F(Runner, CloseRequestInAWindowEndsTheRun)
{
    Start("1 alt F4\n");
    new FakeScreen(Watched, 100);
    EXPECT_FALSE(RunFrameLoop(Watched, true));
    EXPECT_FALSE(platform::GameWindowExists());
}

TEST_F(Runner, AltF4InFullScreenEndsTheProgramWithCodeOne)
{
    EXPECT_EXIT(
        {
            Start("1 alt F4\n", true);
            new FakeScreen(Watched, 100);
            RunFrameLoop(Watched, true);
        },
        testing::ExitedWithCode(1), "");
}
