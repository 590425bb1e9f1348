#pragma once

// Fades the whole display in from black (true) or out to black (false) through the brightness:
// one step of 0.04 per presented frame with a 10 ms pause, ending exactly at 1 or 0. The
// brightness works on the screen's gamma ramp, so the fade runs in a window as in full screen;
// without a ramp nothing happens.
void FadeScreen(bool fadeIn);
