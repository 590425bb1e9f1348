#include "app/LogoScreen.h"

#include "base/GameClock.h"
#include "display/Display.h"
#include "display/FadeScreen.h"
#include "display/MessagePump.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"

namespace {

constexpr double kLogoSeconds = 2.0;

}  // namespace

void LogoScreen::RedrawAll(Image* target)
{
    if (target)
        DrawImage(target->surface, background, 0, 0, nullptr);
}

void ShowLogo(const char* name, bool fadeOut, bool waitForKey)
{
    LogoScreen* logo = new LogoScreen;
    Image* picture = new Image;
    picture->LoadChecked(name);
    logo->background = picture;

    // The picture is on the screen before the first frame.
    logo->RedrawAll(&BackImage);
    PresentRect(nullptr, true);
    FadeScreen(true);

    // The loop watches its own screen, whatever receiver lies beneath: a key asks it to close.
    const double start = GameTime();
    bool skip = false;
    while (PumpMessages(&skip)) {
        if (logo->CloseRequested() || (!waitForKey && GameTime() - start > kLogoSeconds))
            break;
        logo->RestoreBackground();
        logo->Frame();
        if (logo->CloseRequested())
            break;
    }
    // A key takes the logo down at once; one whose time ran out stays while the screen fades.
    if (logo->CloseRequested()) {
        delete logo;
        logo = nullptr;
    }
    if (fadeOut)
        FadeScreen(false);
    delete logo;
}
