#pragma once

#include "platform/Surface.h"

// Every pixel of the buffer becomes a 3 x 3 block of the target starting at (x, y): the centre
// keeps the colour, the eight others get every channel halved, a pixel-grid look. Both surfaces
// have one pixel format. On 16-bit targets each row lands 2 - trunc(3 * fraction) pixels further
// left (fraction in [0, 1): the sub-pixel part of the buffer's scroll position), so text scrolled
// in whole buffer pixels moves in single screen pixels. Clipped to the target; the fourth byte of
// a 32-bit pixel is never written.
void Magnify3x(platform::Surface* target, const platform::Surface& buffer, int x, int y, float fraction);
