#pragma once

#include <cstdint>

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// Pixels moved through the shape of a span region. Every routine cuts the region once per call
// to the target's, the source's and the mask's bounds (and to the clip it is given), so no
// routine reads or writes outside a picture whatever region or clip the caller passes. Colour
// pixels move only between surfaces of one pixel size. Flat colours are COLORREF values.

// Source pixels inside region (source coordinates) land moved by (x, y), clipped to clip (target
// coordinates; null: the whole target). Alpha planes too when both Images have one.
void CopyImageThroughRegion(Image* target, int x, int y, const Image* src, const SpanRegion& region, const Rect* clip);

// For every pixel p of region (target coordinates): target(p) = src(p - (dx, dy)); alpha planes
// too when both Images have one. Target and source are different pictures.
void CopyRegion(Image* target, int dx, int dy, const Image* src, const SpanRegion& region);

// Inside region: target = blend(target, colour, mask alpha at the same position).
void TintRegionByMask(Image* target, const Image* mask, uint32_t colour, const SpanRegion& region);

// Every channel of every region pixel through a brighten table for factor; dark channels are
// first lifted to a quarter of the range.
void BrightenRegion(platform::Surface* surface, float factor, const SpanRegion& region);

// The mask's alpha plane placed at (x, y), clipped, blends the flat colour into the target.
void TintByMask(Image* target, const Image* mask, uint32_t colour, int x, int y, const Rect* clip);

// Like CopyImageThroughRegion but target = blend(target, source, opacity); 0 does nothing and 255
// is exactly CopyImageThroughRegion (alpha planes included). Other opacities leave the planes.
void BlendImageThroughRegion(Image* target, int x, int y, const Image* src, const SpanRegion& region, uint8_t opacity,
                             const Rect* clip);

// The brighten table of one channel whose mask has b low one-bits (m = 2^b - 1 entries + 1):
// t[c] = min(m, (round(m * factor) * max(c, m / 4)) >> b).
void BuildBrightenTable(uint8_t* table, int mask, float factor);
