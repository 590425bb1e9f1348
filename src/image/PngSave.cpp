/*
 * Writes 8-bit grey, colour or colour-with-alpha pixels to a stream as a PNG, and turns surfaces
 * into packed samples for that purpose. SaveSurfacePng gets red-first samples from SurfaceToRgb24,
 * reorders them and calls SavePng, which checks the arguments and owns the row table. WritePngRows
 * makes the library calls and reports an error as false.
 */
#include <png.h>

#include <csetjmp>
#include <utility>

#include "base/FatalCheck.h"
#include "image/ImageFiles.h"
#include "platform/FloatingPoint.h"

namespace {

void PngWriteError(png_structp png, png_const_charp message)
{
    DebugPrint("libpng: %s", message);
    png_longjmp(png, 1);
}

// Kept free of C++ objects with destructors: errors return through longjmp.
bool WritePngRows(FILE* stream, int width, int height, const uint8_t* pixels, int channels, int colourType,
                  png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngWriteError, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The row table belongs to SavePng, which deletes it on success and failure alike, so only the
    // library's structs are destroyed here. The stream may already hold part of a picture.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    // Thumbnails are small and written once: no filtering, the strongest compression.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 8);
    png_set_compression_strategy(png, 0);
    png_set_compression_window_bits(png, 15);
    png_set_compression_method(png, 8);
    png_set_compression_buffer_size(png, 8192);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels) + static_cast<size_t>(y) * width * channels;
    png_set_rows(png, info, rows);
    // This writes everything from signature to end chunk, so the header and rows must be set
    // before it. The red-blue swap happens in the library's own row copy, leaving the const pixels
    // unchanged; a single channel has nothing to swap.
    png_write_png(png, info, channels == 1 ? PNG_TRANSFORM_IDENTITY : PNG_TRANSFORM_BGR, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePng(FILE* stream, int width, int height, const uint8_t* pixels, int channels)
{
    const int colourType = channels == 1   ? PNG_COLOR_TYPE_GRAY
                           : channels == 3 ? PNG_COLOR_TYPE_RGB
                           : channels == 4 ? PNG_COLOR_TYPE_RGBA
                                           : -1;
    // The height test also protects the allocation below, which is sized by it.
    if (colourType < 0 || width <= 0 || height <= 0 || !stream)
        return false;
    png_bytep* rows = new png_bytep[height];
    // The library was not written for trapping arithmetic.
    platform::FloatingPointMask fpMask;
    const bool written = WritePngRows(stream, width, height, pixels, channels, colourType, rows);
    delete[] rows;
    return written;
}

// The caller must delete[] the result. Rows are packed without padding: in a surface 10 wide,
// pixel (4, 2) starts at byte (2 * 10 + 4) * 3 = 72.
uint8_t* SurfaceToRgb24(const platform::Surface* surface)
{
    if (!surface)
        return nullptr;
    const PixelLayout layout = LayoutOf(surface->Format());
    const int bytes = BytesPerPixel(layout);
    uint8_t* rgb = new uint8_t[static_cast<size_t>(surface->Width()) * surface->Height() * 3];
    uint8_t* out = rgb;
    for (int y = 0; y < surface->Height(); ++y) {
        const uint8_t* p = surface->Row(y);
        for (int x = 0; x < surface->Width(); ++x, p += bytes, out += 3) {
            const PixelBgr c = ReadPixel(layout, p);
            out[0] = c.red;
            out[1] = c.green;
            out[2] = c.blue;
        }
    }
    return rgb;
}

bool SaveSurfacePng(const platform::Surface* surface, FILE* stream)
{
    uint8_t* rgb = SurfaceToRgb24(surface);
    if (!rgb)
        return false;
    // SavePng takes blue, green, red.
    const size_t count = static_cast<size_t>(surface->Width()) * surface->Height();
    // The library swaps back while writing: red 10, green 20, blue 30 is passed as 30, 20, 10 and
    // reaches the file as 10, 20, 30.
    for (size_t i = 0; i < count; ++i)
        std::swap(rgb[i * 3], rgb[i * 3 + 2]);
    const bool written = SavePng(stream, surface->Width(), surface->Height(), rgb, 3);
    delete[] rgb;
    return written;
}
