#pragma once

#include <cstdint>

#include "platform/Surface.h"

// Serpentine error diffusion of one byte channel to 8 - drop bits (drop 1..7), in place. The
// bytes of row r are first + r * rowStride + k * step; the error runs on across rows.
void DitherChannel(uint8_t* first, int step, int rowStride, int count, int rows, int drop);
// Dithers the red, green and blue bytes (offsets 2, 1, 0) of a 3-byte-per-pixel buffer.
void DitherRgb24(int width, int height, uint8_t* rgb, int bits1, int bits2, int bits3);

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
