// Building the wheel's cells: ring segments scan-converted, clipped and made disjoint. It happens
// once while a puzzle loads, inside the loading banner's time.

#include <benchmark/benchmark.h>

#include <cmath>

#include "display/DisplayFormat.h"
#include "puzzle/wheel/Wheel.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The demo layout's geometry: ten equal sectors, radii 128 .. 256, rings as asked.
void WheelBuild(benchmark::State& state)
{
    SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
    const int rings = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Wheel wheel;
        wheel.radii = {128, 153, 179, 205, 230, 256};
        for (int s = 0; s < 10; ++s)
            wheel.angles.push_back(static_cast<float>(kPi / 2 - kPi / 10 + 2 * kPi * s / 10));
        wheel.angles.push_back(wheel.angles[0] + 6.2831855f);
        wheel.Build(10, rings, 512);
        benchmark::DoNotOptimize(wheel.cellRegions.data());
    }
}
BENCHMARK(WheelBuild)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
