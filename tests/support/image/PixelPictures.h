#pragma once

#include <cstdint>
#include <vector>

#include "image/Image.h"
#include "platform/Surface.h"

// Test pictures and a per-channel reference for the software drawing routines.
namespace testpix {

// The four display formats: 5-6-5, 5-5-5, 24-bit and 32-bit.
std::vector<platform::PixelFormat> AllFormats();
const char* FormatName(const platform::PixelFormat& format);

// A surface of random pixel values (the fourth byte of 32-bit pixels random too).
platform::Surface* RandomSurface(int width, int height, const platform::PixelFormat& format, uint32_t seed);
// A surface Image of random pixels; with alpha, a plane of runs of 0, of 255 and of values between.
Image* RandomImage(int width, int height, const platform::PixelFormat& format, uint32_t seed, bool withAlpha);
// An alpha-only Image of random values.
Image* RandomMask(int width, int height, uint32_t seed);

// Channel i (0 red, 1 green, 2 blue) of a raw pixel value, and the number of channel bits.
int Channel(const platform::PixelFormat& format, uint32_t pixel, int i);
int ChannelBits(const platform::PixelFormat& format, int i);
uint32_t MakePixel(const platform::PixelFormat& format, int red, int green, int blue);
// d + floor((s - d) * a / 256), written plainly.
int ReferenceBlend(int d, int s, int a);
// The reference blend of two raw pixels; the fourth byte of a 32-bit target kept.
uint32_t ReferenceBlendPixel(const platform::PixelFormat& format, uint32_t d, uint32_t s, int a);

// Byte-for-byte comparison of a w x h rectangle of two surfaces (colour bytes and padding byte).
bool SameArea(const platform::Surface& a, int ax, int ay, const platform::Surface& b, int bx, int by, int w, int h);
// A copy of a surface.
platform::Surface* CloneSurface(const platform::Surface& surface);

}  // namespace testpix
