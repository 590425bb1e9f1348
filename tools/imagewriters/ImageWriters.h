#pragma once

// Writers of every picture format the game reads, for the demo-content builder and the tests.
// Pixels are always given as rows top to bottom, back to back, 8 bits per sample, channels in
// the order red, green, blue (alpha last); width x height x channels bytes. Paths are plain
// paths of this system. Every function returns false when the file cannot be written.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace imagewriters {

struct PngOptions {
    // A sprite's compiled parameter block, stored byte for byte as the private "ANIM" chunk
    // (before the image data). Null: no chunk.
    const uint8_t* anim = nullptr;
    size_t animSize = 0;
    // A tRNS transparent colour (red, green, blue) for an RGB picture: the game keys it out.
    bool hasTransparentColor = false;
    uint8_t transparent[3] = {0, 0, 0};
    // Adam7 interlacing, as some paint programs save.
    bool interlaced = false;
};

// PNG with 1 (grey), 3 (RGB) or 4 (RGBA) channels.
bool WritePng(FILE* stream, int width, int height, int channels, const uint8_t* pixels, const PngOptions& options = {});
bool WritePngFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                  const PngOptions& options = {});

// Baseline JPEG with 1 (grey: the game loads it as an alpha-only picture) or 3 (RGB) channels.
bool WriteJpeg(FILE* stream, int width, int height, int channels, const uint8_t* pixels, int quality = 90);
bool WriteJpegFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                   int quality = 90);

// ".jpng": the alpha plane (width x height bytes) as a grey PNG, followed at once by the RGB
// colours as a JPEG.
bool WriteJpngFile(const std::string& path, int width, int height, const uint8_t* rgb, const uint8_t* alpha,
                   int quality = 90);

// ".rle" bytes from RGBA pixels: alpha below 128 is transparent, the rest is stored as 16-bit
// 5-5-5 (each channel's top five bits). block (a compiled parameter block, may be null) goes
// into the header.
std::vector<uint8_t> EncodeRle(int width, int height, const uint8_t* rgba, const uint8_t* block = nullptr,
                               size_t blockSize = 0);
bool WriteRleFile(const std::string& path, int width, int height, const uint8_t* rgba, const uint8_t* block = nullptr,
                  size_t blockSize = 0);

// Uncompressed TGA: 1 channel (8-bit grey, type 3) or 4 channels (32-bit with alpha, type 2).
// topLeft stores the rows from the top and sets the origin bit; otherwise from the bottom.
bool WriteTgaFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels, bool topLeft);

// 24-bit uncompressed BMP, rows from the bottom as Windows stores them.
bool WriteBmpFile(const std::string& path, int width, int height, const uint8_t* rgb);

// Writes bytes as a whole file.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace imagewriters
