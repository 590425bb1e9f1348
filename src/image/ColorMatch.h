#pragma once

#include <cstdint>

#include "platform/Rect.h"
#include "platform/Surface.h"

// Colours handed to drawing operations: red in the low byte, then green, then blue.
inline constexpr uint32_t MakeColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint32_t>(red | green << 8 | blue << 16);
}
constexpr uint32_t kBlack = 0;
// "No colour": MatchColor then answers with the top-left pixel's value.
constexpr uint32_t kInvalidColor = 0xFFFFFFFF;

// The surface's pixel value for a colour. A colour within 8 per channel of the top-left pixel
// gives that pixel's value (so keys match pictures that already hold the colour); other colours
// are packed by truncating each channel to the format's width. An empty surface gives kInvalidColor.
uint32_t MatchColor(const platform::Surface* surface, uint32_t colour);

// Fills rect (null: the whole surface) with the matched colour; false without a surface.
bool FillRectColor(platform::Surface* surface, uint32_t colour, const Rect* rect);

// Makes the matched colour the surface's source colour key; false without a surface.
bool SetColorKeyRGB(platform::Surface* surface, uint32_t colour);
