#pragma once

#include "image/Image.h"
#include "ui/InputReceiver.h"

// A screen that shows one picture, its background, until a key is pressed.
class LogoScreen : public InputReceiver {
public:
    // Any key ends the logo: the screen asks to close.
    void OnKeyDown(int virtualKey) override { RequestClose(); }
    void RedrawAll(Image* target) override;
    int Frame() override { return 1; }
};

// Shows the picture name of the image folder full screen, fading in, for 2 s of game time or
// until a key (only until a key with waitForKey), then fading out when asked. A missing
// picture is fatal.
void ShowLogo(const char* name, bool fadeOut, bool waitForKey);
