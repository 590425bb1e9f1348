#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/DrawImage.h"
#include "image/Image.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// Where a clipped-draw case puts the picture, and the clip it draws through (when it has one).
struct DrawPlacement {
    int x, y;
    bool hasClip;
    Rect clip;
};

// Draws image at each placement into a width x height target filled with background, and the
// same unclipped on a canvas with margin pixels all round: inside the clip (and the target) the
// target must show the canvas's pixels, everywhere else the background.
inline void ExpectClippedDrawsMatchUnclipped(const Image& image, const platform::PixelFormat& format, int width,
                                             int height, int margin, uint32_t background,
                                             const std::vector<DrawPlacement>& placements)
{
    for (const DrawPlacement& c : placements) {
        platform::Surface* target = new platform::Surface(width, height, format);
        platform::Surface* canvas = new platform::Surface(width + 2 * margin, height + 2 * margin, format);
        target->Fill(nullptr, background);
        canvas->Fill(nullptr, background);
        DrawImage(target, &image, c.x, c.y, c.hasClip ? &c.clip : nullptr);
        DrawImage(canvas, &image, c.x + margin, c.y + margin, nullptr);
        const Rect whole{0, 0, width, height};
        const Rect limit = c.hasClip ? IntersectRects(c.clip, whole) : whole;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t expected = limit.Contains(x, y) ? canvas->GetPixel(x + margin, y + margin) : background;
                ASSERT_EQ(target->GetPixel(x, y), expected) << "draw at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
        }
        target->Release();
        canvas->Release();
    }
}
