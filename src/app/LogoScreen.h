#pragma once

#include "ui/InputReceiver.h"

// A logo picture (the receiver's background) shown full screen; any key ends it.
class LogoScreen : public InputReceiver {
public:
    void OnKeyDown(int virtualKey) override;
    void RedrawAll(Image* target) override;
    int Frame() override;
};
