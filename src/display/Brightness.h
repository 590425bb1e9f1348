#pragma once

#include <cstdint>

#include "platform/Video.h"

// Fades to and from black scale the whole display through the screen's gamma ramp instead of
// touching pixels; the platform applies the ramp whenever it shows a picture, in a window and
// in full screen alike. The ramp found when the display is set up is estimated as a gamma per
// channel, the working ramp is rebuilt from it for a brightness 0..1, and the found ramp is put
// back when the display is released; the display's set-up and release call InitGamma and
// ReleaseGamma.

// 0 when a ramp is supported (the platform always keeps one), else E_FAIL. Brightness starts
// at 1 and the gamma of each channel is estimated from the found ramp.
int32_t InitGamma();
// Puts the found ramp back; brightness changes no longer reach the screen.
void ReleaseGamma();
bool IsGammaSupported();

// b is clamped to [0, 1] (below 0 and not-a-number give 0) for all three channels, then the
// ramp is rebuilt and set. Returns 0.
int32_t SetBrightness(double b);
// The red channel's brightness.
double GetBrightness();
// Rebuilds the working ramp from the gammas and brightnesses and sets it on the screen.
void ApplyGammaRamp();

// The mean of ln(i / 256) / ln(r[i] / 65536) over the entries 120..135 that are not zero;
// 1.0 when none is usable.
float EstimateGamma(const uint16_t ramp[256]);
// Entry 0 is 0; entry i is trunc(min(65535, (i / 256)^(1 / gamma) x brightness x 65536)).
void BuildGammaCurve(float gamma, float brightness, uint16_t curve[256]);
