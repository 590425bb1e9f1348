/*
 * Moves the brightness one step per pumped frame until a step would pass the end value, then sets
 * that end value exactly, also when the pump reports closing.
 */
#include "display/FadeScreen.h"

#include <chrono>
#include <thread>

#include "display/Brightness.h"
#include "display/MessagePump.h"

void FadeScreen(bool fadeIn)
{
    if (!IsGammaSupported())
        return;
    const double step = fadeIn ? 0.04 : -0.04;
    // The first pump presents the frame that is to fade.
    bool skip = false;
    if (PumpMessages(&skip)) {
        for (;;) {
            const double b = GetBrightness() + step;
            // Tested before it is set, so an overshooting step is dropped.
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
