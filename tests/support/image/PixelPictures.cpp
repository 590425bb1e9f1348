/*
 * Makes repeatable random pictures and a slow, plain model of blending to hold the real drawing
 * code against. Pictures depend only on size, format and seed. The model takes pixels apart with
 * Channel, blends each colour as a number and packs them again with MakePixel, all resting on the
 * one field table in FieldOf.
 */
#include "support/image/PixelPictures.h"

#include <cmath>
#include <cstring>
#include <random>

namespace testpix {

std::vector<platform::PixelFormat> AllFormats()
{
    using platform::PixelFormat;
    return {PixelFormat::Rgb565(), PixelFormat::Rgb555(), PixelFormat::Bgr24(), PixelFormat::Bgrx32()};
}

const char* FormatName(const platform::PixelFormat& format)
{
    if (format.bitsPerPixel == 16)
        return format.greenMask == 0x07E0 ? "565" : "555";
    return format.bitsPerPixel == 24 ? "24" : "32";
}

platform::Surface* RandomSurface(int width, int height, const platform::PixelFormat& format, uint32_t seed)
{
    auto* surface = new platform::Surface(width, height, format);
    std::mt19937 rng(seed);
    // Keeps bits the format lacks at zero, such as the top bit of 555; at 32 bits the top byte
    // stays random.
    const uint32_t mask = format.bitsPerPixel == 16 ? (format.greenMask == 0x07E0 ? 0xFFFF : 0x7FFF)
                          : format.bitsPerPixel == 24 ? 0xFFFFFF : 0xFFFFFFFF;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface->SetPixel(x, y, static_cast<uint32_t>(rng()) & mask);
    return surface;
}

Image* RandomImage(int width, int height, const platform::PixelFormat& format, uint32_t seed, bool withAlpha)
{
    uint8_t* alpha = nullptr;
    if (withAlpha) {
        alpha = new uint8_t[static_cast<size_t>(width) * height];
        // Seeded differently from the pixels, so alpha does not repeat their sequence.
        std::mt19937 rng(seed * 7 + 1);
        // Runs of clear, opaque and mixed alpha, so that whole groups of each kind occur.
        for (int i = 0; i < width * height;) {
            // Kinds 2 and 3 both mean mixed, so about half the runs, each 1 to 24 pixels long,
            // draw a new alpha per pixel.
            const int kind = static_cast<int>(rng() % 4);
            const int run = 1 + static_cast<int>(rng() % 24);
            for (int k = 0; k < run && i < width * height; ++k, ++i)
                alpha[i] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(rng());
        }
    }
    return new Image(RandomSurface(width, height, format, seed), alpha);
}

// The image gets an alpha plane and no surface of colours.
Image* RandomMask(int width, int height, uint32_t seed)
{
    auto* image = new Image();
    auto* alpha = new uint8_t[static_cast<size_t>(width) * height];
    std::mt19937 rng(seed);
    for (int i = 0; i < width * height; ++i)
        alpha[i] = static_cast<uint8_t>(rng());
    image->AttachAlphaPlane(width, height, alpha);
    return image;
}

namespace {
struct Field {
    int shift;
    int bits;
};
// Index i is 0 for red, 1 for green and 2 for blue; the 24 and 32 bit formats share one layout.
Field FieldOf(const platform::PixelFormat& format, int i)
{
    if (format.bitsPerPixel == 16) {
        const bool is565 = format.greenMask == 0x07E0;
        const Field f565[3] = {{11, 5}, {5, 6}, {0, 5}};
        const Field f555[3] = {{10, 5}, {5, 5}, {0, 5}};
        return is565 ? f565[i] : f555[i];
    }
    const Field bytes[3] = {{16, 8}, {8, 8}, {0, 8}};
    return bytes[i];
}
}  // namespace

// The value stays in the field's own range: green of 0x07E0 in 565 is 63, not 255.
int Channel(const platform::PixelFormat& format, uint32_t pixel, int i)
{
    const Field f = FieldOf(format, i);
    return static_cast<int>((pixel >> f.shift) & ((1u << f.bits) - 1));
}

int ChannelBits(const platform::PixelFormat& format, int i)
{
    return FieldOf(format, i).bits;
}

// Values are not masked, so one too wide for its field would spill into its neighbour. Red 31 in
// 565 gives 0xF800.
uint32_t MakePixel(const platform::PixelFormat& format, int red, int green, int blue)
{
    const int values[3] = {red, green, blue};
    uint32_t pixel = 0;
    for (int i = 0; i < 3; ++i)
        pixel |= static_cast<uint32_t>(values[i]) << FieldOf(format, i).shift;
    return pixel;
}

// Floor matters when s is below d: from 10 to 0 at alpha 255 the step is -9.96, which floors to
// -10 and gives 0, where plain truncation would give 1. Going up from 0 to 10 gives 9.
int ReferenceBlend(int d, int s, int a)
{
    return d + static_cast<int>(std::floor((s - d) * a / 256.0));
}

uint32_t ReferenceBlendPixel(const platform::PixelFormat& format, uint32_t d, uint32_t s, int a)
{
    uint32_t out = MakePixel(format, ReferenceBlend(Channel(format, d, 0), Channel(format, s, 0), a),
                             ReferenceBlend(Channel(format, d, 1), Channel(format, s, 1), a),
                             ReferenceBlend(Channel(format, d, 2), Channel(format, s, 2), a));
    // The top byte is no colour and must come through from the destination unchanged.
    if (format.bitsPerPixel == 32)
        out |= d & 0xFF000000u;
    return out;
}

// Both surfaces must share a format, since a's pixel size serves for both. Going row by row allows
// different pitches and ignores what lies outside the area.
bool SameArea(const platform::Surface& a, int ax, int ay, const platform::Surface& b, int bx, int by, int w, int h)
{
    const int bytes = a.Format().BytesPerPixel();
    for (int row = 0; row < h; ++row)
        if (std::memcmp(a.Row(ay + row) + ax * bytes, b.Row(by + row) + bx * bytes, static_cast<size_t>(w) * bytes) != 0)
            return false;
    return true;
}

platform::Surface* CloneSurface(const platform::Surface& surface)
{
    auto* copy = new platform::Surface(surface.Width(), surface.Height(), surface.Format());
    // One copy of all rows, padding included, which relies on both surfaces having the same pitch.
    std::memcpy(copy->Pixels(), surface.Pixels(), static_cast<size_t>(surface.Pitch()) * surface.Height());
    return copy;
}

}  // namespace testpix
