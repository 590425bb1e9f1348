// One frame of the puzzle screen on the demo data ("numbers_1"): the background restored through
// the presenter's region, the ring band drawn from the turned wheel picture through its 8 x 8
// blocks, the ball stepped and drawn. Run in the built data folder (the program changes into it).
// The frame must leave time for the rest of the game at 60 frames a second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/DataFiles.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "puzzle/PuzzleScreen.h"
#include "support/FakeClock.h"
#include "support/ui/HeadlessScreen.h"

namespace {

void PuzzleFrame(benchmark::State& state, platform::PixelFormat format)
{
    if (chdir(QUELLORA_BENCH_DATA_DIR) != 0) {
        state.SkipWithError("no data folder: build the demo_data target");
        return;
    }
    SetDisplayPixelFormat(format);
    MakeHeadlessScreen(800, 600);
    SetImageFolder("bmp\\");
    LoadConfig();
    SetBallReserve(4);
    UseFakeClock();
    ResetClock();
    UpdateClock();
    auto* screen = new PuzzleScreen;
    screen->LoadTask(FindParam(RotateData, "numbers_1")->MustParamBlock(), "numbers_1");
    for (auto _ : state) {
        FakeMilliseconds += 16;
        UpdateClock();
        screen->RestoreBackground();
        screen->Frame();
    }
    delete CurrentPuzzleScreen;
    BackImage.FreePixels();
    ResetClock();
    UseRealClock();
}

BENCHMARK_CAPTURE(PuzzleFrame, rgb565, platform::PixelFormat::Rgb565())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PuzzleFrame, bgrx32, platform::PixelFormat::Bgrx32())->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
