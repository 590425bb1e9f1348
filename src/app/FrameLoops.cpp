#include "app/FrameLoops.h"

#include <chrono>
#include <thread>

#include "app/LogoScreen.h"
#include "base/GameClock.h"
#include "display/Brightness.h"
#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "platform/Video.h"

void LogoScreen::OnKeyDown(int virtualKey)
{
    delete this;
}

void LogoScreen::RedrawAll(Image* target)
{
    if (background && target->surface)
        DrawImage(target->surface, background, 0, 0, nullptr);
}

int LogoScreen::Frame()
{
    return 1;
}

void RunApplication()
{
    platform::ShowSystemCursor(false);
    SetBrightness(0.0);
    ShowLogo("Logo", true, false);
    ShowLogo("Studio-Logo", true, false);
}

void ShowLogo(const char* name, bool fadeOut, bool waitForKey)
{
    LogoScreen* logo = new LogoScreen;
    Image* picture = new Image;
    picture->LoadChecked(name);
    delete logo->background;
    logo->background = picture;

    // Visible before the first frame.
    logo->RedrawAll(&BackImage);
    PresentRect(nullptr, true);
    FadeScreen(true);

    const double start = GameTime();
    bool skip = false;
    while (CurrentReceiver == logo && (waitForKey || GameTime() - start <= 2.0) && PumpMessages(&skip)) {
        if (CurrentReceiver != logo)
            break;
        logo->RestoreBackground();
        logo->Frame();
    }
    if (fadeOut)
        FadeScreen(false);
    // The time ran out, or the application is closing: the logo is still there.
    if (CurrentReceiver == logo)
        delete logo;
}

void FadeScreen(bool fadeIn)
{
    if (!IsGammaSupported() || !FullScreenMode)
        return;
    bool skip = false;
    if (PumpMessages(&skip)) {
        for (;;) {
            const double b = GetBrightness() + (fadeIn ? 0.04 : -0.04);
            if (fadeIn ? b > 1.0 : b < 0.0)
                break;
            SetBrightness(b);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!PumpMessages(&skip))
                break;
        }
    }
    SetBrightness(fadeIn ? 1.0 : 0.0);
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
