/*
 * Dims the display by rebuilding its gamma ramp. InitGamma saves the ramp it finds and estimates a
 * gamma per channel; SetBrightness then stores a factor and has ApplyGammaRamp build and set the
 * scaled ramp, until ReleaseGamma puts the saved one back.
 */
#include "display/Brightness.h"

#include <cmath>

namespace {

// Set by InitGamma and not cleared by ReleaseGamma, unlike gammaControl.
bool gammaSupported = false;
// The screen's ramp is ours to change from InitGamma to ReleaseGamma.
bool gammaControl = false;
platform::GammaRamp savedRamp;
platform::GammaRamp workingRamp;
float channelGamma[3] = {1.0f, 1.0f, 1.0f};
float channelBrightness[3] = {1.0f, 1.0f, 1.0f};

}  // namespace

float EstimateGamma(const uint16_t ramp[256])
{
    double sum = 0.0;
    int used = 0;
    for (int i = 120; i <= 135; ++i) {
        if (ramp[i] == 0)
            continue;
        // Entry 128 holding 32768 gives ln 0.5 / ln 0.5 = 1; holding 46341 it gives about 2. Even
        // 65535 / 65536 is below 1, so the divisor is never zero.
        sum += std::log(i / 256.0) / std::log(ramp[i] / 65536.0);
        ++used;
    }
    // A ramp that is black in the middle says nothing about its curve: take it as linear.
    return used > 0 ? static_cast<float>(sum / used) : 1.0f;
}

void BuildGammaCurve(float gamma, float brightness, uint16_t curve[256])
{
    curve[0] = 0;
    for (int i = 1; i < 256; ++i) {
        // With gamma 1 and brightness 0.5, entry 128 becomes 0.5 x 0.5 x 65536 = 16384.
        double v = std::pow(i / 256.0, 1.0 / gamma) * brightness * 65536.0;
        if (v > 65535.0)
            v = 65535.0;
        curve[i] = v > 0.0 ? static_cast<uint16_t>(v) : 0;
    }
}

int32_t InitGamma()
{
    for (int c = 0; c < 3; ++c) {
        channelGamma[c] = 1.0f;
        channelBrightness[c] = 1.0f;
    }
    platform::GetScreenGammaRamp(&savedRamp);
    gammaSupported = true;
    gammaControl = true;
    workingRamp = savedRamp;
    channelGamma[0] = EstimateGamma(savedRamp.red);
    channelGamma[1] = EstimateGamma(savedRamp.green);
    channelGamma[2] = EstimateGamma(savedRamp.blue);
    return 0;
}

void ReleaseGamma()
{
    if (!gammaControl)
        return;
    platform::SetScreenGammaRamp(savedRamp);
    gammaControl = false;
}

bool IsGammaSupported()
{
    return gammaSupported;
}

int32_t SetBrightness(double b)
{
    // The negated test also sends a NaN to 0.
    if (!(b > 0.0))
        b = 0.0;
    if (b > 1.0)
        b = 1.0;
    for (float& channel : channelBrightness)
        channel = static_cast<float>(b);
    // Without control of the ramp this sets nothing on the screen; the stored brightness lasts
    // until InitGamma resets it to 1.
    ApplyGammaRamp();
    return 0;
}

double GetBrightness()
{
    return channelBrightness[0];
}

void ApplyGammaRamp()
{
    if (!gammaControl)
        return;
    BuildGammaCurve(channelGamma[0], channelBrightness[0], workingRamp.red);
    BuildGammaCurve(channelGamma[1], channelBrightness[1], workingRamp.green);
    BuildGammaCurve(channelGamma[2], channelBrightness[2], workingRamp.blue);
    platform::SetScreenGammaRamp(workingRamp);
}
