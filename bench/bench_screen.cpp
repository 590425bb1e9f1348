// Text drawing, transition steps, background restoring and the conversion of the shown frame
// for the window on an 800 x 600 screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/BitmapFont.h"
#include "draw/Transition.h"
#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Surface.h"
#include "platform/Video.h"
#include "ui/ScreenPresenter.h"

namespace {

// An 18-pixel font of 224 glyphs, 9 pixels wide, with a soft edge in every glyph.
void MakeFont(BitmapFont* font)
{
    std::vector<uint8_t> file;
    // Appends the value as four bytes, lowest first, so 224 goes in as E0 00 00 00 whatever the
    // host's byte order.
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(32);
    put(224);
    put(18);
    // Each glyph is its width word followed by one byte for each of its 9 * 18 = 162 pixels, 166
    // bytes in all. With the three header words the buffer comes to 12 + 224 * 166 = 37196 bytes.
    for (int g = 0; g < 224; ++g) {
        put(9);
        // 37 leaves 1 when divided by 3, so a byte is zero where i + g is a multiple of 3, and the
        // gaps shift by one from glyph to glyph. In glyph 0, byte 1 is 53, byte 2 is 106 and byte
        // 3 is 0.
        for (int i = 0; i < 9 * 18; ++i)
            file.push_back(static_cast<uint8_t>((i * 37 + g) % 3 == 0 ? 0 : (i * 53) & 0xFF));
    }
    ParseFont(font, file.data(), file.size(), "bench");
}

void BM_DrawTextLine(benchmark::State& state, platform::PixelFormat format)
{
    BitmapFont font;
    MakeFont(&font);
    platform::Surface* surface = new platform::Surface(800, 600, format);
    surface->Fill(nullptr, 0);
    const char* line = "The wolf walks to the door of the third room";
    // The surface is cleared once before the loop, so later passes draw over the same text and the
    // clearing isn't timed.
    for (auto _ : state) {
        font.DrawText(surface, line, 0x40C0FF, 10, 100, nullptr);
        benchmark::ClobberMemory();
    }
    // 44 is the length of the line above, which makes the reported rate characters per second;
    // change the two together.
    state.SetItemsProcessed(state.iterations() * 44);
    surface->Release();
}
BENCHMARK_CAPTURE(BM_DrawTextLine, rgb565, platform::PixelFormat::Rgb565());
BENCHMARK_CAPTURE(BM_DrawTextLine, bgrx32, platform::PixelFormat::Bgrx32());

void BM_TransitionStep(benchmark::State& state)
{
    Image target;
    Image picture;
    target.CreateSurface(800, 600);
    picture.CreateSurface(800, 600);
    picture.surface->Fill(nullptr, 0x1234);
    for (auto _ : state) {
        // A new effect for each pass, with its times set by hand, keeps every pass at the same
        // moment of the transition. Creating and destroying the effect is therefore part of the
        // measured time.
        std::unique_ptr<TransitionEffect> effect(CreateTransition(&target, &picture, static_cast<int>(state.range(0))));
        effect->frameTime = 0.02;
        effect->elapsed = 0.5;
        effect->Step();
        benchmark::ClobberMemory();
    }
}
// Both ends are included, so this makes eight runs, one for each value passed to CreateTransition.
BENCHMARK(BM_TransitionStep)->DenseRange(0, 7);

// One frame's restore of a screen where range(0) sprites of 64 x 64 moved, overlapping in part.
void BM_RestoreBackground(benchmark::State& state)
{
    Image back;
    Image background;
    back.CreateSurface(800, 600);
    background.CreateSurface(800, 600);
    background.surface->Fill(nullptr, 0x2222);
    ScreenPresenter presenter;
    presenter.Init(800, 600);
    const int sprites = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < sprites; ++i) {
            // The remainders keep x at most 735 and y at most 535, so a 64-pixel square stays
            // inside 800 x 600. Square 8 lands at 776 - 736 = 40 and 472. Positions depend only on
            // i, so each pass adds the same rectangles.
            const int x = (i * 97) % 736;
            const int y = (i * 59) % 536;
            presenter.AddRect(x, y, x + 64, y + 64);
        }
        presenter.RestoreBackground(&back, &background, nullptr, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RestoreBackground)->Arg(1)->Arg(16)->Arg(64);

// The frame shown in a window goes through the brightness ramp into 0x00RRGGBB rows: with the
// identity ramp (everything but the fades) and with a darkened one (a fade's step).
void BM_ConvertForDisplay(benchmark::State& state, platform::PixelFormat format, bool identity)
{
    platform::Surface* surface = new platform::Surface(800, 600, format);
    for (int y = 0; y < 600; ++y) {
        uint8_t* row = surface->Row(y);
        for (int i = 0; i < 800 * format.BytesPerPixel(); ++i)
            row[i] = static_cast<uint8_t>(i * 31 + y * 7);
    }
    platform::GammaRamp ramp = platform::GammaRamp::Identity();
    if (!identity) {
        // i * 257 spreads 0..255 over 0..65535, and the halving ends the ramp at 32767 for 255.
        for (int i = 0; i < 256; ++i)
            ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(i * 257 / 2);
    }
    std::vector<uint32_t> shown(800 * 600);
    for (auto _ : state) {
        platform::ConvertForDisplay(*surface, ramp, shown.data(), 800);
        benchmark::ClobberMemory();
    }
    // Counts pixels, 480000 a pass, so the rates of the different formats can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    surface->Release();
}
BENCHMARK_CAPTURE(BM_ConvertForDisplay, rgb565_identity, platform::PixelFormat::Rgb565(), true);
BENCHMARK_CAPTURE(BM_ConvertForDisplay, rgb565_ramp, platform::PixelFormat::Rgb565(), false);
BENCHMARK_CAPTURE(BM_ConvertForDisplay, bgr24_identity, platform::PixelFormat::FromBits(24), true);
BENCHMARK_CAPTURE(BM_ConvertForDisplay, bgr24_ramp, platform::PixelFormat::FromBits(24), false);
BENCHMARK_CAPTURE(BM_ConvertForDisplay, bgrx32_identity, platform::PixelFormat::Bgrx32(), true);
BENCHMARK_CAPTURE(BM_ConvertForDisplay, bgrx32_ramp, platform::PixelFormat::Bgrx32(), false);

}  // namespace

BENCHMARK_MAIN();
