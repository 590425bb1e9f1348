/*
 * Reads a TGA file whole, checks its header and its size against the bytes present, and only then
 * turns the pixels into an alpha plane or an RGBA buffer, top row first, for the Image.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/LittleEndian.h"
#include "base/WholeFiles.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"

// TGA pictures: uncompressed 8-bit greyscale (type 3, an alpha-only picture) and uncompressed
// 32-bit true colour with alpha (type 2, bytes blue, green, red, alpha). Rows are stored from the
// bottom unless bit 5 of the descriptor says the origin is top left.
bool Image::LoadTga(const char* name)
{
    // The old picture goes first, so a failed load leaves no pixels behind.
    FreePixels();
    char path[300];
    std::snprintf(path, sizeof(path), "%s%s.tga", GetImageFolder(), name);
    std::vector<uint8_t> file;
    if (!ReadFileBytes(path, &file) || file.size() < 18)
        return false;
    const uint8_t* header = file.data();
    const int idLength = header[0];
    const int imageType = header[2];
    const int colourMapLength = ReadU16(header + 5);
    const int colourMapEntryBits = header[7];
    const int w = ReadU16(header + 12);
    const int h = ReadU16(header + 14);
    const int depth = header[16];
    const bool topLeft = (header[17] & 0x20) != 0;
    const bool grey = imageType == 3 && depth == 8;
    const bool trueColour = imageType == 2 && depth == 32;
    if ((!grey && !trueColour) || !IsAcceptableImageSize(w, h))
        return false;
    // Pixels follow the 18-byte header, the id field and the colour map, which is skipped: 256
    // entries of 24 bits add 768 bytes, so without an id start is 786.
    const uint64_t start = 18 + static_cast<uint64_t>(idLength) + static_cast<uint64_t>(colourMapLength) * colourMapEntryBits / 8;
    const uint64_t bytesPerPixel = static_cast<uint64_t>(depth) / 8;
    const uint64_t dataBytes = static_cast<uint64_t>(w) * h * bytesPerPixel;
    if (start + dataBytes > file.size())
        return false;
    const uint8_t* data = file.data() + start;
    const size_t rowBytes = static_cast<size_t>(w) * bytesPerPixel;
    // Maps a row counted from the top to its place in the file: with h = 4 and bottom-up storage,
    // y = 0 reads stored row 3.
    auto fileRow = [&](int y) { return data + static_cast<size_t>(topLeft ? y : h - 1 - y) * rowBytes; };

    if (grey) {
        uint8_t* plane = new uint8_t[static_cast<size_t>(w) * h];
        for (int y = 0; y < h; ++y)
            std::memcpy(plane + static_cast<size_t>(y) * w, fileRow(y), rowBytes);
        AttachAlphaPlane(w, h, plane);
        return true;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* from = fileRow(y);
        uint8_t* to = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, from += 4, to += 4) {
            // Blue and red change places, since the buffer holds red first.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    return RgbToImage(this, rgba.data(), w, h, 4, false);
}
