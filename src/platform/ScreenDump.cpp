#include "platform/ScreenDump.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/FloatingPoint.h"

namespace platform {

namespace {

// libpng reports errors by longjmp; the dump then fails instead of ending the game.
void PngError(png_structp png, png_const_charp)
{
    std::longjmp(png_jmpbuf(png), 1);
}

void PngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const char* path, const Surface& surface, const GammaRamp& ramp)
{
    FloatingPointMask mask;
    const int width = surface.Width();
    const int height = surface.Height();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    ConvertForDisplay(surface, ramp, pixels.data(), width);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);

    // Written beside its place and renamed into it, so whoever waits for the dump (a test
    // watching the folder) never reads half a file.
    const std::string partial = std::string(path) + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;  // read after a longjmp
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const uint32_t* p = pixels.data() + static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                row[x * 3] = static_cast<png_byte>(p[x] >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(p[x] >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(p[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    const bool written = std::fclose(file) == 0 && ok && std::rename(partial.c_str(), path) == 0;
    if (!written)
        std::remove(partial.c_str());
    return written;
}

}  // namespace platform
