#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "platform/ScreenDump.h"
#include "platform/Video.h"

using namespace platform;

namespace {

std::vector<Message> Seen;

intptr_t Record(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    Seen.push_back(Message{id, wParam, lParam});
    if (id == MsgDestroy)
        PostQuitMessage();
    return DefaultWindowProcedure(id, wParam, lParam);
}

// A headless window with a full-screen 5-6-5 flip chain; each test pumps it like the game does.
class HeadlessWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ResetMessageQueue();
        UseInputScript(nullptr);
        Seen.clear();
        ASSERT_TRUE(CreateGameWindow("Test", 101, true, 64, 48, Record));
        ASSERT_TRUE(OpenScreen());
        ASSERT_TRUE(SetScreenMode(true, 64, 48, PixelFormat::Rgb565()));
        front = CreatePrimarySurface(true);
        back = AttachedBackBuffer();
        ASSERT_NE(front, nullptr);
        ASSERT_NE(back, nullptr);
    }

    void TearDown() override
    {
        front->Release();
        back->Release();
        CloseScreen();
        DestroyGameWindow();
        UseInputScript(nullptr);
        ResetMessageQueue();
        SetScreenGammaRamp(GammaRamp::Identity());
    }

    // One pumped frame: dispatch everything waiting, then start the frame. False on quit.
    bool Pump()
    {
        Message m;
        while (PeekMessage(&m)) {
            if (!GetMessage(&m))
                return false;
            DispatchMessage(m);
        }
        StartFrame();
        return true;
    }

    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (const Message& m : Seen)
            ids.push_back(m.id);
        return ids;
    }

    Surface* front = nullptr;
    Surface* back = nullptr;
};

}  // namespace

TEST_F(HeadlessWindow, NewWindowIsActiveAndFlipsExchangePixels)
{
    ASSERT_TRUE(Pump());
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen[0].id, MsgActivateApp);
    EXPECT_EQ(Seen[0].wParam, 1u);

    back->Fill(nullptr, 0x1234);
    front->Fill(nullptr, 0x0042);
    FlipScreen();
    EXPECT_EQ(front->GetPixel(3, 3), 0x1234u);
    EXPECT_EQ(back->GetPixel(3, 3), 0x0042u);
}

TEST_F(HeadlessWindow, ScriptDrivesKeysTextMouseAndQuitsAtItsEnd)
{
    UseInputScript(
        "0 key ESCAPE\n"
        "1 keydown LEFT\n"
        "2 char Я!\n"
        "3 alt F4\n"
        "4 click 10 20\n");
    ASSERT_TRUE(Pump());  // frame 0
    std::vector<uint32_t> frame0 = Ids();
    const std::vector<uint32_t> expected0 = {MsgActivateApp, MsgKeyDown, MsgChar, MsgKeyUp};
    EXPECT_EQ(frame0, expected0);
    EXPECT_EQ(Seen[1].wParam, VkEscape);
    EXPECT_EQ((Seen[1].lParam >> 16) & 0xFF, ScanEscape);
    EXPECT_EQ(Seen[2].wParam, 27u);
    EXPECT_TRUE(Seen[3].lParam & (intptr_t{1} << 31));  // released

    Seen.clear();
    ASSERT_TRUE(Pump());  // frame 1: LEFT held in the polled state
    uint8_t state[kKeyStateSize];
    EXPECT_EQ(ReadKeyboard(state), KeyboardResult::NoDevice);
    ASSERT_TRUE(OpenKeyboard());
    EXPECT_EQ(ReadKeyboard(state), KeyboardResult::NotAcquired);
    SetKeyboardAcquired(true);
    ASSERT_EQ(ReadKeyboard(state), KeyboardResult::Ok);
    EXPECT_EQ(state[ScanLeft], 0x80);
    EXPECT_EQ(state[ScanRight], 0);

    Seen.clear();
    ASSERT_TRUE(Pump());  // frame 2: text as Windows-1251 bytes
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0].wParam, 0xDFu);
    EXPECT_EQ(Seen[1].wParam, static_cast<uintptr_t>('!'));

    // Frame 3: Alt+F4 arrives as system keys; its default handling closes the window, whose
    // destruction posts the quit. Every later look at the queue sees the quit again.
    Seen.clear();
    EXPECT_FALSE(Pump());
    const std::vector<uint32_t> expected3 = {MsgSysKeyDown, MsgSysKeyDown, MsgSysCommand, MsgClose, MsgDestroy};
    EXPECT_EQ(Ids(), expected3);
    EXPECT_EQ(Seen[1].wParam, VkF4);
    EXPECT_FALSE(GameWindowExists());
    EXPECT_FALSE(Pump());
    EXPECT_FALSE(Pump());
    ASSERT_TRUE(CreateGameWindow("Test", 101, true, 64, 48, Record));  // for TearDown
}

TEST_F(HeadlessWindow, ClickReleasesOnTheNextFrameAndScriptEndCloses)
{
    UseInputScript("1 click 10 20\n");
    ASSERT_TRUE(Pump());
    Seen.clear();
    ASSERT_TRUE(Pump());  // frame 1
    ASSERT_EQ(Ids(), (std::vector<uint32_t>{MsgMouseMove, MsgLButtonDown}));
    EXPECT_EQ(Seen[0].lParam, PackPoint(10, 20));
    EXPECT_EQ(Seen[1].wParam, kMessageLeftButton);
    Seen.clear();
    ASSERT_TRUE(Pump());  // frame 2
    ASSERT_EQ(Ids(), (std::vector<uint32_t>{MsgLButtonUp}));
    EXPECT_EQ(Seen[0].wParam, 0u);
    Seen.clear();
    EXPECT_FALSE(Pump());  // frame 3: nothing left, the script's end closes the window
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{MsgClose, MsgDestroy}));
    ASSERT_TRUE(CreateGameWindow("Test", 101, true, 64, 48, Record));
}

TEST_F(HeadlessWindow, ReleaseInThePumpOfItsPressWaitsForTheNextFrame)
{
    // Two quick clicks of the left button and one of the right, all delivered in one pump, and
    // a move after the first release: each press gets a frame of its own before its release,
    // the move stays behind the release it followed, and a held button is not delayed.
    UseInputScript(
        "1 move 10 20\n"
        "1 lbutton down\n"
        "1 lbutton up\n"
        "1 move 30 40\n"
        "1 lbutton down\n"
        "1 lbutton up\n"
        "4 rbutton down\n"
        "6 rbutton up\n");
    ASSERT_TRUE(Pump());
    const std::vector<std::vector<uint32_t>> frames = {
        {MsgMouseMove, MsgLButtonDown},
        {MsgLButtonUp, MsgMouseMove, MsgLButtonDown},
        {MsgLButtonUp},
        {MsgRButtonDown},
        {},
        {MsgRButtonUp},
    };
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        Seen.clear();
        ASSERT_TRUE(Pump());
        EXPECT_EQ(Ids(), frames[frame]) << "frame " << frame + 1;
        if (frame == 1) {
            EXPECT_EQ(Seen[0].lParam, PackPoint(10, 20));  // released where it was pressed
            EXPECT_EQ(Seen[1].lParam, PackPoint(30, 40));
        }
    }
}

TEST_F(HeadlessWindow, ClockAdvancesAFixedStepPerFrame)
{
    const uint32_t start = Milliseconds();
    ASSERT_TRUE(Pump());
    ASSERT_TRUE(Pump());
    EXPECT_EQ(Milliseconds() - start, 40u);
}

TEST_F(HeadlessWindow, DumpShowsTheFrameThatWasOnScreenThroughTheRamp)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quellora_dump_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("QUELLORA_DUMP", dir.c_str(), 1);
    UseInputScript("1 dump first\n");
    ASSERT_TRUE(Pump());
    ASSERT_TRUE(Pump());  // frame 1 is drawn and flipped below
    back->Fill(nullptr, 0xF800);
    FlipScreen();
    EXPECT_FALSE(std::filesystem::exists(dir / "first.png"));
    EXPECT_FALSE(Pump());  // frame 2 would start: the dump is written, then the script ends
    EXPECT_TRUE(std::filesystem::exists(dir / "first.png"));
    unsetenv("QUELLORA_DUMP");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(CreateGameWindow("Test", 101, true, 64, 48, Record));
}

TEST(ConvertForDisplay, EveryFormatThroughIdentityAndDarkRamps)
{
    struct Case {
        PixelFormat format;
        uint32_t pixel;
        uint32_t shown;
    };
    const Case cases[] = {
        {PixelFormat::Rgb565(), 0xF800, 0xFF0000}, {PixelFormat::Rgb565(), 0x07E0, 0x00FF00},
        {PixelFormat::Rgb565(), 0x001F, 0x0000FF}, {PixelFormat::Rgb555(), 0x7C00, 0xFF0000},
        {PixelFormat::Rgb555(), 0x03E0, 0x00FF00}, {PixelFormat::Rgb565(), 0x8410, 0x848284},
        {PixelFormat::Bgr24(), 0x123456, 0x123456}, {PixelFormat::Bgrx32(), 0xFF654321, 0x654321},
    };
    for (const Case& c : cases) {
        Surface* s = new Surface(2, 1, c.format);
        s->SetPixel(1, 0, c.pixel);
        uint32_t out[2] = {1, 1};
        ConvertForDisplay(*s, GammaRamp::Identity(), out, 2);
        EXPECT_EQ(out[0], 0u);
        EXPECT_EQ(out[1], c.shown) << std::hex << c.pixel;
        GammaRamp dark{};
        ConvertForDisplay(*s, dark, out, 2);
        EXPECT_EQ(out[1], 0u);
        // A ramp that differs from the identity in one entry of one channel is still applied.
        GammaRamp noRed = GammaRamp::Identity();
        noRed.red[c.shown >> 16] = 0;
        ConvertForDisplay(*s, noRed, out, 2);
        EXPECT_EQ(out[1], c.shown & 0x00FFFF) << std::hex << c.pixel;
        s->Release();
    }
}
