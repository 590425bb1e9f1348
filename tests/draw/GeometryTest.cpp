/*
 * Compares the blitting, rotation, block texture and scaling routines pixel by pixel with slow
 * references or hand-computed values. Clipping is tested by drawing once into a small target and
 * once into a roomy one, then comparing the shared area. Rotation and block texture have reference
 * functions that repeat the fixed-point arithmetic one pixel at a time, so their order of rounding
 * has to match the routines exactly. Pictures are random but seeded, which makes a failure
 * repeatable. Some cases have no expectation of their own and count on a sanitizer build to notice
 * a stray read or write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <cstring>
#include <random>

#include "display/DisplayFormat.h"
#include "draw/BlockTexture.h"
#include "draw/ImageScaling.h"
#include "draw/RegionBlits.h"
#include "draw/Rotation.h"
#include "draw/TranslucentBlits.h"
#include "image/DrawImage.h"
#include "image/ColorMatch.h"
#include "image/Polygon.h"
#include "support/image/PixelPictures.h"

namespace {

using platform::PixelFormat;
using platform::Surface;

// A draw at (x, y) into a target whose top-left corner lies at (ox, oy) of the picture plane.
using Draw = std::function<void(Image* target, int x, int y)>;

// Draws once into a small target at positions crossing every edge, and once into a large target
// with a margin around the same background: the small one must equal the crop of the large one.
void ExpectClippingEqualsCrop(const PixelFormat& f, const Draw& draw, const char* what)
{
    // With a 16 x 12 source the first four places cross the left, right, top and bottom edges in
    // turn, for example 30 + 16 = 46 against a width of 40. The next two cross a corner, and the
    // last two miss the small target altogether.
    const int placements[][2] = {{-7, 4}, {30, 4}, {5, -6}, {5, 20}, {-7, -6}, {30, 20}, {-60, 0}, {0, 70}};
    for (const auto& at : placements) {
        Image small(testpix::RandomSurface(40, 30, f, 11), new uint8_t[40 * 30]);
        // The margin of 50 keeps the edge-crossing draws whole in the large target. The two far
        // placements do run past its border, but that happens outside the compared 40 x 30 area.
        Image large(new Surface(140, 130, f), new uint8_t[140 * 130]());
        large.surface->Blit(50, 50, *small.surface, Rect{0, 0, 40, 30}, false);
        // Both targets get the same alpha because some routines choose or weigh pixels by the
        // target's alpha. The sum reaches 39 x 7 + 29 = 302 and wraps to 46 in a byte, which does
        // no harm since both sides store the same value.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                small.alpha[y * 40 + x] = large.alpha[(y + 50) * 140 + x + 50] = static_cast<uint8_t>(x * 7 + y);
        draw(&small, at[0], at[1]);
        // The same shift as the background, so both draws meet the same pixels underneath.
        draw(&large, at[0] + 50, at[1] + 50);
        EXPECT_TRUE(testpix::SameArea(*small.surface, 0, 0, *large.surface, 50, 50, 40, 30))
            << what << " " << testpix::FormatName(f) << " at " << at[0] << "," << at[1];
    }
}

TEST(Clipping, EveryRoutineCutAtEveryEdgeEqualsACropOfAnUnclippedDraw)
{
    for (const PixelFormat& f : testpix::AllFormats()) {
        std::unique_ptr<Image> src(testpix::RandomImage(16, 12, f, 3, true));
        std::unique_ptr<Image> plain(testpix::RandomImage(16, 12, f, 4, false));
        std::unique_ptr<Image> mask(testpix::RandomMask(16, 12, 5));
        SpanRegion shape;
        // Radius 6 around (8, 6) stays within the 16 x 12 source, so differences come from the
        // target's edges and not from the region leaving the source.
        shape.SetCircle(8, 6, 6);
        ExpectClippingEqualsCrop(f, [&](Image* t, int x, int y) {
            DrawImageTranslucent(t->surface, src.get(), x, y, 140, nullptr);
        }, "translucent");
        ExpectClippingEqualsCrop(f, [&](Image* t, int x, int y) {
            CopyImageThroughRegion(t, x, y, src.get(), shape, nullptr);
        }, "copy through region");
        ExpectClippingEqualsCrop(f, [&](Image* t, int x, int y) {
            BlendImageThroughRegion(t, x, y, src.get(), shape, 90, nullptr);
        }, "blend through region");
        ExpectClippingEqualsCrop(f, [&](Image* t, int x, int y) {
            TintByMask(t, mask.get(), 0x00C08040, x, y, nullptr);
        }, "tint by mask");
        ExpectClippingEqualsCrop(f, [&](Image* t, int x, int y) { BlitAlpha(t, src.get(), x, y, 120, nullptr); },
                                 "blit alpha");
        // Run again with the other kind of source and a higher limit, so that more target pixels
        // pass the alpha test.
        ExpectClippingEqualsCrop(f, [&](Image* t, int x, int y) { BlitAlpha(t, plain.get(), x, y, 200, nullptr); },
                                 "blit alpha plain");
    }
}

TEST(Clipping, RegionsReachingPastEveryPictureTouchNothingOutside)
{
    // A region far larger than both pictures, offsets well outside: nothing may be read or
    // written out of bounds (the sanitizer build checks), and the inside is still drawn.
    for (const PixelFormat& f : testpix::AllFormats()) {
        std::unique_ptr<Image> src(testpix::RandomImage(10, 10, f, 1, true));
        // The alpha starts at zero, 12 x 12 = 144 bytes.
        Image target(testpix::RandomSurface(12, 12, f, 2), new uint8_t[144]());
        SpanRegion huge;
        huge.SetRect(-100, -100, 100, 100);
        // At -50 and 50 the 10 x 10 source misses the 12 x 12 target, at -5 and 5 it overlaps in
        // part, and at 0 it lies fully inside.
        for (int d : {-50, -5, 0, 5, 50}) {
            CopyImageThroughRegion(&target, d, d, src.get(), huge, nullptr);
            CopyRegion(&target, d, -d, src.get(), huge);
            BlendImageThroughRegion(&target, d, 0, src.get(), huge, 50, nullptr);
            TintRegionByMask(&target, src.get(), 0xFFFFFF, huge);
            BrightenRegion(target.surface, 1.5f, huge);
            RotateBlit(d, d, 0.3, 3.0, 0, 0, src.get(), &target, &huge, false);
            HalveImage(d, d, src.get(), -d, 0, &target, 40, 40);
        }
        // A clip rectangle larger than the target must still be cut to the surface; trusting it
        // alone would write outside.
        Rect none{-1000, -1000, 1000, 1000};
        DrawImageTranslucent(target.surface, src.get(), 3, 3, 10, &none);
        SpanRegion shape;
        // The region reaches from -20 to 40 while the source is 10 wide, so its box has to shrink
        // to 0 to 10.
        shape.SetRect(-20, -20, 40, 40);
        ShapeBlit(&target, 5, 5, src.get(), &shape, true);
        // The caller's region comes back cut to the source's size.
        Rect box;
        shape.BoundingBox(&box);
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.right, 10);
    }
}

// Per-pixel reference of the rotation: the same fixed-point formulas, without spans or trims.
void ReferenceRotate(int dx, int dy, double angle, double scale, int sx, int sy, const Surface& src, Surface* dst)
{
    // Takes off whole turns, since the tests pass angles up to 10 radians; fmod keeps the sign,
    // which cos and sin handle.
    const double a = std::fmod(angle, 2 * std::numbers::pi);
    // Dividing by the scale makes c and s map a target step back to a source step: at scale 2 and
    // angle 0, c is 0.5 and one target pixel moves half a texel.
    const double c = std::cos(-a) / scale;
    const double s = std::sin(-a) / scale;
    Polygon corners(4);
    const int us[4] = {0, src.Width(), src.Width(), 0};
    const int vs[4] = {0, 0, src.Height(), src.Height()};
    for (int i = 0; i < 4; ++i) {
        // Corners need the opposite direction, from source to target. Multiplying by scale twice
        // undoes the division and applies the scale: at scale 2 and angle 0, 4 x 0.5 = 2, so a
        // corner 20 texels from the pivot lands 40 pixels away.
        corners.x[i] = static_cast<int>(std::nearbyint(dx + scale * scale * (c * (us[i] - sx) - s * (vs[i] - sy))));
        corners.y[i] = static_cast<int>(std::nearbyint(dy + scale * scale * (s * (us[i] - sx) + c * (vs[i] - sy))));
    }
    corners.count = 4;
    auto area = ScanConvertPolygon(corners);
    // The steps per target pixel in 16.16 fixed point, rounded once. Their rounding error grows
    // along a span, so the reference has to use the same integers and not recompute each pixel
    // from doubles.
    const auto du = static_cast<int32_t>(std::lrint(c * 65536.0));
    const auto dv = static_cast<int32_t>(std::lrint(-s * 65536.0));
    for (int y = 0; y < dst->Height(); ++y)
        for (int x = 0; x < dst->Width(); ++x) {
            if (!area->Contains(x, y))
                continue;
            // The span's start texel, then whole steps to this pixel.
            int x0 = x;
            // Walks back to the left end of the span, which may lie left of the target. Starting
            // at the target's edge instead would give another rounding and now and then another
            // texel.
            while (area->Contains(x0 - 1, y))
                --x0;
            int32_t u = static_cast<int32_t>(std::lrint(((x0 - dx) * c + (y - dy) * s + sx) * 65536.0));
            int32_t v = static_cast<int32_t>(std::lrint(((dx - x0) * s + (y - dy) * c + sy) * 65536.0));
            u += (x - x0) * du;
            v += (x - x0) * dv;
            // The shift rounds down, so a position just left of the picture, such as -32768 for
            // half a texel, becomes column -1 and is rejected by the test below; division would
            // give column 0.
            const int col = u >> 16;
            const int row = v >> 16;
            if (col >= 0 && col < src.Width() && row >= 0 && row < src.Height())
                dst->SetPixel(x, y, src.GetPixel(col, row));
        }
}

// The fixed seed gives the same angles and scales on each run with the same library, and the
// failure message names them.
TEST(Rotation, MatchesAPerPixelReferenceOverRandomAnglesAndScales)
{
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> angle(-10.0, 10.0);
    std::uniform_real_distribution<double> scale(0.3, 3.0);
    for (const PixelFormat& f : {PixelFormat::Rgb565(), PixelFormat::Bgr24(), PixelFormat::Bgrx32()}) {
        std::unique_ptr<Image> src(testpix::RandomImage(23, 17, f, 6, false));
        for (int round = 0; round < 25; ++round) {
            const double a = angle(rng);
            const double k = scale(rng);
            Image dst(testpix::RandomSurface(64, 56, f, 7));
            // The surface is given back through Release, so the pointer needs this deleter in
            // place of delete.
            std::unique_ptr<Surface, void (*)(Surface*)> expected(testpix::CloneSurface(*dst.surface),
                                                                  [](Surface* s) { s->Release(); });
            // The pivot (11, 8) is the middle of the 23 x 17 source and lands near the middle of
            // the target. At scales near 3 the picture is up to 69 pixels wide and runs over the
            // 64-pixel target, so clipping is covered too.
            RotateBlit(30, 26, a, k, 11, 8, src.get(), &dst, nullptr, false);
            // At this point expected is still the untouched background, so equality would mean
            // that the routine drew nothing. The check has to come before ReferenceRotate changes
            // the copy.
            ASSERT_FALSE(testpix::SameArea(*dst.surface, 0, 0, *expected, 0, 0, 64, 56)) << "nothing drawn";
            ReferenceRotate(30, 26, a, k, 11, 8, *src->surface, expected.get());
            ASSERT_TRUE(testpix::SameArea(*dst.surface, 0, 0, *expected, 0, 0, 64, 56))
                << testpix::FormatName(f) << " angle " << a << " scale " << k;
        }
    }
}

TEST(Rotation, IdentityQuarterTurnScaleAndKey)
{
    const PixelFormat f = PixelFormat::Rgb565();
    std::unique_ptr<Image> src(testpix::RandomImage(20, 20, f, 8, false));
    Image dst(new Surface(60, 60, f));
    RotateBlit(0, 0, 0.0, 1.0, 0, 0, src.get(), &dst, nullptr, false);
    EXPECT_TRUE(testpix::SameArea(*dst.surface, 0, 0, *src->surface, 0, 0, 20, 20));

    dst.surface->Fill(nullptr, 0);
    RotateBlit(30, 30, std::numbers::pi / 2, 1.0, 5, 5, src.get(), &dst, nullptr, false);
    // Ten to the right of the pivot lands ten above it.
    EXPECT_EQ(dst.surface->GetPixel(30, 20), src->surface->GetPixel(15, 5));

    dst.surface->Fill(nullptr, 0);
    RotateBlit(0, 0, 0.0, 2.0, 0, 0, src.get(), &dst, nullptr, false);
    // Target (6, 7) maps back to (3, 3.5) and (7, 6) to (3.5, 3); both round down to texel (3, 3).
    EXPECT_EQ(dst.surface->GetPixel(6, 7), src->surface->GetPixel(3, 3));
    EXPECT_EQ(dst.surface->GetPixel(7, 6), src->surface->GetPixel(3, 3));

    dst.surface->Fill(nullptr, 0x1234);
    // Twenty pixels shrink to 20 x 0.0005 = 0.01 of a pixel, and the background must survive.
    RotateBlit(0, 0, 0.0, 0.0005, 0, 0, src.get(), &dst, nullptr, false);
    EXPECT_EQ(dst.surface->GetPixel(0, 0), 0x1234u);

    // A black key leaves the target under black texels.
    src->surface->SetPixel(2, 2, 0);
    src->surface->SetColorKey(0);
    // The keyed draw comes first, while the target still holds 0x1234 at (2, 2). After the unkeyed
    // draw below has written 0 there, the key could no longer be told apart from a copy.
    RotateBlit(0, 0, 0.0, 1.0, 0, 0, src.get(), &dst, nullptr, true);
    EXPECT_EQ(dst.surface->GetPixel(2, 2), 0x1234u);
    RotateBlit(0, 0, 0.0, 1.0, 0, 0, src.get(), &dst, nullptr, false);
    EXPECT_EQ(dst.surface->GetPixel(2, 2), 0u);

    // A clip that misses the picture draws nothing.
    dst.surface->Fill(nullptr, 0x1234);
    SpanRegion away;
    // Turned by 0.2, the 20 x 20 picture is about 24 pixels wide and cannot reach this square.
    away.SetRect(40, 40, 50, 50);
    RotateBlit(0, 0, 0.2, 1.0, 0, 0, src.get(), &dst, &away, false);
    EXPECT_EQ(dst.surface->GetPixel(5, 5), 0x1234u);
}

TEST(Rotation, NonFiniteTurnsAndHugeScalesStayBounded)
{
    const PixelFormat f = PixelFormat::Rgb565();
    std::unique_ptr<Image> src(testpix::RandomImage(20, 20, f, 9, false));
    Image dst(new Surface(60, 40, f));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // ReferenceRotate is no help with these values: converting a NaN or a number beyond int to int
    // is undefined. The expected picture is therefore simply the unchanged background.
    for (const auto& [angle, scale] : {std::pair{nan, 1.0}, {inf, 1.0}, {-inf, 1.0}, {0.5, nan}, {0.5, inf}}) {
        dst.surface->Fill(nullptr, 0x1234);
        RotateBlit(30, 20, angle, scale, 10, 10, src.get(), &dst, nullptr, false);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(dst.surface->GetPixel(x, y), 0x1234u) << angle << " " << scale;
    }
    // So large that the corners lie far beyond any int: the pivot's texel covers the target.
    for (double scale : {1.0e9, 1.0e300}) {
        dst.surface->Fill(nullptr, 0x1234);
        // By the reference formula, 60 pixels from the pivot move the source position by 60 x
        // 65536 / 1e9, about 0.004 fixed-point units. That rounds away, so each pixel reads texel
        // (10, 10) and none slips to 9.
        RotateBlit(30, 20, 0.3, scale, 10, 10, src.get(), &dst, nullptr, false);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(dst.surface->GetPixel(x, y), src->surface->GetPixel(10, 10)) << scale;
    }
}

TEST(Rotation, RotatedImageSizes)
{
    SetDisplayPixelFormat(PixelFormat::Rgb565());
    std::unique_ptr<Image> src(testpix::RandomImage(100, 60, PixelFormat::Rgb565(), 9, true));
    RotatedImage rotated;
    rotated.SetSource(src.get());
    EXPECT_EQ(rotated.work.width, 117);
    // The diagonal of 100 x 60 is about 116.6, rounded up to 117 so that the picture fits at any
    // angle; half of that in whole numbers is 58.
    EXPECT_EQ(rotated.half.width, 58);
    Image out;
    MakeRotatedImage(&out, src.get(), 0.7);
    EXPECT_EQ(out.width, 58);
    ASSERT_NE(out.alpha, nullptr);
}

// Reference of the block texture: the fixed-point formulas for one pixel at a time.
uint32_t ReferenceTexel(const Surface& texture, double angle, int bx, int by, int c, int r)
{
    const double a = std::fmod(angle, 2 * std::numbers::pi);
    const double cs = std::cos(-a);
    const double sn = std::sin(-a);
    // These casts cut towards zero, where the rotation reference rounds with lrint. Exchanging the
    // two would change the last bit of a step and with it some texels.
    const auto du = static_cast<int32_t>(cs * 65536.0);
    const auto dv = static_cast<int32_t>(sn * -65536.0);
    // The offsets keep (256, 256) fixed as the centre of the turn. At angle 0 both are 0, so block
    // position and texture position agree.
    const auto u0 = static_cast<int32_t>((256 - 256 * sn - 256 * cs) * 65536.0);
    const auto v0 = static_cast<int32_t>((256 + 256 * sn - 256 * cs) * 65536.0);
    // The block's corner is computed from doubles, and only the steps within the 8 x 8 block are
    // added as integers, so rounding errors do not build up from block to block.
    const int32_t ub = u0 + static_cast<int32_t>((cs * bx + sn * by) * 65536.0);
    const int32_t vb = v0 + static_cast<int32_t>((cs * by - sn * bx) * 65536.0);
    // One pixel right moves by (du, dv) and one row down by (-dv, du), the same step turned a
    // quarter.
    const int32_t u = ub + c * du - r * dv;
    const int32_t v = vb + c * dv + r * du;
    // The mask wraps positions outside the texture around to the opposite side, so -1 reads column
    // 511.
    return texture.GetPixel((u >> 16) & 511, (v >> 16) & 511);
}

TEST(BlockTexture, MatchesAPerPixelReferenceOverRandomAngles)
{
    SpanRegion ring;
    ring.SetCircle(256, 256, 250);
    SpanRegion hole;
    hole.SetCircle(256, 256, 128);
    // The hole is cut out by intersecting with everything in the 512 x 512 square that lies
    // outside it.
    auto outside = hole.ComplementInRect(0, 0, 512, 512);
    ring.Intersect(*outside);
    BlockList blocks;
    blocks.Build(&ring, 512, 512);
    // Blocks of 8 x 8 divide 512 x 512 into 64 x 64 places, the most that the list may fill.
    EXPECT_LE(blocks.records.size(), 64u * 64u);
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> angle(-20.0, 20.0);
    for (const PixelFormat& f : {PixelFormat::Rgb565(), PixelFormat::Bgr24(), PixelFormat::Bgrx32()}) {
        std::unique_ptr<Image> texture(testpix::RandomImage(512, 512, f, 12, false));
        for (int round = 0; round < 4; ++round) {
            // The first round uses angle 0, which allows the direct comparison with the texture
            // further down.
            const double a = round == 0 ? 0.0 : angle(rng);
            // The texture's square ends at 16 + 512 = 528 and 80 + 512 = 592, inside 560 x 600, so
            // no block is cut and the reference needs no clipping.
            Image target(new Surface(560, 600, f));
            target.surface->Fill(nullptr, 0x5555);
            DrawRotatedTexture(16, 80, a, texture.get(), &target, blocks.records.data(),
                               static_cast<int>(blocks.records.size()));
            int drawn = 0;
            for (const BlockRecord& b : blocks.records)
                for (int r = 0; r < 8; ++r) {
                    // A partial block stores an offset and a length for each of its rows; a whole
                    // block covers all eight columns and its rows are not consulted.
                    const int c0 = b.partial ? b.rows[r].offset : 0;
                    const int c1 = b.partial ? c0 + b.rows[r].length : 8;
                    for (int c = c0; c < c1; ++c, ++drawn)
                        ASSERT_EQ(target.surface->GetPixel(16 + b.x + c, 80 + b.y + r),
                                  ReferenceTexel(*texture->surface, a, b.x, b.y, c, r))
                            << testpix::FormatName(f) << " angle " << a;
                }
            if (a == 0.0) {  // angle 0 copies the texture unchanged
                // Row 11 lies 245 above the centre, between the radii 128 and 250 and so inside
                // the ring.
                EXPECT_EQ(target.surface->GetPixel(16 + 256, 80 + 10 + 1), texture->surface->GetPixel(256, 11));
            }
            EXPECT_EQ(target.surface->GetPixel(16 + 256, 80 + 256), 0x5555u);  // the hole stays
            // The ring's area is about 3.14 x (250² - 128²), or 144,900 pixels. The bound fails
            // the test if Build returns so few blocks that the loop above proves little.
            EXPECT_GT(drawn, 100000);
        }
    }
}

TEST(BlockTexture, PartialRowsOrderAndBadTextures)
{
    SpanRegion region;
    region.ResizeEmpty(0, 8, 2);
    const int s = 3;
    const int e = 6;
    // One span in row 2 from 3 up to but not including 6, which gives offset 3 and length 3. The
    // 16 x 8 area holds two blocks, but the second is empty and gets no record.
    region.SetRow(2, 1, &s, &e);
    BlockList list;
    list.Build(&region, 16, 8);
    ASSERT_EQ(list.records.size(), 1u);
    const BlockRecord& b = list.records[0];
    EXPECT_EQ(b.partial, 1);
    EXPECT_EQ(b.rows[2].offset, 3);
    EXPECT_EQ(b.rows[2].length, 3);
    EXPECT_EQ(b.rows[0].length, 0);

    // Only those three pixels change; a texture that is not 512 x 512 draws nothing.
    std::unique_ptr<Image> texture(testpix::RandomImage(512, 512, PixelFormat::Rgb565(), 3, false));
    Image target(new Surface(16, 8, PixelFormat::Rgb565()));
    target.surface->Fill(nullptr, 7);
    DrawRotatedTexture(0, 0, 0.0, texture.get(), &target, list.records.data(), 1);
    EXPECT_EQ(target.surface->GetPixel(2, 2), 7u);
    EXPECT_EQ(target.surface->GetPixel(3, 2), texture->surface->GetPixel(3, 2));
    EXPECT_EQ(target.surface->GetPixel(5, 2), texture->surface->GetPixel(5, 2));
    EXPECT_EQ(target.surface->GetPixel(6, 2), 7u);
    std::unique_ptr<Image> small(testpix::RandomImage(256, 256, PixelFormat::Rgb565(), 3, false));
    target.surface->Fill(nullptr, 7);
    DrawRotatedTexture(0, 0, 0.0, small.get(), &target, list.records.data(), 1);
    EXPECT_EQ(target.surface->GetPixel(3, 2), 7u);
    // Blocks placed off the target are cut, not written outside it.
    DrawRotatedTexture(-5, -2, 1.0, texture.get(), &target, list.records.data(), 1);
    // Here the three pixels fall on row 9, wholly below the target. In the call before, they fall
    // on x -2 to 0 in row 0, so one of them is still drawn.
    DrawRotatedTexture(14, 7, 1.0, texture.get(), &target, list.records.data(), 1);

    // The records are given with the larger x first, so a sort by position would show.
    BlockRecord two[2] = {{8, 0, 0, {}}, {0, 0, 0, {}}};
    OrderBlocks(two, 2, 0, 16, 0, 8, true);
    EXPECT_EQ(two[0].x, 8);  // one or two records keep their order
}

TEST(Scaling, HalvingAndShrinking)
{
    const PixelFormat f = PixelFormat::Bgrx32();
    Image src(new Surface(2, 2, f), new uint8_t[4]{255, 255, 255, 255});
    const int reds[4] = {10, 11, 12, 13};
    for (int i = 0; i < 4; ++i)
        src.surface->SetPixel(i % 2, i / 2, testpix::MakePixel(f, reds[i], 0, 0));
    Image dst(new Surface(1, 1, f), new uint8_t[1]);
    HalveImage(0, 0, &src, 0, 0, &dst, 1, 1);
    // The mean of 10, 11, 12 and 13 is 11.5 and is cut to 11, not rounded up.
    EXPECT_EQ(testpix::Channel(f, dst.surface->GetPixel(0, 0), 0), 11);

    // Alpha weighting: only the first pixel counts; its alpha is a quarter.
    src.alpha[0] = 255;
    src.alpha[1] = src.alpha[2] = src.alpha[3] = 0;
    HalveImage(0, 0, &src, 0, 0, &dst, 1, 1);
    EXPECT_EQ(testpix::Channel(f, dst.surface->GetPixel(0, 0), 0), 10);
    // The alpha is the plain mean, 255 / 4 = 63, while the colour is weighted by alpha and stays
    // 10 instead of falling towards 2.
    EXPECT_EQ(dst.alpha[0], 63);
    src.alpha[0] = 0;
    // With all weights zero there is nothing to divide by, so colour and alpha both have to come
    // out as 0.
    HalveImage(0, 0, &src, 0, 0, &dst, 1, 1);
    EXPECT_EQ(dst.surface->GetPixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(dst.alpha[0], 0);

    // 5-6-5 averages green over six bits.
    const PixelFormat g = PixelFormat::Rgb565();
    Image green(new Surface(2, 2, g));
    const int greens[4] = {63, 62, 61, 60};
    for (int i = 0; i < 4; ++i)
        green.surface->SetPixel(i % 2, i / 2, testpix::MakePixel(g, 31, greens[i], i));
    Image greenHalf(new Surface(1, 1, g));
    HalveImage(0, 0, &green, 0, 0, &greenHalf, 1, 1);
    // Green is 246 / 4 = 61 and blue 6 / 4 = 1, both cut. Averaging green in five bits would lose
    // the odd value 61.
    EXPECT_EQ(greenHalf.surface->GetPixel(0, 0), testpix::MakePixel(g, 31, 61, 1));

    SetDisplayPixelFormat(g);
    std::unique_ptr<Image> screen(testpix::RandomImage(800, 600, g, 5, false));
    Image thumb;
    ShrinkImage(&thumb, screen.get(), 7);
    ASSERT_NE(thumb.surface, nullptr);
    // Whole blocks only: 800 / 7 gives 114 and 600 / 7 gives 85. The last two columns and five
    // rows of the screen are left out.
    EXPECT_EQ(thumb.surface->Width(), 114);
    EXPECT_EQ(thumb.surface->Height(), 85);
    // The bottom-right thumbnail pixel is the mean of its own 7 x 7 block only.
    int sum = 0;
    for (int y = 84 * 7; y < 85 * 7; ++y)
        for (int x = 113 * 7; x < 114 * 7; ++x)
            sum += testpix::Channel(g, screen->surface->GetPixel(x, y), 1);
    EXPECT_EQ(testpix::Channel(g, thumb.surface->GetPixel(113, 84), 1), sum / 49);
}

TEST(Translucent, KeyedSixteenBitBlitsOverOddOffsetsAndWidths)
{
    for (const PixelFormat& f : {PixelFormat::Rgb565(), PixelFormat::Rgb555()}) {
        for (int width : {1, 2, 3, 7, 8, 13}) {
            // The widest case ends at 3 + 13 = 16, inside the 20 columns, so this test is about
            // odd starts and widths and not about clipping.
            for (int x : {0, 1, 3}) {
                std::unique_ptr<Image> src(testpix::RandomImage(width, 3, f, static_cast<uint32_t>(width + x), false));
                // Taking the key from the picture itself makes sure that at least one pixel is
                // transparent in each case.
                const uint32_t key = src->surface->GetPixel(0, 0);
                // Key pixels in pairs, alone and next to blended pixels.
                src->surface->SetPixel(width - 1, 1, key);
                src->surface->SetPixel(width / 2, 2, key);
                src->surface->SetColorKey(key);
                Image dst(testpix::RandomSurface(20, 5, f, 3));
                std::unique_ptr<Surface, void (*)(Surface*)> before(testpix::CloneSurface(*dst.surface),
                                                                    [](Surface* s) { s->Release(); });
                DrawImageTranslucent(dst.surface, src.get(), x, 1, 200, nullptr);
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 20; ++col) {
                        // Starts from the old pixel: key pixels and everything outside rows 1 to 3
                        // and the source's columns must stay exactly as they were.
                        uint32_t want = before->GetPixel(col, row);
                        if (row >= 1 && row < 4 && col >= x && col < x + width) {
                            const uint32_t s = src->surface->GetPixel(col - x, row - 1);
                            if (s != key)
                                want = testpix::ReferenceBlendPixel(f, want, s, 200);
                        }
                        ASSERT_EQ(dst.surface->GetPixel(col, row), want)
                            << testpix::FormatName(f) << " width " << width << " x " << x << " at " << col << "," << row;
                    }
            }
        }
    }
}

TEST(Translucent, BlitAlphaLimitsAndShapeBlit)
{
    const PixelFormat f = PixelFormat::Rgb565();
    // The number passed to BlitAlpha is a limit on the target's alpha, and it is inclusive: limit
    // 0 still writes the pixel with alpha 0 but not the one with 10, and limit 255 writes even
    // alpha 255.
    Image target(new Surface(4, 1, f), new uint8_t[4]{0, 10, 200, 255});
    Image src(new Surface(4, 1, f));
    for (int i = 0; i < 4; ++i)
        src.surface->SetPixel(i, 0, 0x1111u * (i + 1));
    target.surface->Fill(nullptr, 0x7777);
    BlitAlpha(&target, &src, 0, 0, 0, nullptr);
    EXPECT_EQ(target.surface->GetPixel(0, 0), 0x1111u);
    EXPECT_EQ(target.surface->GetPixel(1, 0), 0x7777u);
    BlitAlpha(&target, &src, 0, 0, 255, nullptr);
    EXPECT_EQ(target.surface->GetPixel(3, 0), 0x4444u);
    // A source pixel 0 is transparent.
    src.surface->SetPixel(2, 0, 0);
    target.surface->Fill(nullptr, 0x7777);
    BlitAlpha(&target, &src, 0, 0, 255, nullptr);
    EXPECT_EQ(target.surface->GetPixel(2, 0), 0x7777u);
    // Places at the edges of int draw nothing and overflow nothing.
    for (int x : {INT32_MAX, INT32_MAX - 2, INT32_MIN}) {
        BlitAlpha(&target, &src, x, 0, 255, nullptr);
        BlitAlpha(&target, &src, 0, x, 255, nullptr);
        DrawImage(target.surface, &src, x, x, nullptr);
    }
    EXPECT_EQ(target.surface->GetPixel(2, 0), 0x7777u);

    // Shape: black inside becomes near-black, outside the shape black (the key).
    Image picture(new Surface(4, 4, f));
    picture.surface->Fill(nullptr, 0x1234);
    picture.surface->SetPixel(1, 1, 0);
    Image shape(new Surface(6, 6, f));
    shape.surface->Fill(nullptr, 0xFFFF);
    SpanRegion region;
    // The region is in the picture's coordinates, so with the picture placed at (1, 1) it covers
    // shape pixels 2 and 3 in both directions.
    region.SetRect(1, 1, 3, 3);
    EXPECT_TRUE(ShapeBlit(&shape, 1, 1, &picture, &region, true));
    // This is the picture's black pixel (1, 1). Left at 0 it would equal the colour key set below
    // and turn into a hole.
    EXPECT_EQ(shape.surface->GetPixel(2, 2), MatchColor(shape.surface, MakeColor(16, 16, 16)));
    EXPECT_EQ(shape.surface->GetPixel(3, 3), 0x1234u);
    // Picture pixel (0, 0) lies outside the region, so it becomes the key colour although the
    // picture has 0x1234 there.
    EXPECT_EQ(shape.surface->GetPixel(1, 1), 0u);
    EXPECT_EQ(shape.surface->GetPixel(5, 5), 0xFFFFu);  // outside the cleared rectangle
    EXPECT_TRUE(shape.surface->HasColorKey());
    EXPECT_EQ(shape.surface->ColorKey(), 0u);
}

TEST(Translucent, BlitAlphaRleCopiesOpaqueRunsUnderTheLimit)
{
    const PixelFormat f = PixelFormat::Rgb565();
    // Width 6: row 0 skip 1, run of 2, skip 3 (ends); row 1 skip 6 (empty).
    const uint16_t runs[] = {1, 2, 0x1111, 0x2222, 3, 6};
    auto* buffer = new uint8_t[sizeof(runs)];
    std::memcpy(buffer, runs, sizeof(runs));
    SetDisplayPixelFormat(f);
    Image src;
    src.AttachRleData(6, 2, buffer, sizeof(runs));
    Image target(new Surface(6, 2, f), new uint8_t[12]{0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    target.surface->Fill(nullptr, 0x7777);
    BlitAlpha(&target, &src, 0, 0, 100, nullptr);
    EXPECT_EQ(target.surface->GetPixel(0, 0), 0x7777u);
    EXPECT_EQ(target.surface->GetPixel(1, 0), 0x1111u);
    EXPECT_EQ(target.surface->GetPixel(2, 0), 0x7777u);  // alpha above the limit
    // Placed one left and one down: clipped on both edges.
    target.surface->Fill(nullptr, 0x7777);
    std::fill(target.alpha, target.alpha + 12, 0);
    // At x = -2 the run's pixels 1 and 2 land on -1 and 0, so only 0x2222 is visible. The source's
    // second row falls below the target. The alpha was cleared above, so the limit of 100 holds
    // nothing back here.
    BlitAlpha(&target, &src, -2, 1, 100, nullptr);
    EXPECT_EQ(target.surface->GetPixel(0, 1), 0x2222u);
    EXPECT_EQ(target.surface->GetPixel(1, 1), 0x7777u);
}

}  // namespace
