#pragma once

#include "image/Image.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// Draws image with its top-left corner at (x, y) onto target, clipped to clip (null: the whole
// target; a clip is also kept inside the target). A colour-keyed surface skips its key pixels;
// a run-length Image copies only its opaque runs. Images without colour pixels draw nothing.
void DrawImage(platform::Surface* target, const Image* image, int x, int y, const Rect* clip);

// The part of an Image drawn at (x, y) that survives the clip: the destination rectangle and the
// source rectangle that lands in it (each edge cut inward moves the same source edge). False
// when nothing is visible.
bool ClipImageRect(const platform::Surface* target, int width, int height, int x, int y, const Rect* clip, Rect* source,
                   Rect* destination);
