#pragma once

#include <cstddef>
#include <cstdint>

#include "image/PixelCodec.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// Image flags: what the pixel store is.
constexpr uint32_t kImageSurface = 1;  // surface holds the pixels
constexpr uint32_t kImageRle = 2;      // rleData holds run-length pixels; bits 2-3 give their layout

// The one picture type: a surface in the display's pixel format or a run-length buffer, and
// optionally an 8-bit alpha plane (width x height bytes, rows top to bottom, 0 transparent).
// Flags 0 with an alpha plane is an alpha-only picture, used as a mask. Every Image is linked
// into ImageList from construction to destruction so that a display change can convert them all.
// An Image owns its surface reference, its run-length buffer and its alpha plane; it is never copied.
class Image {
public:
    Image();
    // Takes over a surface reference and an optional alpha plane (new[]-allocated).
    explicit Image(platform::Surface* surface, uint8_t* alpha = nullptr);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool HasPixels() const { return surface || rleData; }
    bool IsRle() const { return (flags & kImageRle) != 0; }
    PixelLayout RleLayout() const { return static_cast<PixelLayout>((flags >> 2) & 3); }

    // Releases the surface or run-length buffer and the alpha plane; width and height stay.
    void FreePixels();
    // Each Attach and Create first frees what the Image held.
    void AttachSurface(platform::Surface* newSurface, uint8_t* newAlpha);
    void AttachAlphaPlane(int newWidth, int newHeight, uint8_t* newAlpha);
    // The buffer (new[]-allocated, size bytes) must already be in the display's pixel layout.
    void AttachRleData(int newWidth, int newHeight, uint8_t* buffer, size_t size);
    // A surface in the display's pixel format; false (and no pixels) when it cannot be made.
    bool CreateSurface(int newWidth, int newHeight);
    // CreateSurface plus an uninitialised alpha plane.
    bool CreateWithAlpha(int newWidth, int newHeight);

    // Loads a picture by name from the image folder, trying ".rle", ".png", ".jpg", ".tga", ".jpng"
    // and ".bmp" in this order; the first file that gives colour pixels or an alpha plane wins.
    bool Load(const char* name);
    // Load, or the fatal check "Cannot load bitmap - %s".
    bool LoadChecked(const char* name);
    // LoadChecked of the name inside the language folder (pictures that hold text).
    bool LoadLocalized(const char* name);
    // The single steps of the chain; name is without folder and extension.
    bool LoadPngNamed(const char* name);
    bool LoadJpg(const char* name);
    bool LoadTga(const char* name);
    bool LoadJpng(const char* name);
    bool LoadBmp(const char* name);
    // A run-length picture from a path (not a name). The parameter block goes to the caller as a
    // new[] buffer when block is given (null when the file has none) and its size to blockSize.
    // A file whose runs do not check out is rejected like a missing one.
    bool LoadRle(const char* path, uint8_t** block, uint32_t* blockSize);
    // Re-encodes a run-length buffer in the display's pixel layout.
    void ConvertRleData();

    // Turns the alpha plane into a black colour key: pixels below half opacity become the key,
    // opaque pixels that happen to equal the key are nudged off it so they stay visible.
    void AlphaToColorKey();
    // Re-encodes the pixels in the display's current format (after a display change).
    void ConvertToDisplayFormat();

    uint32_t flags = 0;
    int width = 0;
    int height = 0;
    platform::Surface* surface = nullptr;
    uint8_t* rleData = nullptr;
    size_t rleSize = 0;
    uint8_t* alpha = nullptr;
    Image* prev = nullptr;
    Image* next = nullptr;
};

// Newest Image first.
extern Image* ImageList;

// After a display change: every Image in the display's new pixel format.
void ConvertAllImages();

// Copies the whole of src onto dst (and src's alpha plane when both have one). The two must be
// surface Images of the same size; false otherwise.
bool CopyImage(Image* dst, const Image* src);

// Largest picture side and pixel count a surface is made for; bigger requests fail cleanly.
constexpr int kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = int64_t{1} << 26;
bool IsAcceptableImageSize(int64_t width, int64_t height);
