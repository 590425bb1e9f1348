/*
 * Checks alpha blending of a picture onto a surface in each pixel format, first on single pixels
 * with fixed results and then on random pictures against a per-pixel reference. The drawing
 * changes its target in place, so the tests keep a copy from before the call or draw the same
 * scene a second way and compare areas. Clipping, source rectangles that are too large, fully
 * transparent sources and unequal formats are covered too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "image/BlendRows.h"
#include "image/DrawImageAlpha.h"
#include "support/image/PixelPictures.h"

namespace {

using platform::PixelFormat;
using platform::Surface;

// Surfaces are given up through Release, so a unique_ptr needs this in place of its usual delete.
struct SurfaceDeleter {
    void operator()(Surface* s) const { s->Release(); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

// One pixel of src over one pixel of the target at one alpha.
uint32_t BlendOne(const PixelFormat& format, uint32_t target, uint32_t source, uint8_t alpha)
{
    // Target and source share one format, because a source in another format is not drawn at all.
    SurfacePtr dst(new Surface(1, 1, format));
    dst->SetPixel(0, 0, target);
    auto* plane = new uint8_t[1]{alpha};
    auto* pixels = new Surface(1, 1, format);
    pixels->SetPixel(0, 0, source);
    Image src(pixels, plane);
    DrawImageAlpha(dst.get(), 0, 0, &src, Rect{0, 0, 1, 1});
    return dst->GetPixel(0, 0);
}

TEST(DrawImageAlpha, BlendValuesInEveryFormat)
{
    struct Case {
        int alpha;
        int fiveBit;   // white over black, each 5-bit channel
        int sixBit;    // the 6-bit green of 5-6-5
        int eightBit;  // each byte of 24/32-bit pixels
    };
    // The values equal the full channel times alpha / 256, rounded down. At 128 a 5-bit channel
    // gives 31 * 128 / 256 = 15.5, so 15; at 255 it gives 30.88, so 30. White over black therefore
    // stays one step short of white even at the highest alpha.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {128, 15, 31, 127}, {255, 30, 62, 254}};
    for (const PixelFormat& format : testpix::AllFormats()) {
        // A channel of n bits is full at (1 << n) - 1, which is 31 for five bits and 63 for six.
        const uint32_t white = testpix::MakePixel(format, (1 << testpix::ChannelBits(format, 0)) - 1,
                                                  (1 << testpix::ChannelBits(format, 1)) - 1,
                                                  (1 << testpix::ChannelBits(format, 2)) - 1);
        for (const Case& c : cases) {
            const uint32_t out = BlendOne(format, 0, white, static_cast<uint8_t>(c.alpha));
            for (int i = 0; i < 3; ++i) {
                const int bits = testpix::ChannelBits(format, i);
                const int want = bits == 8 ? c.eightBit : bits == 6 ? c.sixBit : c.fiveBit;
                EXPECT_EQ(testpix::Channel(format, out, i), want)
                    << testpix::FormatName(format) << " alpha " << c.alpha << " channel " << i;
            }
        }
        // Darkening reaches the source exactly: black over white at 255.
        const uint32_t out = BlendOne(format, white, 0, 255);
        // For a 5-bit channel 31 - 31 * 255 / 256 leaves 0.12, which rounds down to 0, so this
        // direction has no missing step.
        EXPECT_EQ(testpix::Channel(format, out, 0), 0) << testpix::FormatName(format);
    }
}

TEST(DrawImageAlpha, EveryPixelFollowsTheReferenceAndThePaddingByteStays)
{
    // The narrower row kernels and the widest this processor has, each against the rule, over
    // rows long enough for every kernel's full steps and its tail.
    for (bool wide : {false, true}) {
        PinBlendRows(wide);
        for (const PixelFormat& format : testpix::AllFormats()) {
            SurfacePtr dst(testpix::RandomSurface(77, 23, format, 5));
            // The expected value depends on the old target pixel, which the draw overwrites, so
            // the copy must be made first.
            SurfacePtr before(testpix::CloneSurface(*dst));
            std::unique_ptr<Image> src(testpix::RandomImage(69, 19, format, 9, true));
            // The picture covers columns 3 to 71 and rows 2 to 20 of the 77 x 23 target. The
            // border left around it shows any write outside the rectangle.
            DrawImageAlpha(dst.get(), 3, 2, src.get(), Rect{0, 0, 69, 19});
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 77; ++x) {
                    const uint32_t old = before->GetPixel(x, y);
                    uint32_t want = old;
                    if (x >= 3 && x < 72 && y >= 2 && y < 21) {
                        // The alpha plane holds one byte per pixel in rows of exactly 69, the
                        // picture's width, with no padding between them.
                        const int a = src->alpha[(y - 2) * 69 + (x - 3)];
                        // At alpha 0 the whole old pixel value must remain, including bits that
                        // belong to no channel.
                        if (a != 0)
                            want = testpix::ReferenceBlendPixel(format, old, src->surface->GetPixel(x - 3, y - 2), a);
                    }
                    ASSERT_EQ(dst->GetPixel(x, y), want)
                        << testpix::FormatName(format) << " at " << x << "," << y << (wide ? " wide" : "");
                }
        }
    }
}

TEST(DrawImageAlpha, OpaqueStretchesStillBlendByTheRule)
{
    // Weight 255 is no copy: every channel of every pixel follows the rule, in long opaque rows.
    for (const PixelFormat& format : testpix::AllFormats()) {
        SurfacePtr dst(testpix::RandomSurface(67, 3, format, 21));
        SurfacePtr before(testpix::CloneSurface(*dst));
        std::unique_ptr<Image> src(testpix::RandomImage(67, 3, format, 22, true));
        // Replaces the random alpha, so that no transparent pixel interrupts a row.
        std::fill(src->alpha, src->alpha + 67 * 3, 255);
        DrawImageAlpha(dst.get(), 0, 0, src.get(), Rect{0, 0, 67, 3});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 67; ++x)
                ASSERT_EQ(dst->GetPixel(x, y), testpix::ReferenceBlendPixel(format, before->GetPixel(x, y),
                                                                            src->surface->GetPixel(x, y), 255))
                    << testpix::FormatName(format) << " at " << x << "," << y;
    }
}

TEST(DrawImageAlpha, ClippingAtEveryEdgeEqualsACropOfAnUnclippedDraw)
{
    // The 16 x 12 picture crosses each edge of the 40 x 30 target, then two opposite corners, and
    // at last lies wholly outside. At x = -7 its columns 7 to 15 remain visible.
    const int placements[][2] = {{-7, 4}, {30, 4}, {5, -6}, {5, 20}, {-7, -6}, {30, 20}, {-40, 0}, {0, 50}};
    for (const PixelFormat& format : testpix::AllFormats()) {
        std::unique_ptr<Image> src(testpix::RandomImage(16, 12, format, 3, true));
        for (const auto& at : placements) {
            SurfacePtr small(testpix::RandomSurface(40, 30, format, 11));
            // The same background inside a larger target with a 50-pixel margin.
            SurfacePtr large(new Surface(140, 130, format));
            large->Blit(50, 50, *small, Rect{0, 0, 40, 30}, false);
            DrawImageAlpha(small.get(), at[0], at[1], src.get(), Rect{0, 0, 16, 12});
            // The margin keeps even the farthest placements inside: x = -40 becomes 10, and y = 50
            // becomes 100 with the last row at 111, below the height of 130.
            DrawImageAlpha(large.get(), at[0] + 50, at[1] + 50, src.get(), Rect{0, 0, 16, 12});
            EXPECT_TRUE(testpix::SameArea(*small, 0, 0, *large, 50, 50, 40, 30))
                << testpix::FormatName(format) << " at " << at[0] << "," << at[1];
        }
    }
}

TEST(DrawImageAlpha, ASourceRectangleBeyondThePictureIsCutToIt)
{
    for (const PixelFormat& format : testpix::AllFormats()) {
        std::unique_ptr<Image> src(testpix::RandomImage(8, 8, format, 4, true));
        SurfacePtr dst(testpix::RandomSurface(30, 30, format, 6));
        SurfacePtr expected(testpix::CloneSurface(*dst));
        DrawImageAlpha(expected.get(), 10, 10, src.get(), Rect{0, 0, 8, 8});
        // Cutting the rectangle's left and top from -20 to 0 must not move the picture: its first
        // pixel still lands at 10,10.
        DrawImageAlpha(dst.get(), 10, 10, src.get(), Rect{-20, -20, 50, 50});
        EXPECT_TRUE(testpix::SameArea(*dst, 0, 0, *expected, 0, 0, 30, 30)) << testpix::FormatName(format);
    }
}

TEST(DrawImageAlpha, TransparentSourceOrMismatchedFormatLeavesTheTarget)
{
    SurfacePtr dst(testpix::RandomSurface(20, 10, PixelFormat::Rgb565(), 2));
    SurfacePtr before(testpix::CloneSurface(*dst));
    std::unique_ptr<Image> clear(testpix::RandomImage(20, 10, PixelFormat::Rgb565(), 8, true));
    std::fill(clear->alpha, clear->alpha + 200, 0);
    DrawImageAlpha(dst.get(), 0, 0, clear.get(), Rect{0, 0, 20, 10});
    // This source has visible alpha, so only the difference between its 32-bit format and the
    // 16-bit target keeps it from being drawn. The comparison below covers both draws.
    std::unique_ptr<Image> wide(testpix::RandomImage(20, 10, PixelFormat::Bgrx32(), 8, true));
    DrawImageAlpha(dst.get(), 0, 0, wide.get(), Rect{0, 0, 20, 10});
    EXPECT_TRUE(testpix::SameArea(*dst, 0, 0, *before, 0, 0, 20, 10));
}

}  // namespace
