#pragma once

#include "image/Image.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// Blends the source rectangle of src (in src's coordinates), placed at (x + left, y + top), onto
// target through src's alpha plane: target = d + floor((s - d) * a / 256) per channel, alpha 0
// leaving the target as it was. The rectangle is cut to the picture and to the target first, so
// nothing outside either is touched. Needs a surface and an alpha plane in the target's format.
void DrawImageAlpha(platform::Surface* target, int x, int y, const Image* src, const Rect& source);
