#include "app/LogoScreen.h"

#include "base/GameClock.h"
#include "display/Display.h"
#include "display/FadeScreen.h"
#include "display/MessagePump.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"

LogoScreen* CurrentLogoScreen = nullptr;

namespace {

constexpr double kLogoSeconds = 2.0;

}  // namespace

LogoScreen::LogoScreen()
{
    CurrentLogoScreen = this;
}

LogoScreen::~LogoScreen()
{
    CurrentLogoScreen = nullptr;
}

void LogoScreen::OnKeyDown(int virtualKey)
{
    delete this;
}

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

    // The loop watches its own screen: a key deletes it, whatever receiver lies beneath.
    const double start = GameTime();
    bool skip = false;
    while (PumpMessages(&skip)) {
        if (!CurrentLogoScreen || (!waitForKey && GameTime() - start > kLogoSeconds))
            break;
        CurrentLogoScreen->RestoreBackground();
        CurrentLogoScreen->Frame();
        if (!CurrentLogoScreen)
            break;
    }
    if (fadeOut)
        FadeScreen(false);
    delete CurrentLogoScreen;
}
