#pragma once

#include "image/Image.h"

// Destination pixel (dx + i, dy + j) becomes the mean of the source block at (sx + 2i, sy + 2j)
// .. (sx + 2i + 1, sy + 2j + 1). With a source alpha plane the colours are weighted by alpha (a
// block with no alpha at all becomes black); when both have planes the planes are halved too.
// src and dst may be the same Image. The area is cut so that every block lies inside the source
// and every result inside the destination.
void HalveImage(int sx, int sy, const Image* src, int dx, int dy, Image* dst, int w, int h);

// The 2 x 2 mean of an 8-bit plane: dst(i, j) = sum of the block >> 2.
void HalvePlane(const uint8_t* src, int srcPitch, uint8_t* dst, int dstPitch, int w, int h);

// Makes out a new surface Image of (src width / n) x (src height / n), each pixel the truncated
// mean of an n x n block; rows and columns past the last whole block are unused. No alpha plane.
void ShrinkImage(Image* out, const Image* src, int n);
