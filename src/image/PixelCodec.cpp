/*
 * Translates single pixels between the display layouts by way of a blue, green, red triple.
 * ReadPixel and WritePixel hold the bit positions; the value functions reuse them through a
 * four-byte little-endian buffer, so a colour key converts exactly as a stored pixel does.
 */
#include "image/PixelCodec.h"

#include "base/LittleEndian.h"

int BytesPerPixel(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::k24: return 3;
    case PixelLayout::k32: return 4;
    default: return 2;
    }
}

PixelBgr ReadPixel(PixelLayout layout, const uint8_t* pixel)
{
    const unsigned p = pixel[0] | pixel[1] << 8;
    switch (layout) {
    case PixelLayout::k555:
        return {static_cast<uint8_t>(p << 3), static_cast<uint8_t>((p >> 5) << 3), static_cast<uint8_t>((p >> 7) & 0xF8)};
    case PixelLayout::k565:
        // The casts to a byte drop the bits of higher channels: 0xFC00 gives red 0xF8, green 0x80
        // and blue 0.
        return {static_cast<uint8_t>(p << 3), static_cast<uint8_t>((p >> 5) << 2), static_cast<uint8_t>((p >> 8) & 0xF8)};
    default:
        return {pixel[0], pixel[1], pixel[2]};
    }
}

void WritePixel(PixelLayout layout, uint8_t* pixel, PixelBgr c)
{
    unsigned p;
    switch (layout) {
    case PixelLayout::k555:
        p = (c.red >> 3) << 10 | (c.green >> 3) << 5 | c.blue >> 3;
        pixel[0] = static_cast<uint8_t>(p);
        pixel[1] = static_cast<uint8_t>(p >> 8);
        break;
    case PixelLayout::k565:
        // Red 255, green 128, blue 0 packs to 31 << 11 | 32 << 5 = 0xFC00, stored low byte first.
        p = (c.red >> 3) << 11 | (c.green >> 2) << 5 | c.blue >> 3;
        pixel[0] = static_cast<uint8_t>(p);
        pixel[1] = static_cast<uint8_t>(p >> 8);
        break;
    case PixelLayout::k24:
        pixel[0] = c.blue;
        pixel[1] = c.green;
        pixel[2] = c.red;
        break;
    case PixelLayout::k32:
        pixel[0] = c.blue;
        pixel[1] = c.green;
        pixel[2] = c.red;
        pixel[3] = 0;
        break;
    case PixelLayout::kOther:
        break;
    }
}

uint32_t PixelValue(PixelLayout layout, PixelBgr colour)
{
    // Zeroed because the 16-bit and 24-bit layouts write fewer than the four bytes read back.
    uint8_t out[4] = {0, 0, 0, 0};
    WritePixel(layout, out, colour);
    return ReadU32(out);
}

uint32_t ConvertPixelValue(uint32_t value, PixelLayout from, PixelLayout to)
{
    const uint8_t in[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 24)};
    return PixelValue(to, ReadPixel(from, in));
}
