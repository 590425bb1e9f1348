#pragma once

#include <cstdint>

#include "platform/Surface.h"

// A solid line of a pen width in pixels between two points given in pixel corners: every pixel
// whose centre lies within half the width of the segment takes the flat COLORREF colour, cut to
// the surface's format; the ends are round. Clipped to the surface.
void DrawThickLine(platform::Surface* surface, int x0, int y0, int x1, int y1, int width, uint32_t colorRef);
