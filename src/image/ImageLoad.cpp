/*
 * Finds a picture by name and fills the Image from the first format that yields something. Load
 * tries one loader after another and judges success by the Image's contents, not by the loaders'
 * return values. Paths are the image folder, the name and an extension; LoadLocalized puts the
 * language folder in front of the name. The JPEG-based loaders decode to a temporary buffer that
 * is either converted to a surface or kept as the alpha plane.
 */
#include <cstdio>
#include <memory>

#include "base/FatalCheck.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"
#include "platform/Files.h"

namespace {

// An alpha-only picture counts too, so a mask stops the search.
bool HasPicture(const Image& image)
{
    return image.HasPixels() || image.alpha;
}

void FormatPath(char (&path)[300], const char* name, const char* extension)
{
    std::snprintf(path, sizeof(path), "%s%s%s", GetImageFolder(), name, extension);
}

}  // namespace

bool Image::Load(const char* name)
{
    FreePixels();
    char path[300];
    FormatPath(path, name, ".rle");
    LoadRle(path, nullptr, nullptr);
    if (!HasPicture(*this))
        LoadPngNamed(name);
    if (!HasPicture(*this))
        LoadJpg(name);
    if (!HasPicture(*this))
        LoadTga(name);
    if (!HasPicture(*this))
        LoadJpng(name);
    if (!HasPicture(*this))
        LoadBmp(name);
    return HasPicture(*this);
}

bool Image::LoadChecked(const char* name)
{
    const bool loaded = Load(name);
    FatalCheck(loaded, "Cannot load bitmap - %s", name);
    return loaded;
}

bool Image::LoadLocalized(const char* name)
{
    char localized[300];
    // FormatPath adds the image folder later, so with the starting folders "title" becomes
    // "bmp\rus\title" plus an extension.
    std::snprintf(localized, sizeof(localized), "%s%s", GetLanguageFolder(), name);
    return LoadChecked(localized);
}

bool Image::LoadPngNamed(const char* name)
{
    char path[300];
    FormatPath(path, name, ".png");
    LoadPngFile(this, path);
    return HasPicture(*this);
}

bool Image::LoadJpg(const char* name)
{
    FreePixels();
    char path[300];
    FormatPath(path, name, ".jpg");
    uint8_t* buffer = nullptr;
    int w = 0, h = 0, components = 0;
    if (!DecodeJpegFile(path, &buffer, &w, &h, &components))
        return false;
    if (components == 3) {
        RgbToImage(this, buffer, w, h, 3, true);
    } else if (components == 1) {
        // A grey JPEG becomes a mask. The Image now owns the buffer, so this branch returns before
        // the delete[] below.
        AttachAlphaPlane(w, h, buffer);
        return true;
    }
    delete[] buffer;
    return true;
}

// A ".jpng" is an 8-bit grey PNG (the alpha plane) followed at once by a JPEG (the colours).
bool Image::LoadJpng(const char* name)
{
    FreePixels();
    char path[300];
    FormatPath(path, name, ".jpng");
    platform::UniqueFile stream(platform::OpenFile(path, "rb"));
    if (!stream)
        return false;
    uint8_t* planeBytes = nullptr;
    int planeWidth = 0, planeHeight = 0;
    // Leaves the stream just after the PNG, which is where the JPEG decoder must start.
    if (!LoadPngPlane(stream.get(), path, &planeBytes, &planeWidth, &planeHeight))
        return false;
    // Held so that a damaged JPEG after the plane, a fatal check, leaves nothing behind.
    std::unique_ptr<uint8_t[]> plane(planeBytes);
    uint8_t* rgb = nullptr;
    int w = 0, h = 0, components = 0;
    const bool decoded = DecodeJpegStream(stream.get(), path, &rgb, &w, &h, &components);
    stream.reset();
    // The plane must cover the picture exactly; anything else is a broken file.
    if (!decoded || components != 3 || w != planeWidth || h != planeHeight) {
        delete[] rgb;
        return false;
    }
    RgbToImage(this, rgb, w, h, 3, true);
    delete[] rgb;
    // The plane is attached after RgbToImage, because filling the Image frees what it held.
    delete[] alpha;
    alpha = plane.release();
    // With no surface the picture is only a mask, and its size must still describe the plane.
    if (!surface) {
        width = w;
        height = h;
    }
    return true;
}
