#pragma once

#include <cstdint>

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// Blends the visible part of src drawn at (x, y) (cut to clip, or the target, and to the target
// anyway) at one opacity: target = d + floor((s - d) * opacity / 256). Opacity 0 draws nothing.
// When src's surface has a colour key, key pixels leave the target as it was.
void DrawImageTranslucent(platform::Surface* target, const Image* src, int x, int y, uint8_t opacity, const Rect* clip);

// Draws src at (x, y) only where the target's own alpha plane is at or below limit. A source
// with an alpha plane blends through it; one without copies every pixel that is not 0 (0 is
// transparent). A run-length source goes to BlitAlphaRle. The target's plane is only read.
void BlitAlpha(Image* target, const Image* src, int x, int y, uint8_t limit, const Rect* clip);
// The same for a run-length source: its opaque runs are copied where the target's alpha <= limit.
void BlitAlphaRle(Image* target, const Image* src, int x, int y, uint8_t limit, const Rect* clip);

// Copies the source pixels inside region (clipped in place to the source's size) to the target
// at (x, y), pure black written as the target's near-black (RGB 16, 16, 16), and makes black the
// target's colour key. With clearFirst the target rectangle under the source is first made black,
// so exactly the pixels outside the copied shape are transparent. Returns false without surfaces.
bool ShapeBlit(Image* target, int x, int y, const Image* src, SpanRegion* region, bool clearFirst);
