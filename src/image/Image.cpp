/*
 * Manages what an Image owns and its place in the global ImageList. The attach and create methods
 * go through FreePixels first, so an Image never keeps pixels from an earlier use. After a display
 * change ConvertAllImages walks the list and has each Image re-encode its own pixels. The list has
 * no locking here, so construction, destruction and the walk must not overlap between threads.
 */
#include "image/Image.h"

#include <cstring>
#include <new>

#include "display/DisplayFormat.h"
#include "image/ColorMatch.h"

Image* ImageList = nullptr;

Image::Image()
{
    // The new Image becomes the head and its prev stays null, which is how the destructor
    // recognises the head.
    next = ImageList;
    if (next)
        next->prev = this;
    ImageList = this;
}

Image::Image(platform::Surface* newSurface, uint8_t* newAlpha) : Image()
{
    AttachSurface(newSurface, newAlpha);
}

Image::~Image()
{
    FreePixels();
    if (prev)
        prev->next = next;
    else
        ImageList = next;
    if (next)
        next->prev = prev;
}

void Image::FreePixels()
{
    if (surface)
        surface->Release();
    delete[] rleData;
    delete[] alpha;
    // Cleared so that a second call, such as the destructor's after an explicit one, frees nothing
    // twice.
    surface = nullptr;
    rleData = nullptr;
    rleSize = 0;
    alpha = nullptr;
    flags = 0;
}

void Image::AttachSurface(platform::Surface* newSurface, uint8_t* newAlpha)
{
    FreePixels();
    surface = newSurface;
    alpha = newAlpha;
    // A null surface gives size 0 x 0 and flags 0, even if a plane was passed.
    width = newSurface ? newSurface->Width() : 0;
    height = newSurface ? newSurface->Height() : 0;
    flags = newSurface ? kImageSurface : 0;
}

void Image::AttachAlphaPlane(int newWidth, int newHeight, uint8_t* newAlpha)
{
    FreePixels();
    width = newWidth;
    height = newHeight;
    // The flags stay 0 from FreePixels, which marks the picture as alpha-only.
    alpha = newAlpha;
}

void Image::AttachRleData(int newWidth, int newHeight, uint8_t* buffer, size_t size)
{
    FreePixels();
    width = newWidth;
    height = newHeight;
    rleData = buffer;
    rleSize = size;
    // The layout sits above the kind bits: layout value 3 gives 3 << 2 | 2 = 14, and RleLayout
    // gets back (14 >> 2) & 3 = 3.
    flags = static_cast<uint32_t>(LayoutOf(DisplayPixelFormat())) << 2 | kImageRle;
}

bool IsAcceptableImageSize(int64_t w, int64_t h)
{
    // The 64-bit product cannot overflow once both sides have passed. 32768 x 2048 is exactly 2^26
    // pixels and is accepted; 32768 x 2049 is not.
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

bool Image::CreateSurface(int newWidth, int newHeight)
{
    FreePixels();
    // Set before the check, so a refused request still leaves the requested size in the Image.
    width = newWidth;
    height = newHeight;
    if (!IsAcceptableImageSize(newWidth, newHeight))
        return false;
    try {
        surface = new platform::Surface(newWidth, newHeight, DisplayPixelFormat());
    } catch (const std::bad_alloc&) {
        return false;
    }
    flags = kImageSurface;
    return true;
}

bool Image::CreateWithAlpha(int newWidth, int newHeight)
{
    if (!CreateSurface(newWidth, newHeight))
        return false;
    alpha = new uint8_t[static_cast<size_t>(newWidth) * newHeight];
    return true;
}

void Image::AlphaToColorKey()
{
    if (!alpha || !surface)
        return;
    const uint32_t key = MatchColor(surface, kBlack);
    // Flipping the lowest blue bit keeps an opaque pixel off the key with no visible change.
    const uint32_t nudged = key ^ 1;
    // The fourth byte of a 32-bit pixel is no colour and must not hide a match with the key.
    const uint32_t colourBits = surface->Format().bitsPerPixel == 16 ? 0xFFFF : 0xFFFFFF;
    const uint8_t* a = alpha;
    for (int y = 0; y < surface->Height(); ++y) {
        for (int x = 0; x < surface->Width(); ++x, ++a) {
            // Alpha 127 becomes the key, 128 stays visible.
            if (*a < 128)
                surface->SetPixel(x, y, key);
            else if ((surface->GetPixel(x, y) & colourBits) == (key & colourBits))
                surface->SetPixel(x, y, nudged);
        }
    }
    // The key value is kept as computed: asking again would read the changed top-left pixel.
    surface->SetColorKey(key);
    delete[] alpha;
    alpha = nullptr;
}

void Image::ConvertToDisplayFormat()
{
    if (IsRle()) {
        ConvertRleData();
        return;
    }
    if (!surface)
        return;
    const platform::PixelFormat& display = DisplayPixelFormat();
    const PixelLayout from = LayoutOf(surface->Format());
    const PixelLayout to = LayoutOf(display);
    if (from == to)
        return;
    platform::Surface* converted;
    try {
        // The old surface is released only after the new one is filled, so a failed allocation
        // loses nothing.
        converted = new platform::Surface(surface->Width(), surface->Height(), display);
    } catch (const std::bad_alloc&) {
        return;  // the Image stays usable in its old format
    }
    const int fromBytes = BytesPerPixel(from);
    const int toBytes = BytesPerPixel(to);
    for (int y = 0; y < surface->Height(); ++y) {
        const uint8_t* s = surface->Row(y);
        uint8_t* d = converted->Row(y);
        for (int x = 0; x < surface->Width(); ++x, s += fromBytes, d += toBytes)
            WritePixel(to, d, ReadPixel(from, s));
    }
    // The key takes the same conversion as the pixels; otherwise key pixels would no longer equal
    // it and would show.
    if (surface->HasColorKey())
        converted->SetColorKey(ConvertPixelValue(surface->ColorKey(), from, to));
    surface->Release();
    surface = converted;
}

void ConvertAllImages()
{
    for (Image* image = ImageList; image; image = image->next)
        image->ConvertToDisplayFormat();
}

bool CopyImage(Image* dst, const Image* src)
{
    if (!dst->surface || !src->surface || dst->width != src->width || dst->height != src->height)
        return false;
    // The last argument is the one DrawImage fills from HasColorKey(); false copies key pixels as
    // well.
    dst->surface->Blit(0, 0, *src->surface, Rect{0, 0, dst->width, dst->height}, false);
    if (dst->alpha && src->alpha)
        std::memcpy(dst->alpha, src->alpha, static_cast<size_t>(dst->width) * dst->height);
    return true;
}
