#pragma once

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Surface.h"

// Draws src turned by angle (radians; growing angles turn counter-clockwise on screen) and scaled
// by scale about its point (sx, sy), which lands on (dx, dy) of dst. Every target pixel maps back
// to a texel in 16.16 fixed point (no filtering). Only pixels inside clip (when given) and inside
// the target are written. With useKey, texels equal to the source's colour key are skipped.
// Alpha planes are rotated alongside when both Images have one. A scale below 0.001, or an angle
// or scale that is not a finite number, draws nothing.
void RotateBlit(int dx, int dy, double angle, double scale, int sx, int sy, const Image* src, Image* dst,
                const SpanRegion* clip, bool useKey);

// A picture kept at twice its shown size, rotated each frame into a square work image and halved
// with alpha weighting for a smooth edge.
class RotatedImage {
public:
    RotatedImage() = default;
    RotatedImage(const RotatedImage&) = delete;
    RotatedImage& operator=(const RotatedImage&) = delete;

    // src (not owned) should have an alpha plane; the work images are made here, once.
    void SetSource(const Image* src);
    // Draws the rotated source centred at (x, y); clip is in work-image coordinates.
    void Draw(platform::Surface* target, int x, int y, double angle, double scale, const SpanRegion* clip);

    const Image* source = nullptr;
    Image work;
    Image half;
};

// The side of the square that holds a w x h picture at any angle: trunc(sqrt(w^2 + h^2)) + 1.
int RotationSide(int w, int h);

// out becomes src rotated by angle and halved: a square of side RotationSide / 2 with alpha.
void MakeRotatedImage(Image* out, const Image* src, double angle);
