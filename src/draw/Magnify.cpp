#include "draw/Magnify.h"

#include <cstdint>

namespace {

// The channels of one pixel value each shifted right by one, without bits crossing channels.
uint32_t HalfMask(const platform::PixelFormat& format)
{
    const uint32_t r = format.redMask, g = format.greenMask, b = format.blueMask;
    return ((r >> 1) & r) | ((g >> 1) & g) | ((b >> 1) & b);
}

// One buffer row into the three target rows at ty..ty+2, columns [x0, x1) of the target; tx is
// the target column of buffer pixel 0.
void MagnifyRow16(platform::Surface* target, const uint16_t* src, int srcWidth, int tx, int ty, int x0, int x1,
                  uint16_t half)
{
    for (int dy = 0; dy < 3; ++dy) {
        const int row = ty + dy;
        if (row < 0 || row >= target->Height())
            continue;
        uint16_t* out = reinterpret_cast<uint16_t*>(target->Row(row));
        for (int x = x0; x < x1; ++x) {
            const int rel = x - tx;
            const int sx = rel / 3;
            if (sx >= srcWidth)
                break;
            const uint16_t p = src[sx];
            out[x] = (dy == 1 && rel % 3 == 1) ? p : static_cast<uint16_t>((p >> 1) & half);
        }
    }
}

void MagnifyRowBytes(platform::Surface* target, const uint8_t* src, int srcWidth, int bpp, int tx, int ty, int x0,
                     int x1)
{
    for (int dy = 0; dy < 3; ++dy) {
        const int row = ty + dy;
        if (row < 0 || row >= target->Height())
            continue;
        uint8_t* out = target->Row(row);
        for (int x = x0; x < x1; ++x) {
            const int rel = x - tx;
            const int sx = rel / 3;
            if (sx >= srcWidth)
                break;
            const uint8_t* p = src + sx * bpp;
            uint8_t* q = out + x * bpp;
            if (dy == 1 && rel % 3 == 1) {
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
            } else {
                q[0] = p[0] >> 1;
                q[1] = p[1] >> 1;
                q[2] = p[2] >> 1;
            }
        }
    }
}

}  // namespace

void Magnify3x(platform::Surface* target, const platform::Surface& buffer, int x, int y, float fraction)
{
    if (!target || !(target->Format() == buffer.Format()))
        return;
    const int bpp = target->Format().BytesPerPixel();
    int tx = x;
    if (bpp == 2)
        tx -= 2 - static_cast<int>(3.0f * fraction);
    int x0 = tx < 0 ? 0 : tx;
    int x1 = tx + 3 * buffer.Width();
    if (x1 > target->Width())
        x1 = target->Width();
    if (x0 >= x1)
        return;
    const uint16_t half = static_cast<uint16_t>(HalfMask(target->Format()));
    for (int sy = 0; sy < buffer.Height(); ++sy) {
        const int ty = y + 3 * sy;
        if (ty + 3 <= 0 || ty >= target->Height())
            continue;
        if (bpp == 2)
            MagnifyRow16(target, reinterpret_cast<const uint16_t*>(buffer.Row(sy)), buffer.Width(), tx, ty, x0, x1, half);
        else
            MagnifyRowBytes(target, buffer.Row(sy), buffer.Width(), bpp, tx, ty, x0, x1);
    }
}
