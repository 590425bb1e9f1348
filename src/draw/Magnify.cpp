#include "draw/Magnify.h"

#include <cstdint>
#include <cstring>

namespace {

// The channels of one pixel value each shifted right by one, without bits crossing channels.
uint16_t HalfMask16(const platform::PixelFormat& format)
{
    const uint32_t r = format.redMask, g = format.greenMask, b = format.blueMask;
    return static_cast<uint16_t>(((r >> 1) & r) | ((g >> 1) & g) | ((b >> 1) & b));
}

// One buffer row into the grid row (every pixel halved) and the middle row (the centre of each
// block kept) for the target columns [x0, x1); tx is the target column of buffer pixel 0.
void MagnifyRow16(const uint16_t* src, uint16_t* grid, uint16_t* middle, int tx, int x0, int x1, uint16_t half)
{
    int sx = (x0 - tx) / 3;
    int phase = (x0 - tx) % 3;
    uint16_t p = src[sx];
    uint16_t h = static_cast<uint16_t>((p >> 1) & half);
    for (int x = x0; x < x1; ++x) {
        grid[x] = h;
        middle[x] = phase == 1 ? p : h;
        if (++phase == 3 && x + 1 < x1) {
            phase = 0;
            p = src[++sx];
            h = static_cast<uint16_t>((p >> 1) & half);
        }
    }
}

// The same for 32-bit pixels, whole words with the target's fourth byte kept.
void MagnifyRow32(const uint32_t* src, uint32_t* grid, uint32_t* middle, int tx, int x0, int x1)
{
    int sx = (x0 - tx) / 3;
    int phase = (x0 - tx) % 3;
    uint32_t p = src[sx] & 0x00FFFFFF;
    uint32_t h = (p >> 1) & 0x007F7F7F;
    for (int x = x0; x < x1; ++x) {
        grid[x] = (grid[x] & 0xFF000000) | h;
        middle[x] = (middle[x] & 0xFF000000) | (phase == 1 ? p : h);
        if (++phase == 3 && x + 1 < x1) {
            phase = 0;
            p = src[++sx] & 0x00FFFFFF;
            h = (p >> 1) & 0x007F7F7F;
        }
    }
}

// And for 24-bit pixels, byte by byte.
void MagnifyRow24(const uint8_t* src, uint8_t* grid, uint8_t* middle, int tx, int x0, int x1)
{
    int sx = (x0 - tx) / 3;
    int phase = (x0 - tx) % 3;
    for (int x = x0; x < x1; ++x) {
        const uint8_t* p = src + sx * 3;
        uint8_t* g = grid + x * 3;
        uint8_t* m = middle + x * 3;
        for (int c = 0; c < 3; ++c) {
            g[c] = p[c] >> 1;
            m[c] = phase == 1 ? p[c] : g[c];
        }
        if (++phase == 3) {
            phase = 0;
            ++sx;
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
    const int x0 = tx < 0 ? 0 : tx;
    int x1 = tx + 3 * buffer.Width();
    if (x1 > target->Width())
        x1 = target->Width();
    if (x0 >= x1)
        return;
    const uint16_t half = HalfMask16(target->Format());
    const size_t spanBytes = static_cast<size_t>(x1 - x0) * bpp;
    for (int sy = 0; sy < buffer.Height(); ++sy) {
        const int ty = y + 3 * sy;
        if (ty < 0 || ty + 2 >= target->Height())
            continue;
        uint8_t* grid = target->Row(ty);
        uint8_t* middle = target->Row(ty + 1);
        uint8_t* last = target->Row(ty + 2);
        if (bpp == 2) {
            MagnifyRow16(reinterpret_cast<const uint16_t*>(buffer.Row(sy)), reinterpret_cast<uint16_t*>(grid),
                         reinterpret_cast<uint16_t*>(middle), tx, x0, x1, half);
        } else if (bpp == 4) {
            MagnifyRow32(reinterpret_cast<const uint32_t*>(buffer.Row(sy)), reinterpret_cast<uint32_t*>(grid),
                         reinterpret_cast<uint32_t*>(middle), tx, x0, x1);
            // The third row of the blocks is the first again, the fourth bytes kept.
            uint32_t* out = reinterpret_cast<uint32_t*>(last);
            const uint32_t* in = reinterpret_cast<const uint32_t*>(grid);
            for (int i = x0; i < x1; ++i)
                out[i] = (out[i] & 0xFF000000) | (in[i] & 0x00FFFFFF);
            continue;
        } else {
            MagnifyRow24(buffer.Row(sy), grid, middle, tx, x0, x1);
        }
        // The third row of the blocks is the first again.
        std::memcpy(last + static_cast<size_t>(x0) * bpp, grid + static_cast<size_t>(x0) * bpp, spanBytes);
    }
}
