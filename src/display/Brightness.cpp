#include "display/Brightness.h"

#include <cmath>

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005);

bool gammaSupported = false;
GammaDevice gammaDevice = {nullptr, nullptr};
GammaRamp savedRamp;
GammaRamp workingRamp;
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
        double v = std::pow(i / 256.0, 1.0 / gamma) * brightness * 65536.0;
        if (v > 65535.0)
            v = 65535.0;
        curve[i] = v > 0.0 ? static_cast<uint16_t>(v) : 0;
    }
}

int32_t InitGamma(const GammaDevice& device)
{
    gammaSupported = false;
    gammaDevice = {nullptr, nullptr};
    for (int c = 0; c < 3; ++c) {
        channelGamma[c] = 1.0f;
        channelBrightness[c] = 1.0f;
    }
    if (!device.get || !device.set || !device.get(&savedRamp))
        return kFail;
    gammaSupported = true;
    gammaDevice = device;
    workingRamp = savedRamp;
    channelGamma[0] = EstimateGamma(savedRamp.red);
    channelGamma[1] = EstimateGamma(savedRamp.green);
    channelGamma[2] = EstimateGamma(savedRamp.blue);
    return 0;
}

void ReleaseGamma()
{
    if (!gammaDevice.set)
        return;
    gammaDevice.set(savedRamp);
    gammaDevice = {nullptr, nullptr};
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
    ApplyGammaRamp();
    return 0;
}

double GetBrightness()
{
    return channelBrightness[0];
}

void ApplyGammaRamp()
{
    if (!gammaDevice.set)
        return;
    BuildGammaCurve(channelGamma[0], channelBrightness[0], workingRamp.red);
    BuildGammaCurve(channelGamma[1], channelBrightness[1], workingRamp.green);
    BuildGammaCurve(channelGamma[2], channelBrightness[2], workingRamp.blue);
    gammaDevice.set(workingRamp);
}

const GammaRamp& WorkingGammaRamp()
{
    return workingRamp;
}
