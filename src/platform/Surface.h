#pragma once

#include <cstdint>
#include <memory>

#include "platform/Rect.h"

namespace platform {

// How a surface stores one pixel. 16-bit surfaces are 5-6-5 exactly when the green mask is 0x07E0.
struct PixelFormat {
    int bitsPerPixel = 16;
    uint32_t redMask = 0xF800;
    uint32_t greenMask = 0x07E0;
    uint32_t blueMask = 0x001F;

    int BytesPerPixel() const { return bitsPerPixel / 8; }
    bool Is565() const { return bitsPerPixel == 16 && greenMask == 0x07E0; }
    bool operator==(const PixelFormat&) const = default;

    static PixelFormat Rgb565() { return {16, 0xF800, 0x07E0, 0x001F}; }
    static PixelFormat Rgb555() { return {16, 0x7C00, 0x03E0, 0x001F}; }
    static PixelFormat Bgr24() { return {24, 0xFF0000, 0x00FF00, 0x0000FF}; }
    static PixelFormat Bgrx32() { return {32, 0xFF0000, 0x00FF00, 0x0000FF}; }
    // 16, 24 or 32 bits; 15 gives 5-5-5.
    static PixelFormat FromBits(int bits);
};

// A picture in memory in one pixel format, reference counted like the display surfaces it stands for.
// Pixels are always addressable: rows are Pitch() bytes apart, the pitch a multiple of 16.
class Surface {
public:
    Surface(int width, int height, const PixelFormat& format);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The creator holds the first reference; Release deletes the surface when the last one goes.
    void AddRef() { ++refs_; }
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    const PixelFormat& Format() const { return format_; }
    uint8_t* Pixels() { return pixels_.get(); }
    const uint8_t* Pixels() const { return pixels_.get(); }
    uint8_t* Row(int y) { return pixels_.get() + static_cast<size_t>(y) * pitch_; }
    const uint8_t* Row(int y) const { return pixels_.get() + static_cast<size_t>(y) * pitch_; }

    // Source colour key for blits: pixels equal to the key are not copied.
    void SetColorKey(uint32_t value) { hasKey_ = true; key_ = value; }
    void ClearColorKey() { hasKey_ = false; }
    bool HasColorKey() const { return hasKey_; }
    uint32_t ColorKey() const { return key_; }

    // Reads or writes one pixel value (bits below the format's width); for tests and rare single pixels.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t value);

    // Fills rect (null: the whole surface), clipped to the surface, with a raw pixel value.
    void Fill(const Rect* rect, uint32_t value);

    // Copies srcRect of src (same pixel format) so that its top-left corner lands at (x, y);
    // clipped to both surfaces. With useKey, pixels equal to src's colour key are skipped.
    void Blit(int x, int y, const Surface& src, const Rect& srcRect, bool useKey);

    // Exchanges the pixel stores of two surfaces of equal size and format: a page flip.
    void SwapPixels(Surface& other);

private:
    ~Surface() = default;

    int width_;
    int height_;
    int pitch_;
    PixelFormat format_;
    std::unique_ptr<uint8_t[]> pixels_;
    bool hasKey_ = false;
    uint32_t key_ = 0;
    int refs_ = 1;
};

}  // namespace platform
