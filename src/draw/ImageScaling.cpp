/*
 * Averages square blocks of source pixels into single destination pixels, channel by channel, so
 * that no bits carry from one colour into the next. The public functions check and cut their
 * arguments, choose the pixel type once for the whole call and hand over to a row loop that does
 * no bounds checks of its own. Fields turns pixel values into channels and back for these loops,
 * and StoreColour writes the result.
 */
#include "draw/ImageScaling.h"

#include <algorithm>

#include "image/PixelFormats.h"

namespace {

// Channels of one pixel, red, green, blue, each at its own width.
struct Channels {
    int c[3];
};

// Left undefined on purpose of the specialisations below: a pixel type without one fails to
// compile instead of being split wrongly.
template <typename P>
struct Fields;

template <>
struct Fields<Pixel565> {
    // For example 0xFFE0 splits into 31, 63, 0; green has six bits here, so its range is twice
    // that of red and blue.
    static Channels Split(uint32_t p) { return {{int(p >> 11) & 31, int(p >> 5) & 63, int(p) & 31}}; }
    // Join does not mask: each channel must already fit its width, which a mean of in-range values
    // does.
    static uint32_t Join(const Channels& k) { return uint32_t(k.c[0] << 11 | k.c[1] << 5 | k.c[2]); }
};
template <>
struct Fields<Pixel555> {
    // Bit 15 belongs to no channel; it is dropped here and Join writes it as zero.
    static Channels Split(uint32_t p) { return {{int(p >> 10) & 31, int(p >> 5) & 31, int(p) & 31}}; }
    static uint32_t Join(const Channels& k) { return uint32_t(k.c[0] << 10 | k.c[1] << 5 | k.c[2]); }
};
template <>
struct Fields<Pixel24> {
    static Channels Split(uint32_t p) { return {{int(p >> 16) & 255, int(p >> 8) & 255, int(p) & 255}}; }
    static uint32_t Join(const Channels& k) { return uint32_t(k.c[0] << 16 | k.c[1] << 8 | k.c[2]); }
};
// Split ignores bits 24 to 31 and Join leaves them zero, which StoreColour relies on when it puts
// the old fourth byte in.
template <>
struct Fields<Pixel32> : Fields<Pixel24> {};

// Stores colour bytes only: a 32-bit pixel keeps its fourth byte.
template <typename P>
void StoreColour(uint8_t* d, uint32_t value)
{
    if constexpr (P::kBytes == 4)
        value = (P::Load(d) & 0xFF000000u) | value;
    P::Store(d, static_cast<typename P::Value>(value));
}

// The caller must have cut the area: 2w x 2h source pixels are read from (sx, sy) on. The alpha
// plane, if there is one, is addressed with the same source coordinates as the surface.
template <typename P>
void HalveRows(const platform::Surface* src, int sx, int sy, const uint8_t* alpha, int alphaPitch,
               platform::Surface* dst, int dx, int dy, int w, int h)
{
    using F = Fields<P>;
    for (int j = 0; j < h; ++j) {
        const uint8_t* s0 = src->Row(sy + 2 * j) + sx * P::kBytes;
        const uint8_t* s1 = src->Row(sy + 2 * j + 1) + sx * P::kBytes;
        const uint8_t* a0 = alpha ? alpha + static_cast<ptrdiff_t>(sy + 2 * j) * alphaPitch + sx : nullptr;
        const uint8_t* a1 = alpha ? a0 + alphaPitch : nullptr;
        uint8_t* d = dst->Row(dy + j) + dx * P::kBytes;
        for (int i = 0; i < w; ++i, d += P::kBytes) {
            // All four pixels are read before the result is stored. Within one picture, with dx <=
            // sx and dy <= sy, a store therefore only hits pixels that are no longer needed.
            const Channels p[4] = {F::Split(P::Load(s0 + 2 * i * P::kBytes)),
                                   F::Split(P::Load(s0 + (2 * i + 1) * P::kBytes)),
                                   F::Split(P::Load(s1 + 2 * i * P::kBytes)),
                                   F::Split(P::Load(s1 + (2 * i + 1) * P::kBytes))};
            // Starts as black and stays so when the block's alpha total is zero, which also avoids
            // a division by zero.
            Channels out{};
            if (!alpha) {
                for (int k = 0; k < 3; ++k)
                    out.c[k] = (p[0].c[k] + p[1].c[k] + p[2].c[k] + p[3].c[k]) >> 2;
            } else {
                // Weighting keeps the colour of transparent pixels out of the result: reds 31, 0,
                // 0, 0 with alphas 255, 0, 0, 0 give 31 * 255 / 255 = 31, where the plain mean
                // would give 31 >> 2 = 7.
                const int a[4] = {a0[2 * i], a0[2 * i + 1], a1[2 * i], a1[2 * i + 1]};
                const int total = a[0] + a[1] + a[2] + a[3];
                if (total > 0)
                    for (int k = 0; k < 3; ++k)
                        out.c[k] = (p[0].c[k] * a[0] + p[1].c[k] * a[1] + p[2].c[k] * a[2] + p[3].c[k] * a[3]) / total;
            }
            StoreColour<P>(d, F::Join(out));
        }
    }
}

// dst must measure no more than the source size divided by n, since its size alone decides how
// many blocks are read.
template <typename P>
void ShrinkRows(const platform::Surface* src, platform::Surface* dst, int n)
{
    using F = Fields<P>;
    const int area = n * n;
    for (int j = 0; j < dst->Height(); ++j) {
        uint8_t* d = dst->Row(j);
        for (int i = 0; i < dst->Width(); ++i, d += P::kBytes) {
            int sum[3] = {0, 0, 0};
            for (int y = 0; y < n; ++y) {
                const uint8_t* s = src->Row(j * n + y) + i * n * P::kBytes;
                for (int x = 0; x < n; ++x, s += P::kBytes) {
                    const Channels c = F::Split(P::Load(s));
                    sum[0] += c.c[0];
                    sum[1] += c.c[1];
                    sum[2] += c.c[2];
                }
            }
            StoreColour<P>(d, F::Join(Channels{{sum[0] / area, sum[1] / area, sum[2] / area}}));
        }
    }
}

}  // namespace

// Sizes are in destination pixels, so 2w x 2h bytes of src are read. Halves are cut off: 255, 255,
// 0, 0 gives 510 >> 2 = 127.
void HalvePlane(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h)
{
    for (int j = 0; j < h; ++j) {
        const uint8_t* s0 = src + static_cast<ptrdiff_t>(2 * j) * srcPitch;
        const uint8_t* s1 = s0 + srcPitch;
        uint8_t* d = dst + static_cast<ptrdiff_t>(j) * dstPitch;
        for (int i = 0; i < w; ++i)
            d[i] = static_cast<uint8_t>((s0[2 * i] + s0[2 * i + 1] + s1[2 * i] + s1[2 * i + 1]) >> 2);
    }
}

void HalveImage(int sx, int sy, const Image* src, int dx, int dy, Image* dst, int w, int h)
{
    if (!src || !dst)
        return;
    // Cut the area: source blocks inside the source picture, results inside the destination.
    const int srcWidth = src->surface ? std::min(src->width, src->surface->Width()) : src->width;
    const int srcHeight = src->surface ? std::min(src->height, src->surface->Height()) : src->height;
    const int dstWidth = dst->surface ? std::min(dst->width, dst->surface->Width()) : dst->width;
    const int dstHeight = dst->surface ? std::min(dst->height, dst->surface->Height()) : dst->height;
    // Skips count destination pixels, and each one costs two source pixels, so blocks stay paired
    // with their results. A negative source start is rounded up to whole blocks: sx = -3 gives a
    // skip of 2, which moves sx to 1 and dx two to the right.
    const int skipX = std::max({0, -dx, (-sx + 1) / 2});
    const int skipY = std::max({0, -dy, (-sy + 1) / 2});
    sx += 2 * skipX;
    sy += 2 * skipY;
    dx += skipX;
    dy += skipY;
    // An odd source column or row at the end makes no block: 7 columns left give 3 results.
    w = std::min({w - skipX, dstWidth - dx, (srcWidth - sx) / 2});
    h = std::min({h - skipY, dstHeight - dy, (srcHeight - sy) / 2});
    if (w <= 0 || h <= 0)
        return;

    if (src->surface && dst->surface && src->surface->Format().bitsPerPixel == dst->surface->Format().bitsPerPixel) {
        const platform::Surface* from = src->surface;
        platform::Surface* to = dst->surface;
        const uint8_t* alpha = src->alpha;
        WithPixelType(LayoutOf(to->Format()), [&](auto pixel) {
            HalveRows<decltype(pixel)>(from, sx, sy, alpha, src->width, to, dx, dy, w, h);
        });
    }
    // Must follow the colours: when src and dst are one Image, halving the plane first would
    // overwrite the weights HalveRows reads.
    if (src->alpha && dst->alpha)
        HalvePlane(src->alpha + static_cast<ptrdiff_t>(sy) * src->width + sx, src->width,
                   dst->alpha + static_cast<ptrdiff_t>(dy) * dst->width + dx, dst->width, w, h);
}

void ShrinkImage(Image* out, const Image* src, int n)
{
    if (!out || !src || !src->surface || n <= 0)
        return;
    const platform::Surface* from = src->surface;
    if (!out->CreateSurface(from->Width() / n, from->Height() / n))
        return;
    platform::Surface* to = out->surface;
    // ShrinkRows reads and writes with one pixel type, so a surface of another pixel size would be
    // walked with the wrong step; the new picture is given up instead.
    if (to->Format().bitsPerPixel != from->Format().bitsPerPixel) {
        out->FreePixels();
        return;
    }
    WithPixelType(LayoutOf(from->Format()), [&](auto pixel) { ShrinkRows<decltype(pixel)>(from, to, n); });
}
