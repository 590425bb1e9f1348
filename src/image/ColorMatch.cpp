/*
 * Translates a red-low colour into a surface's own pixel value, then fills or sets the colour key
 * with it. Both operations go through MatchColor, so their result depends on the top-left pixel at
 * the time of the call.
 */
#include "image/ColorMatch.h"

#include <cstdlib>

#include "image/PixelCodec.h"

namespace {

bool Near(int a, int b)
{
    // Inclusive: 100 matches 108 but not 109.
    return std::abs(a - b) <= 8;
}

}  // namespace

uint32_t MatchColor(const platform::Surface* surface, uint32_t colour)
{
    if (!surface || surface->Width() <= 0 || surface->Height() <= 0)
        return kInvalidColor;
    const uint32_t topLeft = surface->GetPixel(0, 0);
    // Must precede the unpacking below, which would take this value for white.
    if (colour == kInvalidColor)
        return topLeft;
    const PixelLayout layout = LayoutOf(surface->Format());
    const PixelBgr present = ReadPixel(layout, surface->Row(0));
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    if (Near(present.red, red) && Near(present.green, green) && Near(present.blue, blue))
        return topLeft;
    return PixelValue(layout, PixelBgr{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)});
}

bool FillRectColor(platform::Surface* surface, uint32_t colour, const Rect* rect)
{
    if (!surface)
        return false;
    // Matched before filling, so the old top-left pixel decides, even when rect does not cover it.
    surface->Fill(rect, MatchColor(surface, colour));
    return true;
}

bool SetColorKeyRGB(platform::Surface* surface, uint32_t colour)
{
    if (!surface)
        return false;
    surface->SetColorKey(MatchColor(surface, colour));
    return true;
}
