/*
 * Pins the exact results of the blend, tint, greyscale, brighten and region-copy routines, so that
 * a channel off by one counts as a failure. The first tests use pictures of one to three pixels
 * and literal expected values, which ExpectChannels picks by channel width. The later ones run
 * pictures made from fixed seeds and compare them with an untouched copy of the target, with the
 * source or with a reference blend.
 */
#include <gtest/gtest.h>

#include <memory>

#include "draw/ColorTools.h"
#include "draw/RegionBlits.h"
#include "draw/TranslucentBlits.h"
#include "image/ColorMatch.h"
#include "support/image/PixelPictures.h"

namespace {

using platform::PixelFormat;
using platform::Surface;
using testpix::Channel;
using testpix::ChannelBits;

// Surfaces are given up through Release, so the default deleter of unique_ptr, which calls delete,
// doesn't fit.
struct SurfaceDeleter {
    void operator()(Surface* s) const { s->Release(); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

uint32_t White(const PixelFormat& f)
{
    // Each channel gets its largest value, (1 << bits) - 1: 31, 63 and 31 for 5-6-5, and 255 for 8
    // bits.
    return testpix::MakePixel(f, (1 << ChannelBits(f, 0)) - 1, (1 << ChannelBits(f, 1)) - 1, (1 << ChannelBits(f, 2)) - 1);
}

// One channel's expected value by its width: 5, 6 or 8 bits.
struct ByWidth {
    int five;
    int six;
    int eight;
    // Widths other than 6 and 8 fall through to the 5-bit value.
    int For(int bits) const { return bits == 8 ? eight : bits == 6 ? six : five; }
};

void ExpectChannels(const PixelFormat& f, uint32_t pixel, const ByWidth& want, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Channel(f, pixel, i), want.For(ChannelBits(f, i)))
            << what << " " << testpix::FormatName(f) << " channel " << i;
}

TEST(PixelValues, BlendsAndTintsGiveTheGameValuesInEveryFormat)
{
    for (const PixelFormat& f : testpix::AllFormats()) {
        // Translucent white over black.
        struct { int opacity; ByWidth want; } translucent[] = {{128, {15, 31, 127}}, {255, {30, 62, 254}}, {1, {0, 0, 0}}};
        // The wanted values are white times opacity / 256, rounded down: at 128, 31 gives 15, 63
        // gives 31 and 255 gives 127. Opacity 255 therefore stops one short of white (30, 62,
        // 254), and opacity 1 leaves nothing.
        for (const auto& c : translucent) {
            SurfacePtr dst(new Surface(1, 1, f));
            Image src(new Surface(1, 1, f));
            src.surface->SetPixel(0, 0, White(f));
            DrawImageTranslucent(dst.get(), &src, 0, 0, static_cast<uint8_t>(c.opacity), nullptr);
            ExpectChannels(f, dst->GetPixel(0, 0), c.want, "translucent");
        }

        // A black shadow through a mask: 128 halves rounding down, 0 changes nothing.
        {
            Image target(new Surface(2, 1, f));
            target.surface->SetPixel(0, 0, White(f));
            target.surface->SetPixel(1, 0, White(f));
            Image mask;
            // The mask image is given only an alpha plane, one byte per pixel. The pixel under 0
            // is compared whole below, so even a rounding loss of one would show.
            mask.AttachAlphaPlane(2, 1, new uint8_t[2]{128, 0});
            SpanRegion region;
            region.SetRect(0, 0, 2, 1);
            TintRegionByMask(&target, &mask, kBlack, region);
            ExpectChannels(f, target.surface->GetPixel(0, 0), {15, 31, 127}, "shadow");
            EXPECT_EQ(target.surface->GetPixel(1, 0), White(f));
        }

        // TintRect: amount 0 changes nothing; 255 toward black from white, toward white from black.
        {
            SurfacePtr s(new Surface(3, 1, f));
            s->SetPixel(0, 0, White(f));
            s->SetPixel(1, 0, 0);
            s->SetPixel(2, 0, White(f));
            // Right and bottom edges are exclusive, so each of the three calls covers a single
            // pixel.
            TintRect(s.get(), 0, 0, 1, 1, MakeColor(0, 0, 0), 255);
            TintRect(s.get(), 1, 0, 2, 1, MakeColor(255, 255, 255), 255);
            TintRect(s.get(), 2, 0, 3, 1, MakeColor(0, 0, 0), 0);
            ExpectChannels(f, s->GetPixel(0, 0), {0, 0, 0}, "tint to black");
            // Green at 6 bits comes out as 60, twice the 5-bit 30, and not as the 62 that the
            // translucent blend gives at 255.
            ExpectChannels(f, s->GetPixel(1, 0), {30, 60, 254}, "tint to white");
            EXPECT_EQ(s->GetPixel(2, 0), White(f));
        }

        // Greyscale of white.
        {
            SurfacePtr s(new Surface(1, 1, f));
            s->SetPixel(0, 0, White(f));
            GreyscaleRect(s.get(), 0, 0, 1, 1);
            ExpectChannels(f, s->GetPixel(0, 0), {30, 60, 254}, "grey");
        }
    }
}

TEST(PixelValues, TintRectTowardWhiteOn565ClearsGreensLowBit)
{
    SurfacePtr s(new Surface(1, 1, PixelFormat::Rgb565()));
    s->SetPixel(0, 0, 0);
    // Amount 128 takes red and blue halfway to 31, rounded down to 15. Green ends at 30, an even
    // number, where plain halving of 63 would give 31.
    TintRect(s.get(), 0, 0, 1, 1, MakeColor(255, 255, 255), 128);
    const uint32_t p = s->GetPixel(0, 0);
    EXPECT_EQ(p >> 11, 15u);
    EXPECT_EQ((p >> 5) & 63, 30u);
    EXPECT_EQ(p & 31, 15u);
}

TEST(PixelValues, BrightenTables)
{
    const PixelFormat f32 = PixelFormat::Bgrx32();
    struct { float factor; int in; int out; } bytes[] = {
        {1.0f, 64, 64}, {1.0f, 200, 200}, {1.0f, 10, 64}, {1.25f, 100, 125}, {1.25f, 200, 250}, {1.25f, 255, 255}, {1.25f, 0, 80}};
    // Input below 64 is treated as 64, then multiplied by the factor and capped at 255: at 1.25, 0
    // gives 64 * 1.25 = 80, 100 gives 125, and 255 would give 318 and so stays 255. The 0xAB in
    // the fourth byte must come through unchanged.
    for (const auto& c : bytes) {
        SurfacePtr s(new Surface(1, 1, f32));
        s->SetPixel(0, 0, testpix::MakePixel(f32, c.in, c.in, c.in) | 0xAB000000u);
        SpanRegion region;
        region.SetRect(0, 0, 1, 1);
        BrightenRegion(s.get(), c.factor, region);
        EXPECT_EQ(s->GetPixel(0, 0), testpix::MakePixel(f32, c.out, c.out, c.out) | 0xAB000000u)
            << c.factor << " " << c.in;
    }
    // Entries are looked up by channel value, so 64 of them serve both the 5-bit maximum of 31 and
    // the 6-bit maximum of 63.
    uint8_t table[64];
    // The tables come out lower than the byte results above: at factor 1.0 the top entry falls one
    // short (31 to 30, 63 to 62), and at 1.25 entry 20 gives 24, not 25. Entry 0 shows that dark
    // values are lifted here too, and entry 31 at 1.25 shows the cap.
    BuildBrightenTable(table, 31, 1.0f);
    EXPECT_EQ(table[31], 30);
    EXPECT_EQ(table[0], 6);
    BuildBrightenTable(table, 63, 1.0f);
    EXPECT_EQ(table[63], 62);
    EXPECT_EQ(table[0], 14);
    BuildBrightenTable(table, 31, 1.25f);
    EXPECT_EQ(table[0], 8);
    EXPECT_EQ(table[10], 12);
    EXPECT_EQ(table[20], 24);
    EXPECT_EQ(table[31], 31);

    SurfacePtr s(new Surface(1, 1, PixelFormat::Rgb565()));
    s->SetPixel(0, 0, 0xFFFF);
    SpanRegion region;
    region.SetRect(0, 0, 1, 1);
    BrightenRegion(s.get(), 1.0f, region);
    EXPECT_EQ(s->GetPixel(0, 0), static_cast<uint32_t>(30 << 11 | 62 << 5 | 30));

    // 5-5-5 keeps its unused top bit, as every other blend does.
    SurfacePtr s555(new Surface(1, 1, PixelFormat::Rgb555()));
    s555->SetPixel(0, 0, 0xFFFF);
    BrightenRegion(s555.get(), 1.0f, region);
    // The three channels go from 31 to 30 as in the 5-bit table, and 0x8000 is the top bit that
    // 0xFFFF set on the way in.
    EXPECT_EQ(s555->GetPixel(0, 0), static_cast<uint32_t>(0x8000 | 30 << 10 | 30 << 5 | 30));
}

TEST(PixelValues, TheFourthByteOfThirtyTwoBitPixelsIsNeverWritten)
{
    const PixelFormat f = PixelFormat::Bgrx32();
    SurfacePtr background(testpix::RandomSurface(24, 16, f, 77));
    std::unique_ptr<Image> src(testpix::RandomImage(24, 16, f, 78, true));
    std::unique_ptr<Image> mask(testpix::RandomMask(24, 16, 79));
    SpanRegion region;
    region.SetRect(0, 0, 24, 16);
    // Compares with the untouched background, not with the step before, while the target goes on
    // collecting changes. The first message to fail thus names the group of calls that changed the
    // byte.
    auto fourthBytesKept = [&](const Surface& s) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                if ((s.GetPixel(x, y) >> 24) != (background->GetPixel(x, y) >> 24))
                    return false;
        return true;
    };
    // The trailing () zeroes the alpha plane, which needs one byte for each of the 24 x 16 pixels.
    Image target(testpix::CloneSurface(*background), new uint8_t[24 * 16]());
    DrawImageTranslucent(target.surface, src.get(), 0, 0, 100, nullptr);
    EXPECT_TRUE(fourthBytesKept(*target.surface)) << "translucent";
    BlendImageThroughRegion(&target, 0, 0, src.get(), region, 77, nullptr);
    EXPECT_TRUE(fourthBytesKept(*target.surface)) << "region blend";
    TintRegionByMask(&target, mask.get(), MakeColor(10, 200, 30), region);
    TintByMask(&target, mask.get(), MakeColor(1, 2, 3), 0, 0, nullptr);
    EXPECT_TRUE(fourthBytesKept(*target.surface)) << "tints";
    BrightenRegion(target.surface, 1.3f, region);
    TintRect(target.surface, 0, 0, 24, 16, MakeColor(9, 9, 9), 99);
    GreyscaleRect(target.surface, 0, 0, 24, 16);
    EXPECT_TRUE(fourthBytesKept(*target.surface)) << "brighten, tint, grey";
    BlitAlpha(&target, src.get(), 0, 0, 255, nullptr);
    EXPECT_TRUE(fourthBytesKept(*target.surface)) << "blit alpha";
}

}  // namespace

namespace {

TEST(RegionBlits, OpacityTwoFiftyFiveCopiesWithPlanesAndLessBlendsWithout)
{
    const PixelFormat f = PixelFormat::Rgb565();
    std::unique_ptr<Image> src(testpix::RandomImage(6, 4, f, 31, true));
    SpanRegion region;
    region.SetRect(1, 1, 5, 3);
    for (int opacity : {255, 254}) {
        Image target(testpix::RandomSurface(10, 8, f, 32), new uint8_t[80]());
        SurfacePtr before(testpix::CloneSurface(*target.surface));
        BlendImageThroughRegion(&target, 2, 3, src.get(), region, static_cast<uint8_t>(opacity), nullptr);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // The region is in source coordinates and moves with the picture: the offset (2,
                // 3) takes its pixel (1, 1) to (3, 4) on the target, hence the subtraction before
                // asking Contains.
                const bool inside = region.Contains(x - 2, y - 3);
                uint32_t want = before->GetPixel(x, y);
                uint8_t wantAlpha = 0;
                if (inside && opacity == 255) {
                    want = src->surface->GetPixel(x - 2, y - 3);
                    // The source plane has rows of 6 bytes and the target plane rows of 10. At
                    // opacity 254 this branch is skipped, and the target's plane must stay 0 even
                    // where colour was blended.
                    wantAlpha = src->alpha[(y - 3) * 6 + (x - 2)];
                } else if (inside) {
                    want = testpix::ReferenceBlendPixel(f, want, src->surface->GetPixel(x - 2, y - 3), opacity);
                }
                ASSERT_EQ(target.surface->GetPixel(x, y), want) << opacity << " at " << x << "," << y;
                ASSERT_EQ(target.alpha[y * 10 + x], wantAlpha) << opacity << " at " << x << "," << y;
            }
    }
    // Without a plane on the target, only colour moves.
    Image bare(testpix::RandomSurface(10, 8, f, 33));
    CopyImageThroughRegion(&bare, 0, 0, src.get(), region, nullptr);
    EXPECT_EQ(bare.surface->GetPixel(1, 1), src->surface->GetPixel(1, 1));
    EXPECT_EQ(bare.alpha, nullptr);
}

TEST(RegionBlits, CopyRegionOfWholeRowsMatchesPixelByPixel)
{
    // Whole rows are copied in one piece where both pictures' rows follow one another without
    // padding (8 pixels of 16 bits); padded rows (5 pixels), a source of other rows and a shape
    // with a hole must still copy exactly the region's pixels, planes included.
    struct Case {
        int targetWidth, sourceWidth, dx, dy;
        bool hole;
    };
    // With dy = -2, target rows 1 to 5 read source rows 3 to 7. With dx = 2, target columns 0 and
    // 1 would need source columns -2 and -1, so they must keep their old pixels.
    const Case cases[] = {
        {8, 8, 0, 0, false}, {8, 8, 0, 1, false}, {8, 8, 0, -2, true}, {5, 5, 0, 1, false},
        {8, 16, 0, 0, false}, {8, 8, 2, 0, false},
    };
    const PixelFormat f = PixelFormat::Rgb565();
    for (const Case& c : cases) {
        std::unique_ptr<Image> src(testpix::RandomImage(c.sourceWidth, 9, f, 41, true));
        Image target(testpix::RandomSurface(c.targetWidth, 7, f, 42), new uint8_t[c.targetWidth * 7]());
        SurfacePtr before(testpix::CloneSurface(*target.surface));
        SpanRegion region;
        // Rows 0 and 6 stay outside the region, so a whole-row copy that starts too early or runs
        // too long shows at either end.
        region.SetRect(0, 1, c.targetWidth, 6);
        if (c.hole)
            region.ClipRow(3, 0, 2);
        CopyRegion(&target, c.dx, c.dy, src.get(), region);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < c.targetWidth; ++x) {
                const int sx = x - c.dx, sy = y - c.dy;
                // Here the region is in target coordinates, unlike in the blend test above, so
                // Contains gets x and y as they are and only the source position is shifted.
                const bool copied = region.Contains(x, y) && sx >= 0 && sy >= 0 && sx < c.sourceWidth && sy < 9;
                ASSERT_EQ(target.surface->GetPixel(x, y), copied ? src->surface->GetPixel(sx, sy) : before->GetPixel(x, y))
                    << c.targetWidth << "/" << c.sourceWidth << " moved " << c.dx << "," << c.dy << " at " << x << "," << y;
                ASSERT_EQ(target.alpha[y * c.targetWidth + x], copied ? src->alpha[sy * c.sourceWidth + sx] : 0)
                    << c.targetWidth << "/" << c.sourceWidth << " at " << x << "," << y;
            }
    }
}

}  // namespace
