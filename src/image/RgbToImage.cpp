/*
 * Builds an Image's surface from packed red-first samples, encoding each pixel in the surface's
 * layout and keeping a fourth channel as a separate alpha plane.
 */
#include "display/DisplayFormat.h"
#include "image/Dither.h"
#include "image/ImageFiles.h"

bool RgbToImage(Image* image, uint8_t* pixels, int width, int height, int channels, bool dither)
{
    if (!image->CreateSurface(width, height))
        return false;
    platform::Surface* surface = image->surface;
    const PixelLayout layout = LayoutOf(surface->Format());
    // Dithering must come before the copy, which reads the same buffer; the caller's samples may
    // therefore change.
    if (dither && channels == 3 && surface->Format().bitsPerPixel == 16)
        DitherRgb24(width, height, pixels, 5, layout == PixelLayout::k565 ? 6 : 5, 5);
    const int bytes = BytesPerPixel(layout);
    const uint8_t* from = pixels;
    for (int y = 0; y < height; ++y) {
        uint8_t* to = surface->Row(y);
        for (int x = 0; x < width; ++x, from += channels, to += bytes)
            WritePixel(layout, to, PixelBgr{from[2], from[1], from[0]});
    }
    if (channels == 4) {
        // One byte per pixel without row padding: pixel i takes its alpha from byte i * 4 + 3.
        const size_t count = static_cast<size_t>(width) * height;
        image->alpha = new uint8_t[count];
        for (size_t i = 0; i < count; ++i)
            image->alpha[i] = pixels[i * 4 + 3];
    }
    return true;
}
