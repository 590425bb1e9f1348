/*
 * Drives the display module through window creation, full-screen toggling and release, and reads
 * pixels back from the front and back surfaces to see what each presenting call did. The fixture
 * installs hooks that write to the variables below, and the window procedure logs each message
 * with the switching state at that moment. Each test creates its own window, so the hooks must
 * already be in place by then. Teardown gives the surfaces back first, then the window, then
 * resets the shared settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "platform/Message.h"
#include "platform/Video.h"

using platform::PixelFormat;

namespace {

// The two vectors run in parallel: SeenWhileSwitching[i] is the switching state at the moment
// message Seen[i] arrived.
std::vector<uint32_t> Seen;
std::vector<bool> SeenWhileSwitching;
int Conversions = 0;
int Redraws = 0;
platform::Surface* AttachedFront = nullptr;
platform::Surface* AttachedBack = nullptr;

intptr_t Record(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    Seen.push_back(id);
    SeenWhileSwitching.push_back(IsSwitchingDisplay());
    return platform::DefaultWindowProcedure(id, wParam, lParam);
}

class DisplaySwitch : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before a window is created: the windowed tests expect Bgr24, while full screen still
        // comes out as 5-6-5.
        setenv("QUELLORA_FORMAT", "24", 1);
        platform::ResetMessageQueue();
        Seen.clear();
        SeenWhileSwitching.clear();
        Conversions = Redraws = 0;
        DisplayHooks& hooks = GetDisplayHooks();
        hooks.attachSurfaces = [](platform::Surface* front, platform::Surface* back) {
            AttachedFront = front;
            AttachedBack = back;
        };
        hooks.releaseSurfaces = [] { AttachedFront = AttachedBack = nullptr; };
        hooks.convertAllImages = [] { ++Conversions; };
        hooks.redrawCurrentReceiver = [] {
            ++Redraws;
            // The value fits 16 bits, so a 5-6-5 page reads back exactly 0xABCD and the toggle
            // test can look for it on both pages.
            BackSurface()->Fill(nullptr, 0x00ABCD);
            return true;
        };
    }

    void TearDown() override
    {
        // The hooks are still installed here, so releaseSurfaces clears the attached pointers
        // before the hooks are reset. PageFlipping is put back because a windowed test leaves it
        // false.
        ReleaseDirectDraw();
        platform::DestroyGameWindow();
        GetDisplayHooks() = DisplayHooks{};
        PageFlipping = true;
        unsetenv("QUELLORA_FORMAT");
    }
};

}  // namespace

TEST_F(DisplaySwitch, FullScreenIs565WithAFlipChain)
{
    ASSERT_EQ(CreateAppWindow(Record, 101, true, 800, 600, 16), kDisplayOk);
    EXPECT_TRUE(DirectDrawObject);
    EXPECT_TRUE(FullScreenMode);
    EXPECT_TRUE(PageFlipping);
    EXPECT_EQ(ScreenRect.right, 800);
    EXPECT_EQ(ScreenRect.bottom, 600);
    EXPECT_TRUE(DisplayPixelFormat() == PixelFormat::Rgb565());
    ASSERT_NE(FrontSurface(), nullptr);
    EXPECT_EQ(FlipBackSurface(), BackSurface());
    EXPECT_EQ(AttachedFront, FrontSurface());
    EXPECT_EQ(AttachedBack, BackSurface());

    BackSurface()->Fill(nullptr, 0xF800);
    FlipPages();
    EXPECT_EQ(FrontSurface()->GetPixel(0, 0), 0xF800u);
    // Without forcing, a flipping display presents only by flipping.
    BackSurface()->Fill(nullptr, 0x001F);
    PresentRect(nullptr, false);
    EXPECT_EQ(FrontSurface()->GetPixel(0, 0), 0xF800u);
    // The band covers rows 0 to 9, so row 5 takes the new colour and row 50 keeps the old one.
    Rect band{0, 0, 800, 10};
    PresentRectInFlipMode(&band);
    EXPECT_EQ(FrontSurface()->GetPixel(5, 5), 0x001Fu);
    EXPECT_EQ(FrontSurface()->GetPixel(5, 50), 0xF800u);
    // PresentScreen leaves both pages with the same picture.
    PresentScreen();
    EXPECT_EQ(BackSurface()->GetPixel(5, 50), FrontSurface()->GetPixel(5, 50));
}

TEST_F(DisplaySwitch, WindowTakesTheDesktopFormatAndPresentsByCopying)
{
    ASSERT_EQ(CreateAppWindow(Record, 101, false, 800, 600, 16), kDisplayOk);
    EXPECT_FALSE(PageFlipping);
    EXPECT_EQ(FlipBackSurface(), nullptr);
    EXPECT_TRUE(DisplayPixelFormat() == PixelFormat::Bgr24());
    EXPECT_EQ(BackSurface()->Format().bitsPerPixel, 24);
    BackSurface()->Fill(nullptr, 0x123456);
    Rect part{10, 10, 20, 20};
    PresentRect(&part, false);
    EXPECT_EQ(FrontSurface()->GetPixel(15, 15), 0x123456u);
    // Column 25 lies outside the rectangle from 10 to 20, so the copy must not reach it.
    EXPECT_EQ(FrontSurface()->GetPixel(25, 15), 0u);
}

TEST_F(DisplaySwitch, ToggleBothWaysKeepsTheScreenAndIgnoresTheOldWindowsEnd)
{
    ASSERT_EQ(CreateAppWindow(Record, 101, true, 800, 600, 16), kDisplayOk);
    // Drops whatever creation delivered, so that the count of one below belongs to the switch
    // alone.
    Seen.clear();
    SeenWhileSwitching.clear();

    ASSERT_EQ(ToggleFullScreen(false), kDisplayOk);
    EXPECT_FALSE(FullScreenMode);
    EXPECT_FALSE(PageFlipping);
    EXPECT_FALSE(IsSwitchingDisplay());
    EXPECT_TRUE(DisplayPixelFormat() == PixelFormat::Bgr24());
    EXPECT_EQ(AttachedBack, BackSurface());
    EXPECT_EQ(Conversions, 1);
    EXPECT_EQ(Redraws, 1);
    // The old window's end reached the procedure while the switch ran, so it is not a quit.
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0], platform::MsgDestroy);
    EXPECT_TRUE(SeenWhileSwitching[0]);

    // The way back converts the images again, which makes two conversions in total.
    ASSERT_EQ(ToggleFullScreen(true), kDisplayOk);
    EXPECT_TRUE(FullScreenMode);
    EXPECT_TRUE(PageFlipping);
    EXPECT_TRUE(DisplayPixelFormat() == PixelFormat::Rgb565());
    EXPECT_EQ(Conversions, 2);
    // In full screen the redrawn picture is presented on both pages.
    EXPECT_EQ(FrontSurface()->GetPixel(0, 0), 0xABCDu);
    EXPECT_EQ(BackSurface()->GetPixel(0, 0), 0xABCDu);
}

TEST_F(DisplaySwitch, ReleaseLetsTheImagesGo)
{
    ASSERT_EQ(CreateAppWindow(Record, 101, true, 800, 600, 16), kDisplayOk);
    ReleaseDirectDraw();
    EXPECT_FALSE(DirectDrawObject);
    EXPECT_EQ(FrontSurface(), nullptr);
    EXPECT_EQ(AttachedFront, nullptr);
    // Both surfaces are already gone, so even a forced present has to return quietly.
    PresentRect(nullptr, true);  // nothing to present to: no effect
    FlipPages();
}
