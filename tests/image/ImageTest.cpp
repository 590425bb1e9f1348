/*
 * Pins down how an Image holds, replaces, copies, keys, draws and converts its pixels, and how
 * colours are matched and filled on a surface. The plain tests work on list links, sizes and
 * folder names; the ImageInEveryFormat cases run once per display format, which SetUp installs
 * before a surface is created. Most expectations are read back with GetPixel, so they are raw
 * values in the format of that surface. The display format, the ImageList head and the image
 * folder are process-wide, so a test that changes one puts it back for the tests after it.
 */
#include <gtest/gtest.h>

#include "display/DisplayFormat.h"
#include "image/ColorMatch.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "image/ImageFolders.h"
#include "support/image/ClippedDraws.h"

using platform::PixelFormat;
using platform::Surface;

namespace {

// Runs each case in one display format and puts 5-6-5 back afterwards.
class ImageInEveryFormat : public testing::TestWithParam<PixelFormat> {
protected:
    void SetUp() override { SetDisplayPixelFormat(GetParam()); }
    // Tests outside this fixture do not set a format first, so a format left behind here would
    // carry over into them.
    void TearDown() override { SetDisplayPixelFormat(PixelFormat::Rgb565()); }
};

// Distinct, non-zero pixel values that fit every format.
uint32_t Sample(int x, int y)
{
    // Values stay distinct while x is below 64, because each row starts 64 higher. The largest one
    // drawn here, in the 6 x 5 picture, is 1 + 5 + 4 * 64 = 262, which fits in 15 bits.
    return static_cast<uint32_t>(1 + x + y * 64);
}

// Needs a surface already created; the values go in raw, without colour conversion.
void FillSamples(Image& image)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.surface->SetPixel(x, y, Sample(x, y));
}

// GoogleTest needs a unique name per parameter. Two of the formats have 16 bits, so bit depth
// alone would give a duplicate and Is565() separates them.
std::string FormatName(const testing::TestParamInfo<PixelFormat>& info)
{
    if (info.param.bitsPerPixel == 16)
        return info.param.Is565() ? "Rgb565" : "Rgb555";
    return info.param.bitsPerPixel == 24 ? "Bgr24" : "Bgrx32";
}

}  // namespace

TEST(ImageList, LinksNewestFirstAndUnlinksAnywhere)
{
    // Other images may already be linked, so the test compares with this head at the end instead
    // of expecting an empty list.
    Image* const before = ImageList;
    auto* a = new Image;
    auto* b = new Image;
    auto* c = new Image;
    EXPECT_EQ(ImageList, c);
    EXPECT_EQ(c->next, b);
    // Removes the middle node: both neighbours have to be rejoined, c->next to a and a->prev to c.
    delete b;
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->prev, c);
    // Removes the head, so ImageList itself has to move on to a, whose prev becomes null.
    delete c;
    EXPECT_EQ(ImageList, a);
    EXPECT_EQ(a->prev, nullptr);
    delete a;
    EXPECT_EQ(ImageList, before);
}

TEST(Image, AttachOperationsReplaceWhatWasHeld)
{
    Image image;
    ASSERT_TRUE(image.CreateWithAlpha(3, 2));
    EXPECT_EQ(image.flags, kImageSurface);
    // One byte per pixel, 5 * 4 = 20. The surface from CreateWithAlpha has to go, and its flag
    // with it, while the size becomes that of the new plane.
    image.AttachAlphaPlane(5, 4, new uint8_t[20]);
    EXPECT_EQ(image.flags, 0u);
    EXPECT_EQ(image.surface, nullptr);
    EXPECT_EQ(image.width, 5);
    // Attaching nothing empties the image: the alpha plane from the step before is dropped and the
    // width returns to 0.
    image.AttachSurface(nullptr, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.alpha, nullptr);
}

TEST(Image, RefusesSurfacesNoPictureNeeds)
{
    Image image;
    EXPECT_FALSE(image.CreateSurface(0, 10));
    EXPECT_FALSE(image.CreateSurface(40000, 1));
    // Refused for its area: 900 million pixels would take 1.8 billion bytes even at two bytes
    // each.
    EXPECT_FALSE(image.CreateSurface(30000, 30000));
    // A refused call leaves the image as empty as it was constructed, with no half-made surface or
    // flag.
    EXPECT_EQ(image.surface, nullptr);
    EXPECT_EQ(image.flags, 0u);
}

TEST(Image, CopyImageNeedsEqualSizes)
{
    Image a;
    Image b;
    ASSERT_TRUE(a.CreateWithAlpha(4, 3));
    ASSERT_TRUE(b.CreateWithAlpha(4, 3));
    FillSamples(a);
    // The last value is 11 * 20 = 220, so nothing wraps in a byte and the twelve values stay
    // distinct.
    for (int i = 0; i < 12; ++i)
        a.alpha[i] = static_cast<uint8_t>(i * 20);
    ASSERT_TRUE(CopyImage(&b, &a));
    EXPECT_EQ(b.surface->GetPixel(3, 2), Sample(3, 2));
    EXPECT_EQ(b.alpha[11], 220);
    Image small;
    ASSERT_TRUE(small.CreateSurface(2, 3));
    // The heights agree and only the widths differ, 2 against 4. Both directions are refused, so a
    // larger target is no more acceptable than a smaller one.
    EXPECT_FALSE(CopyImage(&small, &a));
    EXPECT_FALSE(CopyImage(&a, &small));
}

TEST(ImageFolders, StartAsTheRussianGameAndCutLongTexts)
{
    // Reads the start values, so it relies on earlier tests in the process having left both
    // folders alone or restored them.
    EXPECT_STREQ(GetImageFolder(), "bmp\\");
    EXPECT_STREQ(GetLanguageFolder(), "rus\\");
    SetImageFolder("ted\\");
    EXPECT_STREQ(GetImageFolder(), "ted\\");
    // Of 100 characters the first 31 are kept and the rest is dropped without an error.
    SetImageFolder(std::string(100, 'x').c_str());
    EXPECT_EQ(std::string(GetImageFolder()), std::string(31, 'x'));
    SetImageFolder("bmp\\");
}

TEST_P(ImageInEveryFormat, SurfacesTakeTheDisplayFormat)
{
    Image image;
    ASSERT_TRUE(image.CreateSurface(7, 5));
    EXPECT_EQ(image.surface->Format(), GetParam());
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
}

// Every placement and clip against the same draw made unclipped on a larger canvas.
TEST_P(ImageInEveryFormat, ClippedDrawShowsTheSamePixelsAsAnUnclippedCrop)
{
    Image image;
    ASSERT_TRUE(image.CreateSurface(6, 5));
    FillSamples(image);
    // The picture is 6 x 5, and a rect's right and bottom are exclusive. The list crosses each
    // edge and also covers draws that must show nothing: {2, -9} ends above the target, {4, 4, 4,
    // 9} is a clip of zero width, and the clip {0, 0, 4, 4} ends exactly where a picture at 4, 4
    // begins. The clip {-5, -5, 40, 40} reaches outside the target and must not widen the draw.
    const std::vector<DrawPlacement> cases = {
        {2, 2, false, {}},          {-3, 1, false, {}},          {1, -2, false, {}},        {7, 2, false, {}},
        {3, 8, false, {}},          {-2, -2, false, {}},         {8, 8, false, {}},         {1, 1, true, {2, 2, 5, 6}},
        {0, 0, true, {0, 0, 3, 2}}, {-1, 3, true, {-5, -5, 40, 40}}, {2, 2, true, {4, 4, 4, 9}}, {20, 2, false, {}},
        {2, -9, false, {}},         {4, 4, true, {0, 0, 4, 4}},
    };
    ExpectClippedDrawsMatchUnclipped(image, GetParam(), 10, 10, 10, 0, cases);
}

TEST_P(ImageInEveryFormat, KeyedPixelsLeaveTheTarget)
{
    Image image;
    ASSERT_TRUE(image.CreateSurface(2, 1));
    FillRectColor(image.surface, MakeColor(200, 40, 90), nullptr);
    // Black is about to become the key, so this pixel is the transparent one and the pixel at 0
    // the visible one.
    image.surface->SetPixel(1, 0, 0);
    SetColorKeyRGB(image.surface, kBlack);
    Surface* target = new Surface(2, 1, GetParam());
    FillRectColor(target, MakeColor(0, 0, 255), nullptr);
    // Read back instead of written as a constant, because packed blue differs between the formats.
    const uint32_t blue = target->GetPixel(0, 0);
    DrawImage(target, &image, 0, 0, nullptr);
    EXPECT_EQ(target->GetPixel(0, 0), image.surface->GetPixel(0, 0));
    EXPECT_EQ(target->GetPixel(1, 0), blue);
    target->Release();
}

TEST_P(ImageInEveryFormat, MatchColorPacksOrReusesTheTopLeftPixel)
{
    Surface* surface = new Surface(2, 2, GetParam());
    // A black top-left pixel is more than 8 away from the colours asked for next, so MatchColor
    // has to pack them instead of reusing that pixel.
    surface->Fill(nullptr, 0);
    const uint32_t white = MatchColor(surface, MakeColor(255, 255, 255));
    // White sets every colour bit: 16 of them in 5-6-5, 15 in 5-5-5, and 24 in both larger
    // formats, where the fourth byte of a 32-bit pixel stays 0.
    const uint32_t expectedWhite = GetParam().bitsPerPixel == 16 ? (GetParam().Is565() ? 0xFFFFu : 0x7FFFu) : 0xFFFFFFu;
    EXPECT_EQ(white, expectedWhite);
    EXPECT_EQ(MatchColor(surface, MakeColor(0x80, 0x40, 0x20)),
              ConvertPixelValue(0x804020, PixelLayout::k24, LayoutOf(GetParam())));
    // Within 8 per channel of the top-left pixel: that pixel's own value.
    surface->SetPixel(0, 0, 0x1234 & (GetParam().bitsPerPixel == 16 ? 0x7FFF : 0xFFFFFF));
    const PixelBgr present = ReadPixel(LayoutOf(GetParam()), surface->Row(0));
    // In the 24-bit layout 0x1234 reads as red 0, green 18, blue 52, so the colour asked for is 8,
    // 18, 44. Packed, that would be 0x08122C, yet 0x1234 is expected back. Blue moves down only
    // when it is above 7, which keeps it from going negative.
    const uint32_t near = MakeColor(present.red + 8, present.green, present.blue > 7 ? present.blue - 8 : present.blue + 8);
    EXPECT_EQ(MatchColor(surface, near), surface->GetPixel(0, 0));
    // The invalid colour has no channels to compare, and it too yields the value of the top-left
    // pixel.
    EXPECT_EQ(MatchColor(surface, kInvalidColor), surface->GetPixel(0, 0));
    // Untouched: the top-left pixel is never changed by asking.
    EXPECT_EQ(surface->GetPixel(0, 0), 0x1234u & (GetParam().bitsPerPixel == 16 ? 0x7FFF : 0xFFFFFF));
    surface->Release();
}

TEST_P(ImageInEveryFormat, FillRectColorFillsOnlyTheRect)
{
    Surface* surface = new Surface(4, 4, GetParam());
    surface->Fill(nullptr, 0);
    // Right and bottom are exclusive: this covers x = 1 and 2 on row 1 alone. The checks below
    // probe one pixel past each of those two edges.
    const Rect rect{1, 1, 3, 2};
    ASSERT_TRUE(FillRectColor(surface, MakeColor(255, 255, 255), &rect));
    // The pixel at 0, 0 lies outside the rect and is still black, so MatchColor packs white here
    // instead of reusing it.
    EXPECT_EQ(surface->GetPixel(1, 1), MatchColor(surface, MakeColor(255, 255, 255)));
    EXPECT_EQ(surface->GetPixel(2, 1), surface->GetPixel(1, 1));
    EXPECT_EQ(surface->GetPixel(3, 1), 0u);
    EXPECT_EQ(surface->GetPixel(1, 2), 0u);
    EXPECT_FALSE(FillRectColor(nullptr, 0, nullptr));
    surface->Release();
}

TEST_P(ImageInEveryFormat, AlphaToColorKeyKeysTheTransparentAndKeepsOpaqueBlackVisible)
{
    Image image;
    ASSERT_TRUE(image.CreateWithAlpha(3, 1));
    image.surface->SetPixel(0, 0, MatchColor(image.surface, MakeColor(255, 255, 255)));
    image.surface->SetPixel(1, 0, 0);
    image.surface->SetPixel(2, 0, MatchColor(image.surface, MakeColor(255, 255, 255)));
    // The two white pixels differ only in alpha: 255 keeps its colour and 127 becomes the key
    // value 0. The black pixel at 200 counts as opaque, so the cut-off lies above 127 and no
    // higher than 200.
    const uint8_t alpha[3] = {255, 200, 127};
    std::copy(alpha, alpha + 3, image.alpha);
    const uint32_t white = image.surface->GetPixel(0, 0);
    image.AlphaToColorKey();
    EXPECT_EQ(image.alpha, nullptr);
    ASSERT_TRUE(image.surface->HasColorKey());
    EXPECT_EQ(image.surface->ColorKey(), 0u);
    EXPECT_EQ(image.surface->GetPixel(0, 0), white);
    EXPECT_EQ(image.surface->GetPixel(1, 0), 1u);  // opaque black, one blue step off the key
    EXPECT_EQ(image.surface->GetPixel(2, 0), 0u);  // transparent
}

TEST_P(ImageInEveryFormat, AlphaPlaneIsBlendedEvenOverAColourKeyAndAlphaOnlyDrawsNothing)
{
    Image image;
    ASSERT_TRUE(image.CreateWithAlpha(2, 1));
    FillRectColor(image.surface, MakeColor(255, 255, 255), nullptr);
    SetColorKeyRGB(image.surface, MakeColor(255, 255, 255));  // every pixel is the key
    // Alpha 0 must leave the black target as it is and 255 must show the white, although the key
    // covers both pixels. Using the key would leave both black.
    image.alpha[0] = 0;
    image.alpha[1] = 255;
    Surface* target = new Surface(2, 1, GetParam());
    target->Fill(nullptr, 0);
    DrawImage(target, &image, 0, 0, nullptr);
    EXPECT_EQ(target->GetPixel(0, 0), 0u);
    EXPECT_NE(target->GetPixel(1, 0), 0u);  // blended, not keyed out
    Image mask;
    mask.AttachAlphaPlane(2, 1, new uint8_t[2]{255, 255});
    // The first draw changed pixel 1, so the target is cleared again; otherwise the check below
    // would see that earlier result.
    target->Fill(nullptr, 0);
    DrawImage(target, &mask, 0, 0, nullptr);
    EXPECT_EQ(target->GetPixel(1, 0), 0u);
    target->Release();
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageInEveryFormat,
                         testing::Values(PixelFormat::Rgb565(), PixelFormat::Rgb555(), PixelFormat::Bgr24(),
                                         PixelFormat::Bgrx32()),
                         FormatName);

// A display change converts every live surface pixel by pixel and keeps keyed black transparent.
TEST(ConvertAllImages, FollowsTheDisplayBetweenEveryPairOfFormats)
{
    const PixelFormat formats[] = {PixelFormat::Rgb565(), PixelFormat::Rgb555(), PixelFormat::Bgr24(), PixelFormat::Bgrx32()};
    for (const PixelFormat& from : formats) {
        for (const PixelFormat& to : formats) {
            // Has to come before CreateSurface, since a new surface takes the display format of
            // that moment.
            SetDisplayPixelFormat(from);
            Image image;
            ASSERT_TRUE(image.CreateSurface(2, 1));
            // Each channel is a multiple of 8, so five bits hold it exactly and no pair of formats
            // has to round it.
            FillRectColor(image.surface, MakeColor(0xF8, 0x80, 0x08), nullptr);
            image.surface->SetPixel(1, 0, 0);
            SetColorKeyRGB(image.surface, kBlack);
            SetDisplayPixelFormat(to);
            // Setting the format does not touch pictures that already exist; this call brings the
            // surface, its pixels and its key over to it.
            ConvertAllImages();
            ASSERT_EQ(image.surface->Format(), to);
            // MatchColor looks at this same pixel first and returns its value when it is within 8
            // per channel, so the comparison has that tolerance.
            EXPECT_EQ(image.surface->GetPixel(0, 0), MatchColor(image.surface, MakeColor(0xF8, 0x80, 0x08)));
            EXPECT_TRUE(image.surface->HasColorKey());
            EXPECT_EQ(image.surface->ColorKey(), 0u);
            Surface* target = new Surface(2, 1, to);
            // A non-zero background separates a skipped pixel, which stays 5, from a black one
            // drawn as 0.
            target->Fill(nullptr, 5);
            DrawImage(target, &image, 0, 0, nullptr);
            EXPECT_EQ(target->GetPixel(1, 0), 5u);
            target->Release();
        }
    }
    // This test has no fixture to restore the format, so it does so itself.
    SetDisplayPixelFormat(PixelFormat::Rgb565());
}

TEST(ConvertAllImages, ConvertsANonBlackKeyToTheSameColour)
{
    SetDisplayPixelFormat(PixelFormat::Bgrx32());
    Image image;
    ASSERT_TRUE(image.CreateSurface(1, 1));
    image.surface->SetPixel(0, 0, 0x00F800F8);  // magenta, exact in every format
    // The raw key value equals the pixel, so after conversion the two must still be equal or the
    // pixel would stop being transparent.
    image.surface->SetColorKey(0x00F800F8);
    SetDisplayPixelFormat(PixelFormat::Rgb565());
    ConvertAllImages();
    // 0xF8 >> 3 is 31 for red and for blue; 31 << 11 gives 0xF800, and with blue's 0x1F that makes
    // 0xF81F.
    EXPECT_EQ(image.surface->ColorKey(), 0xF81Fu);
    EXPECT_EQ(image.surface->GetPixel(0, 0), 0xF81Fu);
}
