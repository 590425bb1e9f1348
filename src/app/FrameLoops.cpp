#include "app/FrameLoops.h"

#include "app/LogoScreen.h"
#include "display/Brightness.h"
#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "platform/Video.h"
#include "sound/MusicStreamer.h"

void RunApplication()
{
    platform::ShowSystemCursor(false);
    SetBrightness(0.0);
    PlayMusic("wav\\menu_theme.mp+", true);
    // The logos are whole pictures: no cursor over them.
    SoftwareCursor.Hide();
    ShowLogo("Logo", true, false);
    ShowLogo("Studio-Logo", true, false);
    SoftwareCursor.Show();
}

void ShowLoadingBanner()
{
    Image picture;
    picture.LoadLocalized("Loading");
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
