#include <cstring>
#include <vector>

#include "platform/Video.h"

namespace platform {

namespace {

// Widens a channel of `bits` bits to 8 bits the way displays do (the top bits repeat below).
int Widen(uint32_t value, int bits)
{
    const int v = static_cast<int>(value) << (8 - bits);
    return v | v >> bits;
}

int MaskShift(uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int MaskBits(uint32_t mask)
{
    int bits = 0;
    for (; mask; mask >>= 1)
        bits += mask & 1;
    return bits;
}

// 16-bit pixels go through one table per format and ramp: 64K entries, rebuilt when either changes.
struct Table16 {
    PixelFormat format;
    GammaRamp ramp;
    bool valid = false;
    std::vector<uint32_t> entries;
};

const std::vector<uint32_t>& TableFor(const PixelFormat& format, const GammaRamp& ramp)
{
    static Table16 table;
    if (table.valid && table.format == format && std::memcmp(&table.ramp, &ramp, sizeof(ramp)) == 0)
        return table.entries;
    table.format = format;
    table.ramp = ramp;
    table.valid = true;
    table.entries.resize(65536);
    const int rs = MaskShift(format.redMask), gs = MaskShift(format.greenMask), bs = MaskShift(format.blueMask);
    const int rb = MaskBits(format.redMask), gb = MaskBits(format.greenMask), bb = MaskBits(format.blueMask);
    for (uint32_t p = 0; p < 65536; ++p) {
        const int r = ramp.red[Widen((p & format.redMask) >> rs, rb)] >> 8;
        const int g = ramp.green[Widen((p & format.greenMask) >> gs, gb)] >> 8;
        const int b = ramp.blue[Widen((p & format.blueMask) >> bs, bb)] >> 8;
        table.entries[p] = static_cast<uint32_t>(r << 16 | g << 8 | b);
    }
    return table.entries;
}

void ConvertThroughTable(const Surface& surface, const std::vector<uint32_t>& table, uint32_t* out, int outPitch)
{
    for (int y = 0; y < surface.Height(); ++y) {
        const auto* p = reinterpret_cast<const uint16_t*>(surface.Row(y));
        uint32_t* o = out + static_cast<size_t>(y) * outPitch;
        for (int x = 0; x < surface.Width(); ++x)
            o[x] = table[p[x]];
    }
}

bool IsIdentity(const GammaRamp& ramp)
{
    static const GammaRamp identity = GammaRamp::Identity();
    return std::memcmp(&ramp, &identity, sizeof(ramp)) == 0;
}

// Outside the fades the ramp changes nothing: 24- and 32-bit pixels then only move their
// channels into place. (16-bit pixels go through their table either way: one look-up a pixel
// is cheaper than widening three channels.)
void ConvertWithoutRamp(const Surface& surface, uint32_t* out, int outPitch)
{
    const int width = surface.Width();
    const int bpp = surface.Format().BytesPerPixel();
    for (int y = 0; y < surface.Height(); ++y) {
        const uint8_t* p = surface.Row(y);
        uint32_t* o = out + static_cast<size_t>(y) * outPitch;
        if (bpp == 4) {
            // Blue, green, red and a spare byte: the pixel as it reads, less the spare byte.
            const auto* pixels = reinterpret_cast<const uint32_t*>(p);
            for (int x = 0; x < width; ++x)
                o[x] = pixels[x] & 0x00FFFFFF;
            continue;
        }
        for (int x = 0; x < width; ++x, p += 3)
            o[x] = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
}

}  // namespace

void ConvertForDisplay(const Surface& surface, const GammaRamp& ramp, uint32_t* out, int outPitch)
{
    const int width = surface.Width();
    const int height = surface.Height();
    const int bpp = surface.Format().BytesPerPixel();
    if (bpp == 2)
        return ConvertThroughTable(surface, TableFor(surface.Format(), ramp), out, outPitch);
    if (IsIdentity(ramp))
        return ConvertWithoutRamp(surface, out, outPitch);
    // 24 and 32 bits store blue, green, red.
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = surface.Row(y);
        uint32_t* o = out + static_cast<size_t>(y) * outPitch;
        for (int x = 0; x < width; ++x, p += bpp) {
            const uint32_t r = ramp.red[p[2]] >> 8;
            const uint32_t g = ramp.green[p[1]] >> 8;
            const uint32_t b = ramp.blue[p[0]] >> 8;
            o[x] = r << 16 | g << 8 | b;
        }
    }
}

}  // namespace platform
