#pragma once

#include "image/Image.h"
#include "ui/InputReceiver.h"

// A screen that shows one picture, its background, until a key is pressed.
class LogoScreen : public InputReceiver {
public:
    LogoScreen();
    ~LogoScreen() override;

    // Any key ends the logo: the screen deletes itself.
    void OnKeyDown(int virtualKey) override;
    void RedrawAll(Image* target) override;
    int Frame() override { return 1; }
};

// The logo screen that runs, null when none does (a key deleted it).
extern LogoScreen* CurrentLogoScreen;

// Shows the picture name of the image folder full screen, fading in, for 2 s of game time or
// until a key (only until a key with waitForKey), then fading out when asked. A missing
// picture is fatal.
void ShowLogo(const char* name, bool fadeOut, bool waitForKey);
