#pragma once

#include <cstdint>

#include "image/PixelLayout.h"

// One colour as the readers give it: each channel moved to the top of its byte, low bits zero
// for the 16-bit layouts.
struct PixelBgr {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
};

int BytesPerPixel(PixelLayout layout);

PixelBgr ReadPixel(PixelLayout layout, const uint8_t* pixel);
// Packs a colour; 16-bit layouts keep the top bits of each channel, a 32-bit pixel's fourth byte is 0.
void WritePixel(PixelLayout layout, uint8_t* pixel, PixelBgr colour);

// The raw pixel value (as Surface::GetPixel gives it) of a colour packed in a layout.
uint32_t PixelValue(PixelLayout layout, PixelBgr colour);
// A raw pixel value through the reader and writer of two layouts.
uint32_t ConvertPixelValue(uint32_t value, PixelLayout from, PixelLayout to);
