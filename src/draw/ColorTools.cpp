/*
 * Changes the colours of a rectangle in place, by tinting or greying. Both operations cut the
 * rectangle to the surface, then hand a small per-pixel function to Each16 or EachBytes, which
 * unpack red, green and blue, let it alter them and pack them again. Each16 takes its bit
 * positions from GetChannelShifts, which derives them from the format's masks.
 */
#include "draw/ColorTools.h"

#include <cstring>

#include "draw/SpanWalk.h"

ChannelLayout GetChannelLayout(const platform::PixelFormat& format)
{
    ChannelLayout layout{};
    const uint32_t masks[3] = {format.redMask, format.greenMask, format.blueMask};
    for (int i = 0; i < 3; ++i) {
        // The 5-6-5 green mask 0x07E0 gives shift 5, width 6 and mask 0x3F. A zero mask gives 0
        // for all three.
        uint32_t m = masks[i];
        int shift = 0;
        while (m != 0 && (m & 1) == 0) {
            m >>= 1;
            ++shift;
        }
        int width = 0;
        while (m & 1) {
            m >>= 1;
            ++width;
        }
        layout.shift[i] = shift;
        layout.width[i] = width;
        layout.mask[i] = static_cast<uint16_t>(masks[i] >> shift);
    }
    return layout;
}

// A 6-bit green is reported one bit higher, so that its top 5 bits can be handled like red and
// blue: shift 6 in 5-6-5, but 5 in 5-5-5.
void GetChannelShifts(const platform::PixelFormat& format, int* red, int* green, int* blue)
{
    const ChannelLayout layout = GetChannelLayout(format);
    *red = layout.shift[0];
    *green = layout.shift[1] + (layout.width[1] == 6 ? 1 : 0);
    *blue = layout.shift[2];
}

namespace {

Rect CutToSurface(const platform::Surface* surface, int left, int top, int right, int bottom)
{
    return IntersectRects(Rect{left, top, right, bottom}, SurfaceBounds(surface->Width(), surface->Height()));
}

// 16-bit pixels seen as three 5-bit channels at the given shifts; op maps (r5, g5, b5) in place.
template <typename Op>
void Each16(platform::Surface* surface, const Rect& r, Op&& op)
{
    int rs;
    int gs;
    int bs;
    GetChannelShifts(surface->Format(), &rs, &gs, &bs);
    // In 5-6-5 green's lowest bit lies below its top 5 bits and is cleared by the rewrite.
    const uint16_t keepOthers = static_cast<uint16_t>(~((31 << rs) | (31 << gs) | (31 << bs) |
                                                        (surface->Format().Is565() ? 1 << 5 : 0)));
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* d = surface->Row(y) + r.left * 2;
        for (int x = r.left; x < r.right; ++x, d += 2) {
            uint16_t p;
            std::memcpy(&p, d, 2);
            int c[3] = {(p >> rs) & 31, (p >> gs) & 31, (p >> bs) & 31};
            op(c);
            // Nothing masks the channels here, so op must leave each in 0..31. In 5-5-5 keepOthers
            // is 0x8000 and the spare top bit survives.
            p = static_cast<uint16_t>((p & keepOthers) | c[0] << rs | c[1] << gs | c[2] << bs);
            std::memcpy(d, &p, 2);
        }
    }
}

// 24- and 32-bit pixels: bytes 2, 1, 0 are red, green, blue; a fourth byte is left alone.
template <typename Op>
void EachBytes(platform::Surface* surface, const Rect& r, Op&& op)
{
    const int bytes = surface->Format().BytesPerPixel();
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* d = surface->Row(y) + r.left * bytes;
        for (int x = r.left; x < r.right; ++x, d += bytes) {
            int c[3] = {d[2], d[1], d[0]};
            op(c);
            d[2] = static_cast<uint8_t>(c[0]);
            d[1] = static_cast<uint8_t>(c[1]);
            d[0] = static_cast<uint8_t>(c[2]);
        }
    }
}

}  // namespace

void TintRect(platform::Surface* surface, int left, int top, int right, int bottom, uint32_t colour, uint8_t amount)
{
    // Amount 0 is no tint: return before the 16-bit rewrite would drop 5-6-5 green's low bit.
    if (!surface || amount == 0)
        return;
    const Rect r = CutToSurface(surface, left, top, right, bottom);
    if (r.IsEmpty())
        return;
    const int t[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF)};
    // Each channel moves amount/256 of the way to the tint: 10 towards 31 at 128 adds 21 * 128 >>
    // 8 = 10 and gives 20. The shift rounds down, so 255 reaches a darker tint exactly but stops
    // one short of a brighter one.
    const int a = amount;
    if (surface->Format().bitsPerPixel == 16) {
        const int t5[3] = {t[0] >> 3, t[1] >> 3, t[2] >> 3};
        Each16(surface, r, [&](int* c) {
            for (int i = 0; i < 3; ++i)
                c[i] += ((t5[i] - c[i]) * a) >> 8;
        });
    } else if (surface->Format().bitsPerPixel == 24 || surface->Format().bitsPerPixel == 32) {
        EachBytes(surface, r, [&](int* c) {
            for (int i = 0; i < 3; ++i)
                c[i] += ((t[i] - c[i]) * a) >> 8;
        });
    }
}

void GreyscaleRect(platform::Surface* surface, int left, int top, int right, int bottom)
{
    if (!surface)
        return;
    const Rect r = CutToSurface(surface, left, top, right, bottom);
    if (r.IsEmpty())
        return;
    // 85/256 stands in for a third and keeps the result within the channel's range at 5 or 8 bits:
    // three values of 255 give 65025 >> 8 = 254.
    auto grey = [](int* c) { c[0] = c[1] = c[2] = ((c[0] + c[1] + c[2]) * 85) >> 8; };
    if (surface->Format().bitsPerPixel == 16)
        Each16(surface, r, grey);
    else if (surface->Format().bitsPerPixel == 24 || surface->Format().bitsPerPixel == 32)
        EachBytes(surface, r, grey);
}
