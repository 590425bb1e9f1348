#pragma once

#include <cstdint>

// Fades to and from black scale the whole display through a gamma ramp instead of touching
// pixels. The ramp found when the display is set up is estimated as a gamma per channel, the
// working ramp is rebuilt from it for a brightness 0..1, and the found ramp is put back when
// the display is released.

// Three 256-entry curves, 0..65535: the display shows channel value v as ramp[v] / 65536.
struct GammaRamp {
    uint16_t red[256];
    uint16_t green[256];
    uint16_t blue[256];
};

// Where the ramp lives: the platform's display, or a test's fake. Get answers false when the
// display offers no ramp.
struct GammaDevice {
    bool (*get)(GammaRamp* ramp);
    void (*set)(const GammaRamp& ramp);
};

// Called with the display once its surfaces exist; 0 when a ramp is supported, else E_FAIL.
// Brightness starts at 1 and the gamma of each channel is estimated from the found ramp.
int32_t InitGamma(const GammaDevice& device);
// Puts the found ramp back and forgets the device.
void ReleaseGamma();
bool IsGammaSupported();

// b is clamped to [0, 1] (below 0 and not-a-number give 0) for all three channels, then the
// ramp is rebuilt and set. Returns 0.
int32_t SetBrightness(double b);
// The red channel's brightness.
double GetBrightness();
// Rebuilds the working ramp from the gammas and brightnesses and sets it on the device.
void ApplyGammaRamp();
// The ramp last set (or found).
const GammaRamp& WorkingGammaRamp();

// The mean of ln(i / 256) / ln(r[i] / 65536) over the entries 120..135 that are not zero;
// 1.0 when none is usable.
float EstimateGamma(const uint16_t ramp[256]);
// Entry 0 is 0; entry i is trunc(min(65535, (i / 256)^(1 / gamma) x brightness x 65536)).
void BuildGammaCurve(float gamma, float brightness, uint16_t curve[256]);
