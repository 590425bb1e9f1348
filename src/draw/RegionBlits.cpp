/*
 * Copies, blends, tints and brightens the pixels of a picture that a SpanRegion covers, or in one
 * case those of a rectangle. The functions first work out a limit rectangle that lies inside the
 * pictures involved, then walk the spans inside it, so the inner loops need no bounds checks. The
 * copies treat colours and alpha planes separately, each with its own limit, because a picture may
 * lack either and their sizes need not agree. Whether a region is in source or target coordinates
 * differs between functions and decides which side gets the offset.
 */
#include "draw/RegionBlits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/SpanWalk.h"
#include "image/BlendRows.h"

namespace {

// False for a missing surface too, so the copying callers skip the colours and can still copy the
// alpha planes.
bool SamePixelSize(const platform::Surface* a, const platform::Surface* b)
{
    return a && b && a->Format().bitsPerPixel == b->Format().bitsPerPixel;
}

// The region area (source coordinates) that lands inside the clipped target, moved by (x, y),
// and lies inside the source.
Rect RegionLimit(int targetWidth, int targetHeight, const Rect* clip, int x, int y, int sourceWidth, int sourceHeight)
{
    Rect limit = SurfaceBounds(targetWidth, targetHeight);
    if (clip)
        limit = IntersectRects(limit, *clip);
    // The target's bounds are moved back into source coordinates before the cut. With a target 640
    // wide, x = 600 and a source 100 wide, 0..640 becomes -600..40 and then 0..40, so source
    // columns 0 to 39 land on 600 to 639.
    return IntersectRects(OffsetRect(limit, -x, -y), SurfaceBounds(sourceWidth, sourceHeight));
}

// Where pixel (px, py) of a region lies in the rows of a plane or surface whose rows are pitch
// bytes apart, the region moved by (x, y): that many bytes from the first row's start.
struct RowPlace {
    int pitch;
    int x;
    int y;
    // x and y may be negative as long as the sum with the region's coordinates lies inside the
    // picture; the limit sees to that.
    ptrdiff_t Of(int px, int py, int bytes) const
    {
        return static_cast<ptrdiff_t>(py + y) * pitch + static_cast<ptrdiff_t>(px + x) * bytes;
    }
};

// Copies the region's pixels inside limit (region coordinates) from one picture's rows to the
// other's. Where limit spans whole rows of both pictures and their rows follow one another
// without padding (the whole screen the presenter restores), a run of rows that the region
// covers entirely is one copy instead of one a row.
void CopySpans(uint8_t* dst, const RowPlace& to, const uint8_t* src, const RowPlace& from, int bytes,
               const SpanRegion& region, const Rect& limit)
{
    // Equality with both pitches means that limit is a full row wide in both pictures and that no
    // padding follows it. As limit lies inside both, neither side can then have a horizontal
    // offset, and the bytes of consecutive rows are contiguous. For 640 pixels of 2 bytes both
    // pitches must be 1280.
    const ptrdiff_t rowBytes = static_cast<ptrdiff_t>(limit.right - limit.left) * bytes;
    const bool rowsJoin = rowBytes == to.pitch && rowBytes == from.pitch;
    const int first = std::max(region.top, limit.top);
    const int last = std::min(region.Bottom(), limit.bottom);
    for (int y = first; y < last;) {
        // An end equal to y means that this row is not to be copied whole; its spans are then
        // copied one by one.
        const int end = rowsJoin ? WholeRowsEnd(region, y, last, limit) : y;
        if (end > y) {
            std::memcpy(dst + to.Of(limit.left, y, bytes), src + from.Of(limit.left, y, bytes),
                        static_cast<size_t>(rowBytes) * (end - y));
            y = end;
            continue;
        }
        ForEachSpanInRow(region, y, limit, [&](int py, int x0, int x1) {
            // memcpy requires that the two pictures' bytes do not overlap, so this is no way to
            // scroll a picture within itself.
            std::memcpy(dst + to.Of(x0, py, bytes), src + from.Of(x0, py, bytes), static_cast<size_t>(x1 - x0) * bytes);
        });
        ++y;
    }
}

// Copies the region's pixels of one plane or surface: source (px, py) to target (px + x, py + y).
void CopyThrough(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int bytes, int x, int y,
                 const SpanRegion& region, const Rect& limit)
{
    // The region is in source coordinates, so only the target is moved.
    CopySpans(dst, RowPlace{dstPitch, x, y}, src, RowPlace{srcPitch, 0, 0}, bytes, region, limit);
}

// The planes hold one byte a pixel and their rows are the Image's width apart, so the limit comes
// from the Image sizes and not from the surfaces.
void CopyPlanes(Image* target, int x, int y, const Image* src, const SpanRegion& region, const Rect* clip)
{
    if (!target->alpha || !src->alpha)
        return;
    const Rect limit = RegionLimit(target->width, target->height, clip, x, y, src->width, src->height);
    CopyThrough(target->alpha, target->width, src->alpha, src->width, 1, x, y, region, limit);
}

template <typename P>
void BlendSpans(platform::Surface* dst, int x, int y, const platform::Surface* src, const SpanRegion& region,
                const Rect& limit, int opacity)
{
    // Spans are in source coordinates: the source is read at (x0, py) and the target at (x0 + x,
    // py + y), with the same pixel type for both.
    ForEachSpanInside(region, limit, [&](int py, int x0, int x1) {
        BlendRowConstant<P, false>(dst->Row(py + y) + (x0 + x) * P::kBytes, src->Row(py) + x0 * P::kBytes, x1 - x0,
                                   opacity, 0);
    });
}

// The mask's top-left corner lies at (mx, my) on the target. walk(span) calls span(y, x0, x1)
// for the target pieces to tint: a region's spans or a rectangle's rows.
template <typename P, typename Walk>
void TintSpans(platform::Surface* dst, const uint8_t* mask, int maskPitch, int mx, int my, uint32_t colour, Walk&& walk)
{
    // Converted once for the whole walk, as the colour is the same for each pixel.
    const ChannelColor c = P::Cut(colour);
    walk([&](int py, int x0, int x1) {
        uint8_t* d = dst->Row(py) + x0 * P::kBytes;
        // The mask is found from the target position: with its corner at mx = 100, a span starting
        // at column 130 begins with mask column 30. Spans must therefore stay inside the mask as
        // well as the target.
        const uint8_t* a = mask + static_cast<ptrdiff_t>(py - my) * maskPitch + (x0 - mx);
        for (int n = x1 - x0; n > 0; --n, d += P::kBytes, ++a)
            P::Store(d, P::BlendColor(P::Load(d), c, *a));
    });
}

// Chooses the pixel type once and leaves the shape to walk, so regions and rectangles share one
// tinting loop.
template <typename Walk>
void Tint(platform::Surface* surface, const uint8_t* mask, int maskPitch, int mx, int my, uint32_t colour, Walk&& walk)
{
    WithPixelType(LayoutOf(surface->Format()), [&](auto pixel) {
        TintSpans<decltype(pixel)>(surface, mask, maskPitch, mx, my, colour, walk);
    });
}

// 16-bit brightening: each field through its own table.
template <int kRedShift, int kGreenBits>
void Brighten16(platform::Surface* surface, const uint8_t* red, const uint8_t* green, const uint8_t* blue,
                const SpanRegion& region, const Rect& limit)
{
    // 63 for six green bits and 31 for five; it also keeps the index inside the green table.
    constexpr int kGreenMask = (1 << kGreenBits) - 1;
    // The bit no field uses (the top one of 5-5-5) is kept, as every other blend keeps it.
    constexpr uint16_t kUnused = static_cast<uint16_t>(~(31 << kRedShift | kGreenMask << 5 | 31));
    ForEachSpanInside(region, limit, [&](int py, int x0, int x1) {
        uint8_t* d = surface->Row(py) + x0 * 2;
        for (int n = x1 - x0; n > 0; --n, d += 2) {
            // Copied through memcpy because the row is addressed as bytes; this makes no demand on
            // alignment.
            uint16_t p;
            std::memcpy(&p, d, 2);
            // The results are shifted into place without a mask, so no table entry may exceed its
            // field. BuildBrightenTable ensures this by capping at the field's maximum; a larger
            // entry would spill into the neighbouring channel.
            p = static_cast<uint16_t>((p & kUnused) | red[(p >> kRedShift) & 31] << kRedShift |
                                      green[(p >> 5) & kGreenMask] << 5 | blue[p & 31]);
            std::memcpy(d, &p, 2);
        }
    });
}

// One table serves all three channels, so their byte order does not matter. With 4 bytes a pixel
// the fourth is stepped over and keeps its value.
void BrightenBytes(platform::Surface* surface, int bytes, const uint8_t* table, const SpanRegion& region,
                   const Rect& limit)
{
    ForEachSpanInside(region, limit, [&](int py, int x0, int x1) {
        uint8_t* d = surface->Row(py) + x0 * bytes;
        for (int n = x1 - x0; n > 0; --n, d += bytes) {
            d[0] = table[d[0]];
            d[1] = table[d[1]];
            d[2] = table[d[2]];
        }
    });
}

}  // namespace

// The region is in source coordinates and moves with the picture. Surfaces of different pixel size
// are skipped without a conversion, while the alpha planes are still copied.
void CopyImageThroughRegion(Image* target, int x, int y, const Image* src, const SpanRegion& region, const Rect* clip)
{
    if (!target || !src)
        return;
    if (SamePixelSize(target->surface, src->surface)) {
        platform::Surface* dst = target->surface;
        const platform::Surface* from = src->surface;
        const Rect limit = RegionLimit(dst->Width(), dst->Height(), clip, x, y, from->Width(), from->Height());
        CopyThrough(dst->Pixels(), dst->Pitch(), from->Pixels(), from->Pitch(), from->Format().BytesPerPixel(), x, y,
                    region, limit);
    }
    CopyPlanes(target, x, y, src, region, clip);
}

// Unlike CopyImageThroughRegion, the region is in target coordinates and stays where it is while
// the source moves beneath it.
void CopyRegion(Image* target, int dx, int dy, const Image* src, const SpanRegion& region)
{
    if (!target || !src)
        return;
    // Target coordinates here: the source moved by (dx, dy) must cover what is read.
    if (SamePixelSize(target->surface, src->surface)) {
        platform::Surface* dst = target->surface;
        const platform::Surface* from = src->surface;
        // With dx = 20 a source 100 wide covers target columns 20 to 119, and nothing outside them
        // is written.
        const Rect limit = IntersectRects(SurfaceBounds(dst->Width(), dst->Height()),
                                          OffsetRect(SurfaceBounds(from->Width(), from->Height()), dx, dy));
        // The negated offset leads from target to source: with dx = 20, target column 50 reads
        // source column 30.
        CopySpans(dst->Pixels(), RowPlace{dst->Pitch(), 0, 0}, from->Pixels(), RowPlace{from->Pitch(), -dx, -dy},
                  dst->Format().BytesPerPixel(), region, limit);
    }
    if (target->alpha && src->alpha) {
        const Rect limit = IntersectRects(SurfaceBounds(target->width, target->height),
                                          OffsetRect(SurfaceBounds(src->width, src->height), dx, dy));
        CopySpans(target->alpha, RowPlace{target->width, 0, 0}, src->alpha, RowPlace{src->width, -dx, -dy}, 1, region,
                  limit);
    }
}

// The mask's corner lies on the target's, so region, mask and target share one coordinate system
// and the smaller of the two pictures sets the limit.
void TintRegionByMask(Image* target, const Image* mask, uint32_t colour, const SpanRegion& region)
{
    if (!target || !target->surface || !mask || !mask->alpha)
        return;
    platform::Surface* dst = target->surface;
    const Rect limit =
        IntersectRects(SurfaceBounds(dst->Width(), dst->Height()), SurfaceBounds(mask->width, mask->height));
    Tint(dst, mask->alpha, mask->width, 0, 0, colour, [&](auto&& span) { ForEachSpanInside(region, limit, span); });
}

// Fills one entry for each value of a channel, so table needs mask + 1 bytes for a mask of low one
// bits. Values below a quarter of the maximum are lifted to that quarter before scaling, so that
// black brightens too. With mask 31 and factor 1.5, m is 31, k is 47 and the floor is 7: 0 gives
// 47 * 7 >> 5 = 10, 10 gives 14, and 31 gives 45, capped to 31.
void BuildBrightenTable(uint8_t* table, int mask, float factor)
{
    int bits = 0;
    // Counts the one bits from the bottom up, so the mask must already be shifted down to bit 0.
    while (bits < 16 && (mask >> bits) & 1)
        ++bits;
    const int m = (1 << bits) - 1;
    const int k = static_cast<int>(std::lround(static_cast<float>(m) * factor));
    const int floorValue = m / 4;
    for (int c = 0; c <= m; ++c)
        table[c] = static_cast<uint8_t>(std::min(m, (k * std::max(c, floorValue)) >> bits));
}

void BrightenRegion(platform::Surface* surface, float factor, const SpanRegion& region)
{
    if (!surface)
        return;
    const Rect limit = SurfaceBounds(surface->Width(), surface->Height());
    const PixelLayout layout = LayoutOf(surface->Format());
    // Whole-byte channels need no field tables. The factor becomes a multiple of 1/256 and the
    // floor is 64: with 1.5, k is 384, so 10 counts as 64 and gives 96, 100 gives 150, and 200
    // gives 300, capped to 255.
    if (layout == PixelLayout::k24 || layout == PixelLayout::k32) {
        uint8_t table[256];
        const int k = static_cast<int>(std::lround(factor * 256.0f));
        for (int c = 0; c < 256; ++c)
            table[c] = static_cast<uint8_t>(std::min(255, (k * std::max(c, 64)) >> 8));
        BrightenBytes(surface, surface->Format().BytesPerPixel(), table, region, limit);
        return;
    }
    // 64 entries hold the widest field, the six-bit green; the five-bit fields fill only the first
    // 32.
    uint8_t red[64];
    uint8_t green[64];
    uint8_t blue[64];
    BuildBrightenTable(red, 31, factor);
    BuildBrightenTable(blue, 31, factor);
    if (layout == PixelLayout::k565) {
        BuildBrightenTable(green, 63, factor);
        Brighten16<11, 6>(surface, red, green, blue, region, limit);
    } else if (layout == PixelLayout::k555) {
        BuildBrightenTable(green, 31, factor);
        Brighten16<10, 5>(surface, red, green, blue, region, limit);
    }
}

// Tints a rectangle instead of a region: the mask placed at (x, y), cut to the surface and to clip
// if there is one.
void TintByMask(Image* target, const Image* mask, uint32_t colour, int x, int y, const Rect* clip)
{
    if (!target || !target->surface || !mask || !mask->alpha)
        return;
    platform::Surface* dst = target->surface;
    Rect visible = IntersectRects(Rect{x, y, x + mask->width, y + mask->height}, SurfaceBounds(dst->Width(), dst->Height()));
    if (clip)
        visible = IntersectRects(visible, *clip);
    if (visible.IsEmpty())
        return;
    // The mask's uncut corner is passed, not that of visible, so a cut edge still meets its own
    // mask column: with x = -10 the first visible column, 0, reads mask column 10.
    Tint(dst, mask->alpha, mask->width, x, y, colour, [&](auto&& span) {
        for (int row = visible.top; row < visible.bottom; ++row)
            span(row, visible.left, visible.right);
    });
}

void BlendImageThroughRegion(Image* target, int x, int y, const Image* src, const SpanRegion& region, uint8_t opacity,
                             const Rect* clip)
{
    if (opacity == 0 || !target || !src)
        return;
    // Full opacity is a plain copy, and only this path copies the alpha plane; the blend below
    // changes colours alone.
    if (opacity == 255) {
        CopyImageThroughRegion(target, x, y, src, region, clip);
        return;
    }
    // The blend reads and writes with the source's pixel type, so the pixel steps of both surfaces
    // have to match.
    if (!SamePixelSize(target->surface, src->surface))
        return;
    platform::Surface* dst = target->surface;
    const platform::Surface* from = src->surface;
    const Rect limit = RegionLimit(dst->Width(), dst->Height(), clip, x, y, from->Width(), from->Height());
    WithPixelType(LayoutOf(from->Format()), [&](auto pixel) {
        BlendSpans<decltype(pixel)>(dst, x, y, from, region, limit, opacity);
    });
}
