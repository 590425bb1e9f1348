/*
 * Writes a run-length picture to a file, loads it and checks what reaches a target surface, with
 * the source RGBA bytes as the reference. The file stores 5-5-5 colours; loading encodes them for
 * the current display format, and ConvertAllImages encodes them again after a change. So a test
 * either sets the format before Load or sets it afterwards and converts. Other cases cover
 * clipping, masked drawing, the opaque region and the refusal of malformed files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/Rle.h"
#include "imagewriters/ImageWriters.h"
#include "support/image/ClippedDraws.h"
#include "support/image/ImageTestFolder.h"

using platform::PixelFormat;
using platform::Surface;
namespace iw = imagewriters;

namespace {

// A 300 x 4 picture: row 0 transparent, row 1 one run to the right edge, row 2 a 280-pixel run
// from x = 5 then a gap, row 3 touching runs split by alpha; colours vary along each row.
constexpr int kW = 300;
constexpr int kH = 4;

// Builds four bytes per pixel in the order red, green, blue, alpha. Transparent pixels get colours
// too, so a draw that ignored the gaps would show up.
std::vector<uint8_t> RunPicture()
{
    std::vector<uint8_t> rgba(kW * kH * 4, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &rgba[(y * kW + x) * 4];
            // The casts wrap on purpose of the arithmetic: x = 37 gives 259, stored as 3, so
            // colours keep changing over a row longer than 256 pixels.
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 60 + x);
            p[2] = static_cast<uint8_t>(255 - x);
            // Row 0 matches no term and stays transparent. In row 3, x % 50 < 30 gives six runs of
            // 30 pixels, starting at 0, 50 and so on up to 250.
            const bool opaque = (y == 1 && x >= 100) || (y == 2 && x >= 5 && x < 285) || (y == 3 && x % 50 < 30);
            p[3] = opaque ? 255 : 0;
        }
    return rgba;
}

// Gives the value the file holds for one RGBA pixel: the top five bits of each channel, red in
// bits 10 to 14, green in 5 to 9, blue in 0 to 4.
uint16_t File555(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3);
}

class RunLength : public ImageTestFolder {
protected:
    // Keeps the source in rgba_ so a test can work out expected pixels from it. A failed ASSERT
    // ends this helper, not the test that called it.
    void WritePicture(const uint8_t* block = nullptr, size_t blockSize = 0)
    {
        rgba_ = RunPicture();
        ASSERT_TRUE(iw::WriteRleFile(PathOf("runs.rle"), kW, kH, rgba_.data(), block, blockSize));
    }
    std::vector<uint8_t> rgba_;
};

// RunLength already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RunLengthInEveryFormat : public RunLength, public testing::WithParamInterface<PixelFormat> {};

}  // namespace

TEST_F(RunLength, FivesixfiveDisplayMovesRedAndGreenUpOneBit)
{
    WritePicture();
    Image image;
    ASSERT_TRUE(image.Load("runs"));
    EXPECT_EQ(image.flags, 6u);
    Surface* target = new Surface(kW, kH, PixelFormat::Rgb565());
    // A value unlike 0 shows whether the gaps were really left alone.
    target->Fill(nullptr, 0xBEEF);
    DrawImage(target, &image, 0, 0, nullptr);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t* p = &rgba_[(y * kW + x) * 4];
            const uint32_t file = File555(p);
            // Doubling shifts red and green up and leaves the lowest of green's six bits clear: a
            // file value of 0x7FFF becomes 0xFFC0 | 0x1F = 0xFFDF, not 0xFFFF.
            const uint32_t expected = p[3] ? ((file & 0xFFE0) * 2 | (file & 0x1F)) : 0xBEEF;
            ASSERT_EQ(target->GetPixel(x, y), expected) << x << "," << y;
        }
    target->Release();
}

TEST_F(RunLength, ThirtyTwoBitDisplayGetsBlueGreenRedWithClearedLowBits)
{
    WritePicture();
    // Must precede Load, which encodes the runs for the display format it finds.
    SetDisplayPixelFormat(PixelFormat::Bgrx32());
    Image image;
    ASSERT_TRUE(image.Load("runs"));
    EXPECT_EQ(image.flags, 14u);
    Surface* target = new Surface(kW, kH, PixelFormat::Bgrx32());
    target->Fill(nullptr, 0xFFFFFFFF);
    DrawImage(target, &image, 0, 0, nullptr);
    const uint8_t* p = &rgba_[(2 * kW + 7) * 4];
    // At x = 7, y = 2 the source is red 49, green 127, blue 248. Clearing the low three bits
    // leaves 0x30, 0x78 and 0xF8, so the pixel is 0x3078F8.
    EXPECT_EQ(target->GetPixel(7, 2), static_cast<uint32_t>((p[2] & 0xF8) | (p[1] & 0xF8) << 8 | (p[0] & 0xF8) << 16));
    // Row 2 starts its run at x = 5, so x = 2 keeps the fill, top byte included.
    EXPECT_EQ(target->GetPixel(2, 2), 0xFFFFFFFFu);
    target->Release();
}

TEST_F(RunLength, ParameterBlockIsHandedOverOrSkipped)
{
    const uint8_t block[] = {9, 8, 7, 6, 5};
    WritePicture(block, sizeof(block));
    Image image;
    uint8_t* got = nullptr;
    uint32_t size = 0;
    // The block comes back as an array the caller must release with delete[], while the size is
    // returned separately.
    ASSERT_TRUE(image.LoadRle(GamePath("runs.rle").c_str(), &got, &size));
    ASSERT_EQ(size, 5u);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 5), std::vector<uint8_t>(block, block + 5));
    delete[] got;
    // Loads again into an image already in use. With no one asking for the block it still has to
    // be stepped over, because the runs come after it.
    ASSERT_TRUE(image.LoadRle(GamePath("runs.rle").c_str(), nullptr, nullptr));
    EXPECT_EQ(image.width, kW);
    // The size can be asked for without the block, and then there is nothing to release.
    ASSERT_TRUE(image.LoadRle(GamePath("runs.rle").c_str(), nullptr, &size));
    EXPECT_EQ(size, 5u);
}

// Every placement and clip against the same draw made unclipped on a larger canvas; the long
// runs start left of the clip and end right of it.
TEST_P(RunLengthInEveryFormat, ClippedDrawShowsTheSamePixelsAsAnUnclippedCrop)
{
    WritePicture();
    SetDisplayPixelFormat(GetParam());
    Image image;
    ASSERT_TRUE(image.Load("runs"));
    // The picture is 300 wide and 4 high: at x = -299 one column is left, at x = -300 none, and at
    // y = -4 no row. With x = -10 the picture ends at 290, exactly the right edge of its clip. The
    // clip {10, 2, 10, 4} has no width and must draw nothing.
    const std::vector<DrawPlacement> cases = {
        {0, 0, false, {}},          {-50, 0, false, {}},           {20, -2, false, {}},       {0, 3, false, {}},
        {0, 0, true, {40, 1, 60, 3}}, {-10, 1, true, {0, 0, 290, 4}}, {100, 0, false, {}},      {-299, 0, false, {}},
        {5, 1, true, {260, -5, 999, 9}}, {0, 0, true, {10, 2, 10, 4}}, {-300, 0, false, {}},   {0, -4, false, {}},
    };
    ExpectClippedDrawsMatchUnclipped(image, GetParam(), 320, 6, 400, 3, cases);
}

TEST_P(RunLengthInEveryFormat, DisplayChangeReencodesTheRuns)
{
    WritePicture();
    Image image;
    ASSERT_TRUE(image.Load("runs"));
    // Comes after Load, so the runs are already encoded in memory and ConvertAllImages has to
    // rewrite them without a fresh load.
    SetDisplayPixelFormat(GetParam());
    ConvertAllImages();
    EXPECT_EQ(image.RleLayout(), LayoutOf(GetParam()));
    Surface* target = new Surface(kW, kH, GetParam());
    target->Fill(nullptr, 0);
    DrawImage(target, &image, 0, 0, nullptr);
    const uint8_t* p = &rgba_[(1 * kW + 150) * 4];
    // The pixel lies in row 1's run from 100 to 299. Its expected value is worked out straight
    // from the file's 5-5-5 colour, so the step through the earlier format must not lose any of
    // the five bits per channel.
    EXPECT_EQ(target->GetPixel(150, 1), ConvertPixelValue(File555(p), PixelLayout::k555, LayoutOf(GetParam())));
    target->Release();
}

INSTANTIATE_TEST_SUITE_P(Formats, RunLengthInEveryFormat,
                         testing::Values(PixelFormat::Rgb565(), PixelFormat::Rgb555(), PixelFormat::Bgr24(),
                                         PixelFormat::Bgrx32()));

TEST_F(RunLength, MaskedDrawWritesOnlyWhereTheMaskAllows)
{
    WritePicture();
    Image image;
    ASSERT_TRUE(image.Load("runs"));
    Surface* target = new Surface(kW, kH, PixelFormat::Rgb565());
    target->Fill(nullptr, 1);
    std::vector<uint8_t> mask(kW * kH, 200);
    // Lowers the mask to 10 on the right half of row 1, x = 150 to 299; elsewhere it stays at 200.
    for (int x = 0; x < kW / 2; ++x)
        mask[1 * kW + x + kW / 2] = 10;
    // Pixels are written where the mask is below the limit of 100. In row 1's run, x = 120 meets
    // 200 and is held back while x = 160 meets 10 and is drawn; x = 160 in row 2 is opaque but
    // masked.
    DrawRleMasked(target, mask.data(), kW, &image, 0, 0, nullptr, 100);
    EXPECT_EQ(target->GetPixel(120, 1), 1u);
    EXPECT_NE(target->GetPixel(160, 1), 1u);
    EXPECT_EQ(target->GetPixel(160, 2), 1u);
    target->Release();
}

TEST_F(RunLength, OpaqueRegionHoldsOneSpanPerRun)
{
    WritePicture();
    Image image;
    ASSERT_TRUE(image.Load("runs"));
    // The caller owns the returned region, hence the unique_ptr.
    std::unique_ptr<SpanRegion> region(RleOpaqueRegion(&image));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->top, 0);
    EXPECT_EQ(region->rows, kH);
    EXPECT_EQ(region->counts[0], 0u);
    ASSERT_EQ(region->counts[1], 1u);
    EXPECT_EQ(region->Starts(1)[0], 100);
    EXPECT_EQ(region->Ends(1)[0], kW);
    // One span for each of the six runs in row 3, since the gaps between them keep them apart.
    EXPECT_EQ(region->counts[3], 6u);
    EXPECT_TRUE(region->Contains(5, 2));
    EXPECT_FALSE(region->Contains(4, 2));
    Image plain;
    ASSERT_TRUE(plain.CreateSurface(2, 2));
    // An image with a plain surface has no runs to read, so the result is null, not an empty
    // region.
    EXPECT_EQ(RleOpaqueRegion(&plain), nullptr);
}

// Run data from outside: every field inside the file, every pair advancing, no run past the
// width, all rows present; anything else is refused like a missing file.
TEST_F(RunLength, MalformedFilesAreRejected)
{
    // Builds the eight header bytes, low byte first: 16-bit width, 16-bit height and the 32-bit
    // size of the parameter block.
    auto header = [](int w, int h, uint32_t p) {
        return std::vector<uint8_t>{static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
                                    static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                                    static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 24)};
    };
    auto with = [](std::vector<uint8_t> bytes, std::initializer_list<uint8_t> more) {
        bytes.insert(bytes.end(), more);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // After the header and block, a row is a 16-bit skip, a 16-bit count and that many 16-bit
    // pixels, repeated until the width is reached. In "run past the width", skip 2 plus count 3
    // gives 5 in a row of 4. In "count past the end", two pixels need four bytes and two are
    // there. In "block size wrapping", 8 + 0xFFFFFFFF is 7 in 32 bits, so a wrapped sum would look
    // as if it fitted. A pair of zeros never moves x forward.
    const Case cases[] = {
        {"short header", {4, 0, 1, 0}},
        {"block past the end", with(header(4, 1, 100), {4, 0})},
        {"block size wrapping", with(header(4, 1, 0xFFFFFFFF), {4, 0})},
        {"missing row", with(header(4, 2, 0), {4, 0})},
        {"count past the end", with(header(4, 1, 0), {0, 0, 2, 0, 1, 0})},
        {"run past the width", with(header(4, 1, 0), {2, 0, 3, 0, 1, 0, 1, 0, 1, 0})},
        {"pair not advancing", with(header(4, 1, 0), {0, 0, 0, 0, 0, 0, 0, 0})},
        {"skip field cut", with(header(4, 1, 0), {1})},
        {"zero width", with(header(0, 1, 0), {4, 0})},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(iw::WriteFileBytes(PathOf("bad.rle"), c.bytes));
        Image image;
        EXPECT_FALSE(image.LoadRle(GamePath("bad.rle").c_str(), nullptr, nullptr)) << c.name;
        // A refused file must also leave nothing drawable behind from the rows read before the
        // fault.
        EXPECT_FALSE(image.HasPixels()) << c.name;
    }
    // The same shapes well formed load: an empty row is one skip, a full row has no closing skip.
    ASSERT_TRUE(iw::WriteFileBytes(PathOf("good.rle"), with(header(2, 2, 0), {9, 0, 0, 0, 2, 0, 1, 0, 2, 0})));
    // The skip of 9 passes the width of 2 and simply ends row 0; only a run may not overshoot. Row
    // 1 is skip 0, count 2 and the pixels 1 and 2, and it ends there because x has reached the
    // width.
    Image good;
    EXPECT_TRUE(good.LoadRle(GamePath("good.rle").c_str(), nullptr, nullptr));
}
