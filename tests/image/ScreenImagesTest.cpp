/*
 * Checks that BackImage and FrontImage follow the display's surfaces through window creation, a
 * switch out of full screen and release. The display reaches them through the global hooks.
 */
#include <gtest/gtest.h>

#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ScreenImages.h"
#include "platform/Message.h"
#include "platform/Video.h"

TEST(ScreenImages, FollowTheDisplaysSurfacesThroughASwitch)
{
    // The picture seams alone, as InstallDisplayHooks (a layer above) fills them.
    DisplayHooks& hooks = GetDisplayHooks();
    // The hooks must be in place before CreateAppWindow, because that is when the images first
    // receive their surfaces.
    hooks.attachSurfaces = AttachScreenImages;
    hooks.releaseSurfaces = ReleaseScreenImages;
    hooks.backImageSurface = BackImageSurface;
    hooks.convertAllImages = ConvertAllImages;
    platform::ResetMessageQueue();
    ASSERT_EQ(CreateAppWindow(platform::DefaultWindowProcedure, 101, true, 800, 600, 16), kDisplayOk);
    EXPECT_EQ(BackImage.surface, BackSurface());
    EXPECT_EQ(FrontImage.surface, FrontSurface());
    EXPECT_EQ(BackImage.width, 800);
    EXPECT_EQ(BackImage.flags, kImageSurface);

    // A picture made in full screen is still drawable in the window's format afterwards.
    Image picture;
    ASSERT_TRUE(picture.CreateSurface(4, 4));
    ASSERT_EQ(ToggleFullScreen(false), kDisplayOk);
    // The image must hold the current back surface after the switch, not a pointer kept from full
    // screen.
    EXPECT_EQ(BackImage.surface, BackSurface());
    EXPECT_TRUE(picture.surface->Format() == DisplayPixelFormat());
    EXPECT_TRUE(BackImage.surface->Format() == DisplayPixelFormat());

    ReleaseDirectDraw();
    EXPECT_EQ(BackImage.surface, nullptr);
    EXPECT_EQ(FrontImage.surface, nullptr);
    platform::DestroyGameWindow();
    // Hooks outlive the test, so they are cleared for the tests after it.
    hooks = DisplayHooks{};
}
