/*
 * Draws a localized picture in the middle of an 800 by 600 screen, into the back image and onto
 * the front surface, with the software cursor hidden meanwhile.
 */
#include "ui/LoadingBanner.h"

#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "platform/Video.h"

namespace {

void ShowBannerPicture()
{
    Image picture;
    picture.LoadLocalized("Loading");
    // A picture 300 wide starts at column 250.
    const int x0 = (800 - picture.width) / 2;
    const int y0 = (600 - picture.height) / 2;
    if (BackImage.surface)
        DrawImage(BackImage.surface, &picture, x0, y0, nullptr);
    // Straight to the visible surface: no flip is involved, the banner shows at once.
    if (platform::Surface* front = FrontSurface()) {
        DrawImage(front, &picture, x0, y0, nullptr);
        platform::ShowPrimary();
    }
}

}  // namespace

void ShowLoadingBanner()
{
    const bool cursorWasVisible = SoftwareCursor.IsVisible();
    SoftwareCursor.Hide();
    ShowBannerPicture();
    // A cursor that was already hidden stays hidden.
    if (cursorWasVisible)
        SoftwareCursor.Show();
}
