/*
 * Loads a Windows bitmap from the image folder into an Image. The whole file is read into memory,
 * DecodeBmp checks the headers and unpacks the pixels to top-down red, green, blue bytes, and
 * RgbToImage builds the image from them. Palette pixels are looked up, while wider ones go through
 * one Channel per colour, so default layouts and bit fields share the same path.
 */
#include <bit>
#include <cstdio>
#include <vector>

#include "base/LittleEndian.h"
#include "base/WholeFiles.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"

namespace {

// One channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int width = 0;

    // Width is the number of set bits, so the mask's bits must be contiguous. 0x7C00 gives shift
    // 10 and width 5; a zero mask keeps width 0 and the channel reads as 0.
    explicit Channel(uint32_t m) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            width = std::popcount(m);
        }
    }
    uint8_t From(uint32_t pixel) const
    {
        if (width == 0)
            return 0;
        const uint32_t v = (pixel & mask) >> shift;
        // Wide channels keep their top 8 bits; narrow ones are filled up with zero bits, so a full
        // 5-bit channel, 31, becomes 248 and not 255.
        return static_cast<uint8_t>(width >= 8 ? v >> (width - 8) : v << (8 - width));
    }
};

// Pixel rows of an uncompressed or bit-field Windows bitmap, decoded to red, green, blue.
// Every offset is checked against the file; anything unusual is refused.
bool DecodeBmp(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgb, int* outWidth, int* outHeight)
{
    const uint8_t* p = file.data();
    const uint64_t size = file.size();
    // 26 bytes are the 14-byte file header plus the smallest info header, 12 bytes, so the fixed
    // reads up to there stay inside the file.
    if (size < 26 || p[0] != 'B' || p[1] != 'M')
        return false;
    const uint64_t pixelOffset = ReadU32(p + 10);
    const uint32_t headerSize = ReadU32(p + 14);
    int64_t w, h;
    int bits;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    int paletteEntryBytes = 4;
    if (headerSize == 12) {
        // This short header has unsigned 16-bit sizes and no compression or colour count, so those
        // stay 0 and rows are bottom-up.
        w = ReadU16(p + 18);
        h = ReadU16(p + 20);
        bits = ReadU16(p + 24);
        paletteEntryBytes = 3;
    } else if (headerSize >= 40 && 14 + uint64_t{headerSize} <= size) {
        w = static_cast<int32_t>(ReadU32(p + 18));
        // Signed: a negative height marks rows stored top to bottom. The 64-bit h lets even the
        // lowest 32-bit value be negated.
        h = static_cast<int32_t>(ReadU32(p + 22));
        bits = ReadU16(p + 28);
        compression = ReadU32(p + 30);
        coloursUsed = ReadU32(p + 46);
    } else {
        return false;
    }
    const bool topDown = h < 0;
    if (topDown)
        h = -h;
    if (!IsAcceptableImageSize(w, h))
        return false;

    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16-bit default: 5-5-5
    if (bits == 32 || bits == 24) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    const uint64_t afterHeader = 14 + uint64_t{headerSize};
    uint64_t paletteOffset = afterHeader;
    if (compression == 3) {  // bit fields: masks after a 40-byte header, inside the larger ones
        if ((bits != 16 && bits != 32) || size < 54 + 12)
            return false;
        // 54 is the 14-byte file header plus 40 bytes of info header.
        for (int i = 0; i < 3; ++i)
            masks[i] = ReadU32(p + 54 + 4 * i);
        if (headerSize == 40)
            paletteOffset += 12;
    } else if (compression != 0) {
        return false;  // run-length bitmaps are not used by the game
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;

    std::vector<uint8_t> palette;  // red, green, blue per entry
    if (bits <= 8) {
        // A count of 0 or one too large for the depth means a full palette, such as 16 entries at
        // 4 bits.
        const uint64_t entries = coloursUsed && coloursUsed <= (1u << bits) ? coloursUsed : (1u << bits);
        if (paletteOffset + entries * paletteEntryBytes > size)
            return false;
        for (uint64_t i = 0; i < entries; ++i) {
            const uint8_t* e = p + paletteOffset + i * paletteEntryBytes;
            // Entries are stored blue first, so they are turned round here.
            palette.insert(palette.end(), {e[2], e[1], e[0]});
        }
    }
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, giving 16 bytes.
    const uint64_t stride = (static_cast<uint64_t>(w) * bits + 31) / 32 * 4;
    if (pixelOffset + stride * h > size)
        return false;

    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    const size_t paletteCount = palette.size() / 3;
    // Zero-filled, so a pixel whose index lies past a short palette stays black.
    rgb->assign(static_cast<size_t>(w * h * 3), 0);
    for (int64_t y = 0; y < h; ++y) {
        const uint8_t* row = p + pixelOffset + stride * static_cast<uint64_t>(topDown ? y : h - 1 - y);
        uint8_t* out = rgb->data() + static_cast<size_t>(y * w * 3);
        for (int64_t x = 0; x < w; ++x, out += 3) {
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const int byte = row[x / perByte];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const int index = (byte >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
                if (static_cast<size_t>(index) < paletteCount) {
                    out[0] = palette[index * 3];
                    out[1] = palette[index * 3 + 1];
                    out[2] = palette[index * 3 + 2];
                }
                continue;
            }
            const uint8_t* q = row + x * (bits / 8);
            const uint32_t pixel = bits == 16 ? ReadU16(q) : bits == 24 ? static_cast<uint32_t>(q[0] | q[1] << 8 | q[2] << 16) : ReadU32(q);
            out[0] = red.From(pixel);
            out[1] = green.From(pixel);
            out[2] = blue.From(pixel);
        }
    }
    *outWidth = static_cast<int>(w);
    *outHeight = static_cast<int>(h);
    return true;
}

}  // namespace

bool Image::LoadBmp(const char* name)
{
    // Done before the file is read, so a failed load does not keep the earlier picture.
    FreePixels();
    char path[300];
    std::snprintf(path, sizeof(path), "%s%s.bmp", GetImageFolder(), name);
    std::vector<uint8_t> file;
    std::vector<uint8_t> rgb;
    int w = 0;
    int h = 0;
    if (!ReadFileBytes(path, &file) || !DecodeBmp(file, &rgb, &w, &h))
        return false;
    return RgbToImage(this, rgb.data(), w, h, 3, false);
}
