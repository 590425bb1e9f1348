#pragma once

#include <cstdint>

#include "platform/Surface.h"

// The four pixel encodings of surfaces and run-length buffers, for the readers and writers that
// convert between them. The values are the format bits of a run-length Image's flags
// (flags = encoding << 2 | 2).
enum class PixelEncoding { k555 = 0, k565 = 1, k24 = 2, k32 = 3 };

// One colour as the readers give it: each channel moved to the top of its byte, low bits zero
// for the 16-bit layouts.
struct PixelBgr {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
};

PixelEncoding EncodingOf(const platform::PixelFormat& format);
platform::PixelFormat FormatOf(PixelEncoding layout);
int BytesPerPixel(PixelEncoding layout);

PixelBgr ReadPixel(PixelEncoding layout, const uint8_t* pixel);
// Packs a colour; 16-bit layouts keep the top bits of each channel, a 32-bit pixel's fourth byte is 0.
void WritePixel(PixelEncoding layout, uint8_t* pixel, PixelBgr colour);

// A raw pixel value (as Surface::GetPixel gives it) through the reader and writer of two layouts.
uint32_t ConvertPixelValue(uint32_t value, PixelEncoding from, PixelEncoding to);
