#pragma once

// Tint and greyscale of surface rectangles and the 16-bit channel layout. Dithering of decoded
// pictures is image/Dither.h.

#include <cstdint>

#include "platform/Surface.h"

// Shift (zero bits below the mask) and width (one bits) of each channel of a 16-bit format.
struct ChannelLayout {
    int shift[3];      // red, green, blue
    int width[3];
    uint16_t mask[3];  // each mask moved down by its shift
};
ChannelLayout GetChannelLayout(const platform::PixelFormat& format);
// The three shifts, green's raised by one when it is 6 bits wide, so that every channel reads as
// its top 5 bits.
void GetChannelShifts(const platform::PixelFormat& format, int* red, int* green, int* blue);

// Pulls the rectangle (cut to the surface) toward a COLORREF colour:
// c = c + ((t - c) * amount >> 8) per channel; 16-bit channels work on their top 5 bits.
void TintRect(platform::Surface* surface, int left, int top, int right, int bottom, uint32_t colour, uint8_t amount);
// Turns the rectangle (cut to the surface) grey: g = (r + g + b) * 85 >> 8.
void GreyscaleRect(platform::Surface* surface, int left, int top, int right, int bottom);
