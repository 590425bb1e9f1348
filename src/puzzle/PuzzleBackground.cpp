// The puzzle's background: its picture darkened by the baked shadows, and the name it gives the
// puzzle's sounds and end question.

#include "puzzle/PuzzleBackground.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/FatalCheck.h"
#include "image/Image.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"

namespace {

char PuzzleBackgroundName[260];

// The file-name part of a path: after the last folder separator, without the extension.
void FileNameOf(const char* path, char* out, size_t capacity)
{
    const char* start = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/')
            start = c + 1;
    size_t length = std::strlen(start);
    if (const char* dot = std::strrchr(start, '.'))
        length = static_cast<size_t>(dot - start);
    if (length >= capacity)
        length = capacity - 1;
    std::memcpy(out, start, length);
    out[length] = 0;
}

}  // namespace

void SetPuzzleBackgroundName(const char* backgroundPath)
{
    FileNameOf(backgroundPath, PuzzleBackgroundName, sizeof PuzzleBackgroundName);
}

const char* GetPuzzleBackgroundName()
{
    return PuzzleBackgroundName;
}

void PrepareShadows(Image* ringShadows)
{
    Image arc;
    arc.LoadChecked("Shadows\\Duga_shadow");
    FatalCheck(arc.alpha != nullptr, "Shadows\\Duga_shadow GetAlpha");
    FatalCheck(ringShadows->alpha != nullptr, "Shadows\\shadow GetAlpha");
    // Byte by byte over the arc shadow's plane; never past the end of the ring shadow's.
    const size_t arcBytes = static_cast<size_t>(arc.width) * arc.height;
    const size_t ringBytes = static_cast<size_t>(ringShadows->width) * ringShadows->height;
    const size_t n = arcBytes < ringBytes ? arcBytes : ringBytes;
    for (size_t i = 0; i < n; ++i)
        if (arc.alpha[i] > ringShadows->alpha[i])
            ringShadows->alpha[i] = arc.alpha[i];
}

void LoadBackground(Image* out, const char* name, const Image* shadows)
{
    char path[600];
    std::snprintf(path, sizeof path, "%s%s.jpg", GetImageFolder() ? GetImageFolder() : "", name);
    uint8_t* rgb = nullptr;
    int width = 0, height = 0, components = 0;
    if (!DecodeJpegFile(path, &rgb, &width, &height, &components))
        return;
    FatalCheck(components == 3, "BytePerPixel==3 in %s", path);
    FatalCheck(width == shadows->width && height == shadows->height, "Generic error 800x600");
    FatalCheck(width == 800 && height == 600, "Generic error 800x600");
    FatalCheck(shadows->alpha != nullptr, "Shadows\\shadow GetAlpha");
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
        const int a = shadows->alpha[i];
        for (int c = 0; c < 3; ++c) {
            const int v = rgb[i * 3 + c];
            rgb[i * 3 + c] = static_cast<uint8_t>(v + ((0 - v) * a >> 8));
        }
    }
    if (!RgbToImage(out, rgb, width, height, 3, true))
        out->FreePixels();
    delete[] rgb;
}
