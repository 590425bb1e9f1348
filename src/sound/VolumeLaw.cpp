#include "sound/VolumeLaw.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t Nearest(double x)
{
    return static_cast<int32_t>(std::floor(x + 0.5));
}

// The law on a real volume: the inner term runs from 1 (silent) to 10 (full), so the result
// runs from -10000 to 0.
int32_t LawOf(double volume)
{
    return Nearest(10000.0 * std::log10(1.0 + 9.0 * std::log(volume + 1.0) / std::log(256.0))) - 10000;
}

}  // namespace

int32_t VolumeToDs(int32_t volume)
{
    return LawOf(std::clamp(volume, 0, 255));
}

int32_t DsToVolume(int32_t attenuation)
{
    attenuation = std::clamp(attenuation, -10000, 0);
    const double inner = (std::pow(10.0, (attenuation + 10000) / 10000.0) - 1.0) / 9.0;
    return Nearest(std::pow(256.0, inner) - 1.0);
}

int32_t LinearToDsLog(double balance)
{
    const int32_t sign = balance > 0 ? 1 : -1;
    const double m = std::min(std::fabs(balance), 1.0);
    const int32_t a = LawOf((1.0 - m) * 255.0);
    return -a * sign;
}

int32_t PanFromX(int32_t x)
{
    x = std::clamp(x, 0, 800);
    return LinearToDsLog((x - 400) * 0.0025);
}
