// Drawing and loading pictures: full-screen copies against memcpy of the same bytes, keyed
// copies, run-length sprites, and decoding an 800x600 PNG and JPEG.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "display/DisplayFormat.h"
#include "image/ColorMatch.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/ImageFolders.h"
#include "imagewriters/ImageWriters.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// A disc on a transparent field, like most sprites: about half the pixels opaque.
std::vector<uint8_t> DiscRgba(int w, int h)
{
    // Widening to size_t before multiplying keeps the byte count out of int arithmetic. At 800 x
    // 600 it is 1,920,000 bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // The cast keeps the low eight bits, so red repeats every 256 columns: column 300
            // stores 44. Green does the same by row.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 200;
            // At 600 rows the radius is 240, so the disc runs from about x 160 to 640. Alpha is
            // either 255 or 0, with no soft edge.
            p[3] = std::hypot(x - w / 2.0, y - h / 2.0) < h * 0.4 ? 255 : 0;
        }
    return rgba;
}

const char* const kFolder = "bench_image_data";

void MakeFiles()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, so the flag keeps the files from being written again.
    static bool made = false;
    if (made)
        return;
    made = true;
    std::filesystem::create_directories(kFolder);
    const std::vector<uint8_t> rgba = DiscRgba(kW, kH);
    std::vector<uint8_t> rgb;
    // Dropping every fourth byte removes the alpha, which makes the PNG and JPEG fully opaque
    // pictures; only the run-length file keeps the transparent field.
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    imagewriters::WriteRleFile(std::string(kFolder) + "/disc.rle", kW, kH, rgba.data());
    imagewriters::WritePngFile(std::string(kFolder) + "/photo.png", kW, kH, 3, rgb.data());
    imagewriters::WriteJpegFile(std::string(kFolder) + "/photo.jpg", kW, kH, 3, rgb.data());
    // This also runs just once, so every later load by bare name relies on the folder set here.
    SetImageFolder((std::string(kFolder) + "\\").c_str());
}

void SetFormat(int bits)
{
    // CreateSurface and the load calls are given no format, so each benchmark calls this before
    // making its images.
    SetDisplayPixelFormat(platform::PixelFormat::FromBits(bits));
}

void BM_DrawImageFullScreen(benchmark::State& state)
{
    SetFormat(static_cast<int>(state.range(0)));
    Image screen, picture;
    screen.CreateSurface(kW, kH);
    picture.CreateSurface(kW, kH);
    for (auto _ : state) {
        DrawImage(screen.surface, &picture, 0, 0, nullptr);
        // Makes the compiler treat the pixels as read, so the drawing cannot be dropped as unused
        // work.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_DrawImageFullScreen)->Arg(16)->Arg(32);

void BM_MemcpyFullScreen(benchmark::State& state)
{
    // Bits become bytes: 960,000 for 16-bit and 1,920,000 for 32-bit, the visible pixels of the
    // matching DrawImage run.
    const size_t bytes = static_cast<size_t>(kW) * kH * state.range(0) / 8;
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_MemcpyFullScreen)->Arg(16)->Arg(32);

void BM_DrawImageKeyed(benchmark::State& state)
{
    SetFormat(static_cast<int>(state.range(0)));
    Image screen, picture;
    screen.CreateSurface(kW, kH);
    picture.CreateSurface(kW, kH);
    const Rect half{0, 0, kW / 2, kH};
    FillRectColor(picture.surface, MakeColor(200, 10, 10), nullptr);
    // The second fill must follow the first, which covers the whole picture. The left half then
    // equals the key and is skipped, while the right half is drawn.
    FillRectColor(picture.surface, kBlack, &half);
    SetColorKeyRGB(picture.surface, kBlack);
    for (auto _ : state) {
        DrawImage(screen.surface, &picture, 0, 0, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_DrawImageKeyed)->Arg(16)->Arg(32);

void BM_DrawRleImage(benchmark::State& state)
{
    MakeFiles();
    SetFormat(static_cast<int>(state.range(0)));
    Image screen, disc;
    screen.CreateSurface(kW, kH);
    disc.Load("disc");
    const Rect clip{100, 0, 700, 600};
    for (auto _ : state) {
        // The disc's columns, about 160 to 640, lie inside the clip, so the clipped run draws the
        // same opaque pixels and adds the cost of clipping.
        DrawImage(screen.surface, &disc, 0, 0, state.range(1) ? &clip : nullptr);
        benchmark::ClobberMemory();
    }
    // Counts the full 480,000 pixels of the picture per draw, transparent ones included.
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_DrawRleImage)->Args({16, 0})->Args({32, 0})->Args({16, 1});

void BM_LoadPicture(benchmark::State& state)
{
    MakeFiles();
    SetFormat(16);
    Image picture;
    const char* name = state.range(0) ? "photo" : "disc";  // the chain finds photo.png before photo.jpg
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.Load(name));
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LoadPicture)->Arg(0)->Arg(1);

void BM_LoadJpeg(benchmark::State& state)
{
    MakeFiles();
    SetFormat(static_cast<int>(state.range(0)));
    Image picture;
    // LoadJpg is called directly because Load("photo") would find the PNG first.
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.LoadJpg("photo"));
    state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_LoadJpeg)->Arg(16)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
