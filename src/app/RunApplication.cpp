#include "app/RunApplication.h"

#include "app/LogoScreen.h"
#include "display/Brightness.h"
#include "display/Display.h"
#include "display/FadeScreen.h"
#include "draw/MouseCursor.h"
#include "menu/AppMainMenu.h"
#include "platform/Video.h"
#include "sound/MusicStreamer.h"
#include "ui/FrameLoops.h"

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

    // The menu makes itself CurrentMenuScreen and ends the run by asking to close.
    auto* menu = new AppMainMenu;
    if (!menu->Build()) {
        delete menu;
        return;
    }
    SoftwareCursor.Hide();
    PresentScreen();
    SoftwareCursor.Show();
    FadeScreen(true);
    RunScreen(CurrentMenuScreen, true);
}
