/*
 * Draws pictures whose pixels are blended, filtered or replaced one by one. The uncompressed
 * rectangular draws first reduce the request to a matching pair of target and source rectangles,
 * then choose a row loop for the pixel layout, so the loops need no bounds tests. Run-length
 * pictures take a separate path with the same depth rule. The shaped draw walks the spans of a
 * region instead and leaves the target with black as its colour key.
 */
#include "draw/TranslucentBlits.h"

#include <algorithm>
#include <cstring>

#include "draw/SpanWalk.h"
#include "image/BlendRows.h"
#include "image/ColorMatch.h"
#include "image/PixelFormats.h"
#include "image/Rle.h"

namespace {

// The destination rectangle of a w x h picture drawn at (x, y), cut to clip (or the target) and
// to the target; the source rectangle follows. False when nothing is visible.
bool Visible(int targetWidth, int targetHeight, const Rect* clip, int x, int y, int w, int h, Rect* dst, Rect* src)
{
    // The clip can only shrink the target's bounds, never widen them. A picture 100 wide at x =
    // -20 gets target columns 0 to 80 and source columns 20 to 100. When the result is false, src
    // has not been written.
    Rect limit = SurfaceBounds(targetWidth, targetHeight);
    if (clip)
        limit = IntersectRects(limit, *clip);
    *dst = IntersectRects(RectAt(x, y, w, h), limit);
    if (dst->IsEmpty())
        return false;
    *src = Rect{dst->left - x, dst->top - y, dst->right - x, dst->bottom - y};
    return true;
}

// Both rectangles must have the same size and lie inside their surfaces, as Visible leaves them;
// only d's size is used for the loops.
template <typename P, bool kKeyed>
void TranslucentRows(platform::Surface* dst, const Rect& d, const platform::Surface* src, const Rect& s, int opacity,
                     uint32_t key)
{
    for (int row = 0; row < d.Height(); ++row)
        BlendRowConstant<P, kKeyed>(dst->Row(d.top + row) + d.left * P::kBytes,
                                    src->Row(s.top + row) + s.left * P::kBytes, d.Width(), opacity, key);
}

template <typename P>
void Translucent(platform::Surface* dst, const Rect& d, const platform::Surface* src, const Rect& s, int opacity)
{
    // The key question is settled once per draw and becomes a template argument, so unkeyed rows
    // carry no key test. The 0 passed for them is only a filler.
    if (src->HasColorKey())
        TranslucentRows<P, true>(dst, d, src, s, opacity, src->ColorKey());
    else
        TranslucentRows<P, false>(dst, d, src, s, opacity, 0);
}

// The target's alpha plane serves as a depth plane and is only read here. A pixel is drawn where
// the depth is at most limit: with limit 100, a depth of 100 is drawn over and 101 is kept. A
// source with an alpha plane is blended by it; without one, its zero pixels are left out and the
// others replace the target.
template <typename P>
void AlphaLimitedRows(Image* target, const Rect& d, const Image* src, const Rect& s, int limit)
{
    platform::Surface* dst = target->surface;
    const platform::Surface* from = src->surface;
    for (int row = 0; row < d.Height(); ++row) {
        uint8_t* to = dst->Row(d.top + row) + d.left * P::kBytes;
        const uint8_t* pixel = from->Row(s.top + row) + s.left * P::kBytes;
        // Planes hold one byte per pixel with the Image's width as stride, while colour rows come
        // from the surface, which has its own pitch.
        const uint8_t* depth = target->alpha + static_cast<ptrdiff_t>(d.top + row) * target->width + d.left;
        const uint8_t* alpha = src->alpha ? src->alpha + static_cast<ptrdiff_t>(s.top + row) * src->width + s.left : nullptr;
        for (int i = 0; i < d.Width(); ++i, to += P::kBytes, pixel += P::kBytes) {
            if (depth[i] > limit)
                continue;
            const typename P::Value value = P::Load(pixel);
            if (alpha) {
                // Zero alpha leaves the target as it is, so the blend can be skipped.
                if (alpha[i] != 0)
                    P::Store(to, P::Blend(P::Load(to), value, alpha[i]));
            } else if ((P::kBytes == 3 ? (value & 0xFFFFFF) : value) != 0) {
                // Zero is tested on three bytes for 24-bit pixels but on the full word for 32-bit
                // ones, so 0xFF000000 counts as visible and is stored.
                P::Store(to, value);
            }
        }
    }
}

}  // namespace

void DrawImageTranslucent(platform::Surface* target, const Image* src, int x, int y, uint8_t opacity, const Rect* clip)
{
    if (opacity == 0 || !target || !src || !src->surface)
        return;
    const platform::Surface* from = src->surface;
    // Source and target are both walked with the source's pixel type, so a different pixel size
    // would misplace each step along the target row.
    if (from->Format().bitsPerPixel != target->Format().bitsPerPixel)
        return;
    Rect d;
    Rect s;
    // The Image's size and its surface's size are separate values; the smaller one keeps the row
    // reads inside the surface.
    const int w = std::min(src->width, from->Width());
    const int h = std::min(src->height, from->Height());
    if (!Visible(target->Width(), target->Height(), clip, x, y, w, h, &d, &s))
        return;
    // The lambda receives an object just for its type, which selects the row loop for the source's
    // layout.
    WithPixelType(LayoutOf(from->Format()), [&](auto pixel) {
        Translucent<decltype(pixel)>(target, d, from, s, opacity);
    });
}

// The target needs an alpha plane, since the depth test reads it; without one nothing is drawn.
void BlitAlpha(Image* target, const Image* src, int x, int y, uint8_t limit, const Rect* clip)
{
    if (!src || !src->HasPixels() || !target || !target->surface || !target->alpha)
        return;
    // Run-length pictures leave before the source's surface is used, because their pixels come
    // from rleData.
    if (src->IsRle()) {
        BlitAlphaRle(target, src, x, y, limit, clip);
        return;
    }
    platform::Surface* dst = target->surface;
    const platform::Surface* from = src->surface;
    if (from->Format().bitsPerPixel != dst->Format().bitsPerPixel)
        return;
    // The target's plane and surface, and the source's, all bound what is touched.
    Rect d;
    Rect s;
    const int tw = std::min(target->width, dst->Width());
    const int th = std::min(target->height, dst->Height());
    const int w = std::min(src->width, from->Width());
    const int h = std::min(src->height, from->Height());
    if (!Visible(tw, th, clip, x, y, w, h, &d, &s))
        return;
    WithPixelType(LayoutOf(from->Format()), [&](auto pixel) {
        AlphaLimitedRows<decltype(pixel)>(target, d, src, s, limit);
    });
}

// It can be called directly as well as from BlitAlpha, so it repeats the checks on its arguments.
// The runs are not converted, hence the test for equal pixel size.
void BlitAlphaRle(Image* target, const Image* src, int x, int y, uint8_t limit, const Rect* clip)
{
    if (!target || !target->surface || !target->alpha || !src || !src->IsRle() || !src->rleData)
        return;
    platform::Surface* dst = target->surface;
    if (BytesPerPixel(src->RleLayout()) != dst->Format().BytesPerPixel())
        return;
    // The depth plane is read at target positions: keep the draw inside it as well.
    Rect limitRect = IntersectRects(SurfaceBounds(target->width, target->height), SurfaceBounds(dst->Width(), dst->Height()));
    if (clip)
        limitRect = IntersectRects(limitRect, *clip);
    if (limitRect.IsEmpty())
        return;
    // The plane goes along with its own stride, the Image's width, which need not match the
    // surface's.
    DrawRleMasked(dst, target->alpha, target->width, src, x, y, &limitRect, limit);
}

// The region is in source coordinates and is changed: it stays cut to the source after the call.
// If the pixel sizes differ, no pixels are copied, but the clearing and the colour key still take
// effect. The result is that of setting the key, or false for a missing argument.
bool ShapeBlit(Image* target, int x, int y, const Image* src, SpanRegion* region, bool clearFirst)
{
    if (!target || !target->surface || !src || !src->surface || !region)
        return false;
    platform::Surface* dst = target->surface;
    const platform::Surface* from = src->surface;
    // Black becomes the key at the end, so what the region leaves uncovered in this rectangle
    // turns transparent.
    if (clearFirst) {
        const Rect under{x, y, x + src->width, y + src->height};
        FillRectColor(dst, kBlack, &under);
    }
    // Source black would vanish under the black key, so it is replaced by a dark grey that stays
    // distinct from it: in a 5-6-5 format the channels of 16 become 2, 4 and 2, not 0.
    const uint32_t nearBlack = MatchColor(dst, MakeColor(16, 16, 16));
    const int bytes = from->Format().BytesPerPixel();
    region->ClipToRect(0, 0, std::min(src->width, from->Width()), std::min(src->height, from->Height()));
    if (bytes == dst->Format().BytesPerPixel() && bytes >= 2 && bytes <= 4) {
        // Source coordinates that land on the target.
        const Rect limit = IntersectRects(OffsetRect(SurfaceBounds(dst->Width(), dst->Height()), -x, -y),
                                          SurfaceBounds(from->Width(), from->Height()));
        uint8_t replacement[4];
        // Low byte first, the order of a pixel in memory: 0x1082 becomes 0x82, 0x10.
        for (int i = 0; i < 4; ++i)
            replacement[i] = static_cast<uint8_t>(nearBlack >> (8 * i));
        // Spans arrive in source coordinates, already cut to what lands on the target: x = -20
        // makes the limit start at column 20, which is written to target column 0.
        ForEachSpanInside(*region, limit, [&](int py, int x0, int x1) {
            const uint8_t* s = from->Row(py) + x0 * bytes;
            uint8_t* t = dst->Row(py + y) + (x0 + x) * bytes;
            for (int n = x1 - x0; n > 0; --n, s += bytes, t += bytes) {
                // Two bytes exist in each accepted format; the third and fourth are tested only
                // where the pixel has them.
                bool black = (s[0] | s[1]) == 0;
                if (bytes >= 3)
                    black = black && s[2] == 0;
                if (bytes == 4)
                    black = black && s[3] == 0;
                std::memcpy(t, black ? replacement : s, bytes);
            }
        });
    }
    return SetColorKeyRGB(dst, kBlack);
}
