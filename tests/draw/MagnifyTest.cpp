// Magnify3x: each buffer pixel becomes a 3 x 3 block, the centre kept and the rest halved; on
// 16-bit targets the rows land 2 - trunc(3 * fraction) pixels further left; the fourth byte of a
// 32-bit pixel is never written; nothing lands outside the target.

#include <gtest/gtest.h>

#include "draw/Magnify.h"

namespace {

TEST(MagnifyTest, BlocksKeepTheirCentreAndHalveTheGrid)
{
    struct Case {
        platform::PixelFormat format;
        float fraction;
        uint32_t colour;
        uint32_t half;
        int shift;
    } cases[] = {
        {platform::PixelFormat::Rgb565(), 0.0f, 0xFFFF, 0x7BEF, 2},
        {platform::PixelFormat::Rgb565(), 0.5f, 0xFFFF, 0x7BEF, 1},
        {platform::PixelFormat::Rgb565(), 0.9f, 0xF800, 0x7800, 0},
        {platform::PixelFormat::Bgrx32(), 0.5f, 0xFFFFFF, 0x7F7F7F, 0},
        {platform::PixelFormat::Bgr24(), 0.5f, 0x808080, 0x404040, 0},
    };
    for (const Case& c : cases) {
        auto* bufferSurface = new platform::Surface(2, 1, c.format);
        auto* targetSurface = new platform::Surface(20, 6, c.format);
        platform::Surface& buffer = *bufferSurface;
        platform::Surface& target = *targetSurface;
        buffer.SetPixel(0, 0, c.colour);
        buffer.SetPixel(1, 0, c.colour);
        target.Fill(nullptr, c.format.bitsPerPixel == 32 ? 0xAB000000 : 0);
        Magnify3x(&target, buffer, 10, 1, c.fraction);
        const int left = 10 - c.shift;
        const uint32_t key = c.format.bitsPerPixel == 32 ? 0xAB000000 : 0;
        EXPECT_EQ(target.GetPixel(left + 1, 2), c.colour | key) << c.format.bitsPerPixel << " " << c.fraction;
        EXPECT_EQ(target.GetPixel(left + 4, 2), c.colour | key);
        for (int y = 1; y <= 3; ++y)
            EXPECT_EQ(target.GetPixel(left, y), c.half | key) << y;
        EXPECT_EQ(target.GetPixel(left + 5, 3), c.half | key);
        EXPECT_EQ(target.GetPixel(left - 1, 2), key);
        EXPECT_EQ(target.GetPixel(left + 6, 2), key);
        EXPECT_EQ(target.GetPixel(left + 1, 4), key);
        bufferSurface->Release();
        targetSurface->Release();
    }
}

TEST(MagnifyTest, BlocksOutsideTheTargetAreCut)
{
    auto* bufferSurface = new platform::Surface(4, 3, platform::PixelFormat::Rgb565());
    auto* targetSurface = new platform::Surface(8, 5, platform::PixelFormat::Rgb565());
    platform::Surface& buffer = *bufferSurface;
    platform::Surface& target = *targetSurface;
    buffer.Fill(nullptr, 0xFFFF);
    target.Fill(nullptr, 0);
    Magnify3x(&target, buffer, 0, -1, 0.0f);  // two columns off the left, rows off the top and bottom
    EXPECT_EQ(target.GetPixel(0, 3), 0x7BEFu);
    Magnify3x(&target, buffer, 6, 0, 0.9f);
    EXPECT_EQ(target.GetPixel(7, 1), 0xFFFFu);
    bufferSurface->Release();
    targetSurface->Release();
}

}  // namespace
