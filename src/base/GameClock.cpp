#include "base/GameClock.h"

#include <cstdint>

#include "platform/Clock.h"

namespace {

constexpr int kWindow = 5;

bool Started = false;  // a flag, not a tick of 0, so a clock that reads 0 is not a restart
uint32_t LastTick = 0;
double StepWindow[kWindow] = {-1.0, -1.0, -1.0, -1.0, -1.0};  // oldest first
double FrameStep = 0.0;
double GameSeconds = 0.0;

}  // namespace

void UpdateClock()
{
    const uint32_t now = platform::Milliseconds();
    if (!Started) {
        Started = true;
        LastTick = now;
    }
    double raw = static_cast<uint32_t>(now - LastTick) * 0.001;
    LastTick = now;
    if (raw > 0.1)
        raw = 0.1;  // a pause or a long load counts as one long frame, not a jump

    double sum = 0.0;
    int counted = 0;
    for (int i = 0; i < kWindow; ++i) {
        StepWindow[i] = i + 1 < kWindow ? StepWindow[i + 1] : raw;
        if (StepWindow[i] > 0.0) {
            sum += StepWindow[i];
            ++counted;
        }
    }
    FrameStep = counted > 0 ? sum / counted : 0.05;
    GameSeconds += FrameStep;
}

double GameTime()
{
    return GameSeconds;
}

double FrameTime()
{
    return FrameStep;
}

void ResetClock()
{
    Started = false;
    LastTick = 0;
    for (double& step : StepWindow)
        step = -1.0;
    FrameStep = 0.0;
    GameSeconds = 0.0;
}
