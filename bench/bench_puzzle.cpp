// One frame of the puzzle screen on the demo data ("numbers_1") with everything running: the
// background restored through the presenter's region, the ring band drawn from the turned wheel
// picture through its 8 x 8 blocks (the left button held turns it), the ball stepped and drawn,
// the message panel scrolling and magnified, the wolf's paws and head, the tube, and a ball's
// fragment burst (started again whenever it has fallen away). Run in the built data folder (the
// program changes into it). The frame must leave time for the rest of the game at 60 frames a
// second: the goal is under 0.5 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/DataFiles.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "draw/BitmapFont.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "platform/Message.h"
#include "puzzle/PuzzleScreen.h"
#include "support/FakeClock.h"
#include "support/ui/HeadlessScreen.h"
#include "ui/Bursts.h"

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
    LoadFonts();
    SetBallReserve(4);
    UseFakeClock();
    ResetClock();
    UpdateClock();
    auto start = [] {
        auto* screen = new PuzzleScreen;
        screen->LoadTask(FindParam(RotateData, "numbers_1")->MustParamBlock(), "numbers_1");
    };
    start();
    OnMouseMessage(platform::MsgLButtonDown, 0, 0);
    Image ballPicture;
    ballPicture.CreateSurface(64, 64);
    ballPicture.surface->Fill(nullptr, 0x7BEF);
    EffectList bursts;
    auto frame = [&] {
        FakeMilliseconds += 16;
        UpdateClock();
        if (bursts.IsEmpty()) {
            auto* burst = new FragmentBurst;
            burst->Start(272, 336, 0.0f, 0.0f, &ballPicture);
            bursts.Add(burst);
        }
        CurrentPuzzleScreen->RestoreBackground();
        CurrentPuzzleScreen->Frame();
        bursts.Update();
    };
    // The side panels slide in and the panel starts scrolling first.
    for (int i = 0; i < 120; ++i)
        frame();
    for (auto _ : state) {
        frame();
        // The held button dismisses the ended puzzle: the next one starts (not timed).
        if (!CurrentPuzzleScreen) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);
    delete CurrentPuzzleScreen;
    BackImage.FreePixels();
    ResetClock();
    UseRealClock();
}

BENCHMARK_CAPTURE(PuzzleFrame, rgb565, platform::PixelFormat::Rgb565())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PuzzleFrame, bgrx32, platform::PixelFormat::Bgrx32())->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
