// The software drawing routines against the libraries a developer would otherwise pick: pixman
// (OVER of an ARGB picture, a rotated composite), SDL2 (SDL_BlitSurface plain, keyed and with a
// surface alpha) and SDL2_gfx (rotozoomSurface). Both sides draw into the same 800 x 600 screen
// memory from the same pictures. Every benchmark reports pixels per second ("items"); at the end
// a table gives our rate over the peer's, from the same run, with the goal for each pair.
//
//   build/test/bench/bench_pixels --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL2_rotozoom.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "draw/BlockTexture.h"
#include "draw/RegionBlits.h"
#include "draw/Rotation.h"
#include "draw/TranslucentBlits.h"
#include "image/DrawImage.h"
#include "image/DrawImageAlpha.h"
#include "image/Image.h"
#include "image/SpanRegion.h"

namespace {

using platform::PixelFormat;
using platform::Surface;

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
// Everything derived from this uses integer halves: the centre is 128, and the soft edge runs from
// radius 116 to 128.
constexpr int kSprite = 256;

// The colour of picture pixel (x, y) as 8-bit red, green, blue.
void PictureColour(int x, int y, int* r, int* g, int* b)
{
    *r = (x * 3 + y) & 255;
    *g = (x ^ y) & 255;
    *b = (y * 5 + 77) & 255;
}

// A round sprite: opaque disc, soft 12-pixel edge, transparent corners. With glow, every pixel is
// partly transparent (a radial fade).
uint8_t SpriteAlpha(int x, int y, bool glow)
{
    // The half-pixel shift puts the centre between pixels 127 and 128, which lie at -0.5 and 0.5,
    // so the sprite is symmetric.
    const double d = std::hypot(x - kSprite / 2 + 0.5, y - kSprite / 2 + 0.5);
    // The fade would reach zero at radius 192, but the corners are only about 180 away. Alpha
    // therefore runs from about 253 in the middle to 15 in the corners, and no pixel can take a
    // shortcut for fully opaque or fully transparent.
    if (glow)
        return static_cast<uint8_t>(std::max(1.0, 254.0 * (1.0 - d / (kSprite * 0.75))));
    if (d >= kSprite / 2)
        return 0;
    if (d <= kSprite / 2 - 12)
        return 255;
    // Between the two radii alpha falls in a straight line: at distance 122 it is 255 * 6 / 12,
    // stored as 127.
    return static_cast<uint8_t>(255.0 * (kSprite / 2 - d) / 12.0);
}

uint32_t Pack(const PixelFormat& f, int r, int g, int b)
{
    // Keeps the top 5, 6 and 5 bits: (200, 100, 50) becomes 25, 25 and 6, packed as 0xCB26. Other
    // depths get eight bits per channel with the top byte zero.
    if (f.bitsPerPixel == 16)
        return static_cast<uint32_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// Returns a new surface that the caller must either Release or hand to an Image. Both sides of
// each comparison get their colours from PictureColour, so they draw the same picture.
Surface* MakePicture(int w, int h, const PixelFormat& f)
{
    auto* s = new Surface(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r, g, b;
            PictureColour(x, y, &r, &g, &b);
            s->SetPixel(x, y, Pack(f, r, g, b));
        }
    return s;
}

// Our sprite: a surface in the screen's format with its alpha plane.
Image* OurSprite(const PixelFormat& f, bool glow)
{
    // One byte per pixel in row order with no padding. The plane goes to the Image along with the
    // surface and is not freed here.
    auto* alpha = new uint8_t[kSprite * kSprite];
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
            alpha[y * kSprite + x] = SpriteAlpha(x, y, glow);
    return new Image(MakePicture(kSprite, kSprite, f), alpha);
}

// The peer's sprite: premultiplied a8r8g8b8, pixman's own form of the same picture.
struct PixmanPicture {
    // pixman reads these pixels in place and does not copy them, so the vector must not be resized
    // while the image exists. BM_Wheel_Pixman relies on this when it clears pixels after
    // construction.
    std::vector<uint32_t> pixels;
    pixman_image_t* image = nullptr;
    PixmanPicture(int w, int h, bool glow, bool alphaFromSprite)
        : pixels(static_cast<size_t>(w) * h)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int r, g, b;
                PictureColour(x, y, &r, &g, &b);
                // Without the sprite alpha every pixel is opaque, which is what the rotation and
                // wheel benchmarks ask for; glow then has no effect.
                const int a = alphaFromSprite ? SpriteAlpha(x, y, glow) : 255;
                // OVER expects colours already multiplied by alpha: red 200 at alpha 127 is stored
                // as 200 * 127 / 255 = 99.
                pixels[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(
                    a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255));
            }
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
    }
    // The destructor body runs before the members are destroyed, so pixman lets go of the image
    // while its pixels still exist.
    ~PixmanPicture() { pixman_image_unref(image); }
};

// The screen: our surface, and pixman's and SDL's views of the same memory.
struct Screen {
    // This struct holds the reference that keeps the pixel memory alive. The other two members
    // only point into that memory, so whatever one library draws shows in all three.
    Surface* surface;
    pixman_image_t* pixman;
    SDL_Surface* sdl;
    explicit Screen(const PixelFormat& f) : surface(MakePicture(kScreenW, kScreenH, f))
    {
        const bool is16 = f.bitsPerPixel == 16;
        // The x in x8r8g8b8 means the top byte is ignored, which matches Pack leaving it zero. The
        // surface's own pitch is passed so that all views agree on where rows start.
        pixman = pixman_image_create_bits(is16 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8, kScreenW, kScreenH,
                                          reinterpret_cast<uint32_t*>(surface->Pixels()), surface->Pitch());
        // SDL's RGB888 is a 32-bit format with an unused top byte, not three bytes per pixel, so
        // it describes the same layout as pixman's format.
        sdl = SDL_CreateRGBSurfaceWithFormatFrom(surface->Pixels(), kScreenW, kScreenH, f.bitsPerPixel,
                                                 surface->Pitch(),
                                                 is16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888);
    }
    ~Screen()
    {
        // Both views go before the surface, because they point at its pixels. Freeing an SDL
        // surface made from existing memory leaves that memory alone.
        SDL_FreeSurface(sdl);
        pixman_image_unref(pixman);
        surface->Release();
    }
};

// An SDL view of one of our pictures.
SDL_Surface* SdlView(Surface* s)
{
    // The view shares the picture's pixels, so callers free the view first and release the picture
    // after it.
    const bool is16 = s->Format().bitsPerPixel == 16;
    return SDL_CreateRGBSurfaceWithFormatFrom(s->Pixels(), s->Width(), s->Height(), s->Format().bitsPerPixel,
                                              s->Pitch(), is16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888);
}

PixelFormat FormatFor(int bits)
{
    return bits == 16 ? PixelFormat::Rgb565() : PixelFormat::Bgrx32();
}

// Places the picture at a few spots in turn so no one cache state is measured.
int Spot(int64_t i)
{
    // Gives offsets 0, 37, 74 and 111, then repeats. From the base point (100, 80) the furthest
    // sprite ends at x 467 and y 447, so nothing is clipped by the 800 x 600 screen.
    return static_cast<int>(i % 4) * 37;
}

// ---- Alpha blits: our alpha plane against pixman OVER of a premultiplied ARGB picture.

void BM_AlphaBlit_Ours(benchmark::State& state, int bits, bool glow)
{
    Screen screen(FormatFor(bits));
    std::unique_ptr<Image> sprite(OurSprite(FormatFor(bits), glow));
    int64_t i = 0;
    for (auto _ : state) {
        // The screen is not restored between iterations, so each draw blends over the results of
        // earlier ones, here and in the pixman version alike.
        DrawImageAlpha(screen.surface, 100 + Spot(i), 80 + Spot(i), sprite.get(), Rect{0, 0, kSprite, kSprite});
        ++i;
    }
    // Counts the whole 256 x 256 square, transparent corners included. The peer counts the same
    // way, so the ratio compares time for equal work.
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}

void BM_AlphaBlit_Pixman(benchmark::State& state, int bits, bool glow)
{
    Screen screen(FormatFor(bits));
    PixmanPicture sprite(kSprite, kSprite, glow, true);
    int64_t i = 0;
    for (auto _ : state) {
        // The null picture is the mask. The zero pairs are the source and mask origins, and the
        // spot after them is the destination.
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.image, nullptr, screen.pixman, 0, 0, 0, 0, 100 + Spot(i),
                                 80 + Spot(i), kSprite, kSprite);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}

// ---- Plain, keyed and translucent blits against SDL_BlitSurface.

void BM_Blit_Ours(benchmark::State& state, int bits, bool keyed)
{
    Screen screen(FormatFor(bits));
    Image sprite(MakePicture(kSprite, kSprite, FormatFor(bits)));
    // The key is the first pixel, colour (0, 0, 77): 77 in 32-bit and 9 in 16-bit. In 32-bit no
    // other pixel has that value, so the keyed run measures testing every pixel while copying
    // nearly all of them.
    if (keyed)
        sprite.surface->SetColorKey(sprite.surface->GetPixel(0, 0));
    SpanRegion area;
    area.SetRect(0, 0, kSprite, kSprite);
    Image target(screen.surface);
    // The target Image and the Screen each give up a reference when destroyed, so the shared
    // surface needs a second one. Without it the surface would be released once too often.
    screen.surface->AddRef();
    int64_t i = 0;
    for (auto _ : state) {
        // The plain case goes through a region covering the whole sprite, which is why it needs
        // the screen wrapped as an Image; the keyed case draws straight to the surface.
        if (keyed)
            DrawImage(screen.surface, &sprite, 100 + Spot(i), 80 + Spot(i), nullptr);
        else
            CopyImageThroughRegion(&target, 100 + Spot(i), 80 + Spot(i), &sprite, area, nullptr);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}

void BM_Blit_Sdl(benchmark::State& state, int bits, bool keyed)
{
    Screen screen(FormatFor(bits));
    Surface* picture = MakePicture(kSprite, kSprite, FormatFor(bits));
    SDL_Surface* sprite = SdlView(picture);
    // SDL takes the key as a raw pixel in the surface's own format, so the value read from our
    // picture can be passed unchanged.
    if (keyed)
        SDL_SetColorKey(sprite, SDL_TRUE, picture->GetPixel(0, 0));
    int64_t i = 0;
    for (auto _ : state) {
        // Built afresh each time because SDL_BlitSurface writes the clipped rectangle back into
        // it.
        SDL_Rect at{100 + Spot(i), 80 + Spot(i), kSprite, kSprite};
        SDL_BlitSurface(sprite, nullptr, screen.sdl, &at);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
    SDL_FreeSurface(sprite);
    picture->Release();
}

void BM_Translucent_Ours(benchmark::State& state, int bits, bool keyed)
{
    Screen screen(FormatFor(bits));
    Image sprite(MakePicture(kSprite, kSprite, FormatFor(bits)));
    if (keyed)
        sprite.surface->SetColorKey(sprite.surface->GetPixel(0, 0));
    int64_t i = 0;
    for (auto _ : state) {
        // 128 is the same strength the SDL version sets as its surface alpha, roughly half.
        DrawImageTranslucent(screen.surface, &sprite, 100 + Spot(i), 80 + Spot(i), 128, nullptr);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}

void BM_Translucent_Sdl(benchmark::State& state, int bits, bool keyed)
{
    Screen screen(FormatFor(bits));
    Surface* picture = MakePicture(kSprite, kSprite, FormatFor(bits));
    SDL_Surface* sprite = SdlView(picture);
    if (keyed)
        SDL_SetColorKey(sprite, SDL_TRUE, picture->GetPixel(0, 0));
    // The picture's format has no alpha channel, so blending starts switched off. It must be
    // turned on for the surface alpha below to mix the sprite with the screen.
    SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(sprite, 128);
    int64_t i = 0;
    for (auto _ : state) {
        SDL_Rect at{100 + Spot(i), 80 + Spot(i), kSprite, kSprite};
        SDL_BlitSurface(sprite, nullptr, screen.sdl, &at);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
    SDL_FreeSurface(sprite);
    picture->Release();
}

// ---- Full-screen 16-bit copy (the presenter's background restore) against memcpy.

void BM_ScreenCopy_Ours(benchmark::State& state)
{
    Image back(MakePicture(kScreenW, kScreenH, PixelFormat::Rgb565()));
    Image front(new Surface(kScreenW, kScreenH, PixelFormat::Rgb565()));
    SpanRegion whole;
    whole.SetRect(0, 0, kScreenW, kScreenH);
    for (auto _ : state) {
        // The region is a single full-screen rectangle, so this shows what the region walk adds to
        // a straight copy.
        CopyRegion(&front, 0, 0, &back, whole);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kScreenW * kScreenH);
}

void BM_ScreenCopy_Memcpy(benchmark::State& state)
{
    Image back(MakePicture(kScreenW, kScreenH, PixelFormat::Rgb565()));
    Image front(new Surface(kScreenW, kScreenH, PixelFormat::Rgb565()));
    // Two bytes per pixel, 960,000 in all, copied as one block. This takes each row to be exactly
    // 1600 bytes, with no padding between rows.
    const size_t bytes = static_cast<size_t>(kScreenW) * kScreenH * 2;
    for (auto _ : state) {
        std::memcpy(front.surface->Pixels(), back.surface->Pixels(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kScreenW * kScreenH);
}

// ---- Rotation: our rotated draw against pixman's transformed composite and SDL2_gfx.

constexpr double kAngle = 0.5;

void BM_Rotate_Ours(benchmark::State& state, int bits)
{
    Screen screen(FormatFor(bits));
    Image target(screen.surface);
    screen.surface->AddRef();
    Image sprite(MakePicture(kSprite, kSprite, FormatFor(bits)));
    int64_t i = 0;
    for (auto _ : state) {
        // The low two bits of the counter step the angle through 0.50, 0.51, 0.52 and 0.53
        // radians. All three rotation benchmarks use this sequence and turn the sprite about its
        // centre at (400, 300).
        RotateBlit(400, 300, kAngle + 0.01 * static_cast<double>(i & 3), 1.0, kSprite / 2, kSprite / 2, &sprite,
                   &target, nullptr, false);
        ++i;
    }
    // Counts the picture's 65,536 pixels, not the larger box around the turned square, so the rate
    // does not depend on how a library walks that box.
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}

// pixman: the picture turned about its centre, which lands on the screen point (400, 300).
void SetPixmanRotation(pixman_image_t* image, double angle, int size, int dstCentreX, int dstCentreY, int* x0,
                       int* y0, int* side)
{
    // The composite box must hold the turned square; the transform maps box pixels to picture pixels.
    const double extent = size * (std::fabs(std::cos(angle)) + std::fabs(std::sin(angle)));
    *side = static_cast<int>(std::ceil(extent));
    *x0 = dstCentreX - *side / 2;
    *y0 = dstCentreY - *side / 2;
    // Each call below adds a step after the earlier ones, so a box point is moved to the origin,
    // turned, then moved to the picture's centre. For size 256 at 0.5 radians the box side is 348,
    // and box point (174, 174) goes to (0, 0) and then to (128, 128). Swapping the steps would
    // turn the picture about the wrong point.
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(-*side / 2.0), pixman_double_to_fixed(-*side / 2.0));
    // The sine is negated because pixman looks up a picture pixel for each box pixel, which needs
    // the inverse of the visible turn.
    pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(angle)),
                            pixman_double_to_fixed(-std::sin(angle)));
    pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(size / 2.0), pixman_double_to_fixed(size / 2.0));
    pixman_image_set_transform(image, &t);
    // Nearest-pixel sampling avoids the cost of blending neighbours and matches SMOOTHING_OFF in
    // the SDL2_gfx runs.
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

void BM_Rotate_Pixman(benchmark::State& state, int bits)
{
    Screen screen(FormatFor(bits));
    // The picture is opaque, but pixman treats everything beyond its edges as transparent by
    // default, so OVER leaves the screen showing in the corners of the box.
    PixmanPicture sprite(kSprite, kSprite, false, false);
    int64_t i = 0;
    for (auto _ : state) {
        int x0, y0, side;
        // The angle changes every iteration, so building the transform is part of the timed work.
        SetPixmanRotation(sprite.image, kAngle + 0.01 * static_cast<double>(i & 3), kSprite, 400, 300, &x0, &y0, &side);
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.image, nullptr, screen.pixman, 0, 0, 0, 0, x0, y0, side, side);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}

void BM_Rotate_SdlGfx(benchmark::State& state, int bits)
{
    Screen screen(FormatFor(bits));
    Surface* picture = MakePicture(kSprite, kSprite, FormatFor(bits));
    SDL_Surface* sprite = SdlView(picture);
    SDL_SetColorKey(sprite, SDL_TRUE, 0);  // the corners rotozoom leaves are black: keyed away
    int64_t i = 0;
    for (auto _ : state) {
        // rotozoomSurface takes degrees: 0.5 radians is about 28.65.
        const double degrees = (kAngle + 0.01 * static_cast<double>(i & 3)) * 180.0 / std::numbers::pi;
        // This allocates a new surface on every call, so allocating and freeing it counts towards
        // the peer's time, as it would in a program drawing a changing angle.
        SDL_Surface* turned = rotozoomSurface(sprite, degrees, 1.0, SMOOTHING_OFF);
        // The turned surface is larger than the sprite and its size varies with the angle, so the
        // corner is worked out from its actual width and height to keep the centre at (400, 300).
        SDL_Rect at{400 - turned->w / 2, 300 - turned->h / 2, turned->w, turned->h};
        SDL_BlitSurface(turned, nullptr, screen.sdl, &at);
        SDL_FreeSurface(turned);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
    SDL_FreeSurface(sprite);
    picture->Release();
}

// ---- The wheel: our block texture against the same ring drawn by the peers' rotation.

constexpr int kWheel = 512;

// Makes a ring between radii 128 and 250 in the 512 square by intersecting the large disc with
// everything outside the small one. The outer radius stays under 256, so the ring fits the square
// at any angle. The caller owns the result.
SpanRegion* WheelRing()
{
    auto* ring = new SpanRegion();
    ring->SetCircle(256, 256, 250);
    SpanRegion hole;
    hole.SetCircle(256, 256, 128);
    auto outside = hole.ComplementInRect(0, 0, kWheel, kWheel);
    ring->Intersect(*outside);
    return ring;
}

int64_t RingPixels()
{
    std::unique_ptr<SpanRegion> ring(WheelRing());
    int64_t n = 0;
    // Each row is a list of spans whose end is one past the last pixel, so end minus start is a
    // length. The total is close to pi * (250 * 250 - 128 * 128), about 145,000.
    for (int r = 0; r < ring->rows; ++r)
        for (int k = 0; k < ring->Count(r); ++k)
            n += ring->Ends(r)[k] - ring->Starts(r)[k];
    return n;
}

void BM_Wheel_Ours(benchmark::State& state, int bits)
{
    Screen screen(FormatFor(bits));
    Image target(screen.surface);
    screen.surface->AddRef();
    Image texture(MakePicture(kWheel, kWheel, FormatFor(bits)));
    std::unique_ptr<SpanRegion> ring(WheelRing());
    BlockList blocks;
    // The block list depends only on the ring and not on the angle, so it is built once before
    // timing starts and reused for every frame.
    blocks.Build(ring.get(), kWheel, kWheel);
    int64_t i = 0;
    for (auto _ : state) {
        DrawRotatedTexture(16, 80, kAngle + 0.01 * static_cast<double>(i & 3), &texture, &target,
                           blocks.records.data(), static_cast<int>(blocks.records.size()));
        ++i;
    }
    // All three wheel benchmarks count only ring pixels, although the peers also walk the
    // transparent parts of the square. The rate therefore measures useful output.
    state.SetItemsProcessed(state.iterations() * RingPixels());
}

// The peer draws the ring picture (transparent outside the ring) turned about its centre.
void BM_Wheel_Pixman(benchmark::State& state, int bits)
{
    Screen screen(FormatFor(bits));
    PixmanPicture wheel(kWheel, kWheel, false, false);
    std::unique_ptr<SpanRegion> ring(WheelRing());
    // A zero pixel is fully transparent in premultiplied form, so OVER leaves the screen unchanged
    // there. Clearing it now works because the pixman image reads this same vector.
    for (int y = 0; y < kWheel; ++y)
        for (int x = 0; x < kWheel; ++x)
            if (!ring->Contains(x, y))
                wheel.pixels[static_cast<size_t>(y) * kWheel + x] = 0;
    int64_t i = 0;
    for (auto _ : state) {
        int x0, y0, side;
        // Only side is used afterwards. At 0.5 radians it is 695, so the composite starts at 695 /
        // 2 - 256 = 91 in the box and puts its middle 512 square at (16, 80), where our version
        // draws.
        SetPixmanRotation(wheel.image, kAngle + 0.01 * static_cast<double>(i & 3), kWheel, 16 + 256, 80 + 256, &x0,
                          &y0, &side);
        // Only the square the wheel occupies on screen is drawn.
        pixman_image_composite32(PIXMAN_OP_OVER, wheel.image, nullptr, screen.pixman, side / 2 - 256, side / 2 - 256,
                                 0, 0, 16, 80, kWheel, kWheel);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * RingPixels());
}

void BM_Wheel_SdlGfx(benchmark::State& state, int bits)
{
    Screen screen(FormatFor(bits));
    Surface* picture = MakePicture(kWheel, kWheel, FormatFor(bits));
    std::unique_ptr<SpanRegion> ring(WheelRing());
    // Zero serves as the colour key for this picture, so everything outside the ring is dropped
    // when the turned copy is drawn.
    for (int y = 0; y < kWheel; ++y)
        for (int x = 0; x < kWheel; ++x)
            if (!ring->Contains(x, y))
                picture->SetPixel(x, y, 0);
    SDL_Surface* wheel = SdlView(picture);
    SDL_SetColorKey(wheel, SDL_TRUE, 0);
    int64_t i = 0;
    for (auto _ : state) {
        const double degrees = (kAngle + 0.01 * static_cast<double>(i & 3)) * 180.0 / std::numbers::pi;
        SDL_Surface* turned = rotozoomSurface(wheel, degrees, 1.0, SMOOTHING_OFF);
        // Takes the middle 512 square of the turned surface, which is about 695 wide at these
        // angles. The cut-off margins hold no part of the ring.
        SDL_Rect from{turned->w / 2 - 256, turned->h / 2 - 256, kWheel, kWheel};
        SDL_Rect at{16, 80, kWheel, kWheel};
        SDL_BlitSurface(turned, &from, screen.sdl, &at);
        SDL_FreeSurface(turned);
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * RingPixels());
    SDL_FreeSurface(wheel);
    picture->Release();
}

// The label after the function name becomes part of the benchmark's name, as in
// BM_AlphaBlit_Ours/565_sprite. The table in Finalize looks names up by exact text, so a renamed
// label must be changed there too.
BENCHMARK_CAPTURE(BM_AlphaBlit_Ours, 565_sprite, 16, false);
BENCHMARK_CAPTURE(BM_AlphaBlit_Pixman, 565_sprite, 16, false);
BENCHMARK_CAPTURE(BM_AlphaBlit_Ours, 565_glow, 16, true);
BENCHMARK_CAPTURE(BM_AlphaBlit_Pixman, 565_glow, 16, true);
BENCHMARK_CAPTURE(BM_AlphaBlit_Ours, 32_sprite, 32, false);
BENCHMARK_CAPTURE(BM_AlphaBlit_Pixman, 32_sprite, 32, false);
BENCHMARK_CAPTURE(BM_AlphaBlit_Ours, 32_glow, 32, true);
BENCHMARK_CAPTURE(BM_AlphaBlit_Pixman, 32_glow, 32, true);
BENCHMARK_CAPTURE(BM_Blit_Ours, 16_plain, 16, false);
BENCHMARK_CAPTURE(BM_Blit_Sdl, 16_plain, 16, false);
BENCHMARK_CAPTURE(BM_Blit_Ours, 16_keyed, 16, true);
BENCHMARK_CAPTURE(BM_Blit_Sdl, 16_keyed, 16, true);
BENCHMARK_CAPTURE(BM_Blit_Ours, 32_plain, 32, false);
BENCHMARK_CAPTURE(BM_Blit_Sdl, 32_plain, 32, false);
BENCHMARK_CAPTURE(BM_Blit_Ours, 32_keyed, 32, true);
BENCHMARK_CAPTURE(BM_Blit_Sdl, 32_keyed, 32, true);
BENCHMARK_CAPTURE(BM_Translucent_Ours, 16_plain, 16, false);
BENCHMARK_CAPTURE(BM_Translucent_Sdl, 16_plain, 16, false);
BENCHMARK_CAPTURE(BM_Translucent_Ours, 16_keyed, 16, true);
BENCHMARK_CAPTURE(BM_Translucent_Sdl, 16_keyed, 16, true);
BENCHMARK_CAPTURE(BM_Translucent_Ours, 32_keyed, 32, true);
BENCHMARK_CAPTURE(BM_Translucent_Sdl, 32_keyed, 32, true);
// These two take no arguments and have no label, so the table lists them by function name alone.
BENCHMARK(BM_ScreenCopy_Ours);
BENCHMARK(BM_ScreenCopy_Memcpy);
BENCHMARK_CAPTURE(BM_Rotate_Ours, 16, 16);
BENCHMARK_CAPTURE(BM_Rotate_Pixman, 16, 16);
BENCHMARK_CAPTURE(BM_Rotate_SdlGfx, 16, 16);
BENCHMARK_CAPTURE(BM_Rotate_Ours, 32, 32);
BENCHMARK_CAPTURE(BM_Rotate_Pixman, 32, 32);
BENCHMARK_CAPTURE(BM_Rotate_SdlGfx, 32, 32);
BENCHMARK_CAPTURE(BM_Wheel_Ours, 16, 16);
BENCHMARK_CAPTURE(BM_Wheel_Pixman, 16, 16);
BENCHMARK_CAPTURE(BM_Wheel_SdlGfx, 16, 16);
BENCHMARK_CAPTURE(BM_Wheel_Ours, 32, 32);
BENCHMARK_CAPTURE(BM_Wheel_Pixman, 32, 32);
BENCHMARK_CAPTURE(BM_Wheel_SdlGfx, 32, 32);

// Console output as usual, then our rate over the peer's for every pair, with its goal.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are used only when the output is a terminal, so a redirected log stays plain
    // text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class prints the normal lines; the loop after it only collects rates and prints
        // nothing.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A run without an item rate, such as one that failed, is passed over and leaves no
            // entry.
            const auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end())
                continue;
            // With repetitions the median stands for the benchmark; without, the one run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.str();
            // A median always replaces what is stored, while a single run is stored only if the
            // name is new. With three repetitions the first run may go in, and the median then
            // overwrites it. The run name carries no median suffix, so both use the same key.
            if (run.run_type == Run::RT_Aggregate || !rates_.count(name))
                rates_[name] = rate->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        struct Pair {
            const char* ours;
            const char* peer;
            double goal;
        };
        const Pair pairs[] = {
            {"BM_AlphaBlit_Ours/565_sprite", "BM_AlphaBlit_Pixman/565_sprite", 1.5},
            {"BM_AlphaBlit_Ours/565_glow", "BM_AlphaBlit_Pixman/565_glow", 1.5},
            {"BM_AlphaBlit_Ours/32_sprite", "BM_AlphaBlit_Pixman/32_sprite", 1.5},
            {"BM_AlphaBlit_Ours/32_glow", "BM_AlphaBlit_Pixman/32_glow", 1.5},
            {"BM_Blit_Ours/16_plain", "BM_Blit_Sdl/16_plain", 1.0},
            {"BM_Blit_Ours/16_keyed", "BM_Blit_Sdl/16_keyed", 1.0},
            {"BM_Blit_Ours/32_plain", "BM_Blit_Sdl/32_plain", 1.0},
            {"BM_Blit_Ours/32_keyed", "BM_Blit_Sdl/32_keyed", 1.0},
            {"BM_Translucent_Ours/16_plain", "BM_Translucent_Sdl/16_plain", 1.5},
            {"BM_Translucent_Ours/16_keyed", "BM_Translucent_Sdl/16_keyed", 1.5},
            {"BM_Translucent_Ours/32_keyed", "BM_Translucent_Sdl/32_keyed", 1.5},
            {"BM_ScreenCopy_Ours", "BM_ScreenCopy_Memcpy", 0.95},
            {"BM_Rotate_Ours/16", "BM_Rotate_Pixman/16", 2.0},
            {"BM_Rotate_Ours/16", "BM_Rotate_SdlGfx/16", 2.0},
            {"BM_Rotate_Ours/32", "BM_Rotate_Pixman/32", 2.0},
            {"BM_Rotate_Ours/32", "BM_Rotate_SdlGfx/32", 2.0},
            {"BM_Wheel_Ours/16", "BM_Wheel_Pixman/16", 2.0},
            {"BM_Wheel_Ours/16", "BM_Wheel_SdlGfx/16", 2.0},
            {"BM_Wheel_Ours/32", "BM_Wheel_Pixman/32", 2.0},
            {"BM_Wheel_Ours/32", "BM_Wheel_SdlGfx/32", 2.0},
        };
        std::printf("\n%-30s %-32s %12s %12s %7s %6s\n", "ours", "peer", "ours Mpx/s", "peer Mpx/s", "ratio", "goal");
        for (const Pair& p : pairs) {
            // A filter on the command line can leave out either side, and such a pair gets no row.
            // The check also keeps the lookups below from adding empty entries to the map.
            if (!rates_.count(p.ours) || !rates_.count(p.peer))
                continue;
            const double ours = rates_[p.ours];
            const double peer = rates_[p.peer];
            // Above 1 means ours is faster: 900 against 600 Mpx/s gives 1.50, which just meets a
            // goal of 1.5.
            const double ratio = ours / peer;
            std::printf("%-30s %-32s %12.1f %12.1f %7.2f %5.2fx %s\n", p.ours, p.peer, ours / 1e6, peer / 1e6, ratio,
                        p.goal, ratio >= p.goal ? "met" : "MISSED");
        }
    }

private:
    // Pixels per second by benchmark name, filled during the run and read once at the end.
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize removes the options it knows from argv, so whatever is left is a mistake and
    // stops the program before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    // The reporter has to be passed in here, which is why this program has its own main. It needs
    // to see both sides of every pair in one process.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A missed goal shows only in the table; the exit code stays 0.
    return 0;
}
