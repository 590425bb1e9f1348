#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "draw/BitmapFont.h"
#include "platform/Surface.h"

using platform::PixelFormat;
using platform::Surface;

namespace {

void PutU32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A font file image: glyph i is widths[i] wide and fully covered in every pixel when solid,
// else its coverage bytes count up from 1.
std::vector<uint8_t> FontFile(uint32_t first, uint32_t height, const std::vector<uint32_t>& widths,
                              bool solid = true)
{
    std::vector<uint8_t> file;
    PutU32(&file, first);
    PutU32(&file, static_cast<uint32_t>(widths.size()));
    PutU32(&file, height);
    for (uint32_t w : widths) {
        PutU32(&file, w);
        for (uint32_t i = 0; i < w * height; ++i)
            file.push_back(solid ? 255 : static_cast<uint8_t>(1 + i));
    }
    return file;
}

// Glyphs 'A' (2 wide), 'B' (3 wide), 'C' (1 wide), 4 rows high, all full coverage.
struct FontFixture : ::testing::Test {
    void SetUp() override
    {
        const std::vector<uint8_t> file = FontFile('A', 4, {2, 3, 1});
        ASSERT_TRUE(ParseFont(&font, file.data(), file.size(), "test"));
    }
    BitmapFont font;
};

}  // namespace

TEST_F(FontFixture, ReadsTheHeadAndTheGlyphRecords)
{
    EXPECT_EQ(font.first, 'A');
    EXPECT_EQ(font.count, 3);
    EXPECT_EQ(font.height, 4);
    EXPECT_EQ(font.glyphs[1].width, 3);
    EXPECT_EQ(font.glyphs[1].coverage, font.data + 4 + 2 * 4 + 4);
    EXPECT_EQ(font.TextExtent("ABCAB", -1).width, 2 + 3 + 1 + 2 + 3);
    EXPECT_EQ(font.TextExtent("ABCAB", 3).width, 6);
    EXPECT_EQ(font.TextExtent("AB", 10).width, 5);
    EXPECT_EQ(font.TextExtent("AB", 10).height, 4);
    EXPECT_EQ(font.CharExtent('B').width, 3);
}

TEST_F(FontFixture, FittingLengthIsTheLongestStartThatFits)
{
    struct Case {
        const char* text;
        int width, want;
    } const cases[] = {
        {"ABCAB", 0, 0}, {"ABCAB", 1, 0}, {"ABCAB", 2, 1}, {"ABCAB", 5, 2},   {"ABCAB", 6, 3},
        {"ABCAB", 7, 3}, {"ABCAB", 8, 4}, {"ABCAB", 11, 5}, {"ABCAB", 99, 5}, {"ABCAB", -1, 0},
        {"", 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.FittingLength(c.text, c.width), c.want) << c.text << " in " << c.width;

    // A text of a million characters without an end in sight: the fit is read up to the first
    // character that overflows and no further (a sanitizer build sees any read past the buffer).
    const std::vector<char> endless(1 << 20, 'B');
    EXPECT_EQ(font.FittingLength(endless.data(), 7), 2);
}

TEST(BitmapFont, AZeroWidthGlyphAlwaysFits)
{
    const std::vector<uint8_t> file = FontFile('A', 4, {2, 0});
    BitmapFont font;
    ASSERT_TRUE(ParseFont(&font, file.data(), file.size(), "test"));
    EXPECT_EQ(font.FittingLength("ABBAB", 2), 3);
    EXPECT_EQ(font.FittingLength("ABBAB", 4), 5);
}

TEST(BitmapFont, CodesOutsideTheFontUseTheSpaceGlyphOrGlyphZero)
{
    std::vector<uint32_t> widths(224, 1);
    std::vector<uint8_t> file = FontFile(32, 1, widths);
    BitmapFont withSpace;
    ASSERT_TRUE(ParseFont(&withSpace, file.data(), file.size(), "space"));
    EXPECT_EQ(withSpace.GlyphIndex(31), 0);
    EXPECT_EQ(withSpace.GlyphIndex(0), 0);
    EXPECT_EQ(withSpace.GlyphIndex('A'), 'A' - 32);
    EXPECT_EQ(withSpace.GlyphIndex(255), 223);
    EXPECT_EQ(withSpace.GlyphIndex(-1), 223);  // characters are taken as bytes

    file = FontFile(40, 1, {1, 1, 1});
    BitmapFont noSpace;
    ASSERT_TRUE(ParseFont(&noSpace, file.data(), file.size(), "no space"));
    EXPECT_EQ(noSpace.GlyphIndex(31), 0);
    EXPECT_EQ(noSpace.GlyphIndex(42), 2);
    EXPECT_EQ(noSpace.GlyphIndex(43), 0);
}

TEST(BitmapFont, BrokenFilesGiveAnEmptyFontThatDrawsNothing)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<Case> cases;
    cases.push_back({"shorter than the head", {1, 0, 0, 0, 2, 0}});
    std::vector<uint8_t> file = FontFile(32, 4, {2, 3});
    file[4] = 200;  // count far beyond the glyph records
    cases.push_back({"count beyond the file", file});
    file = FontFile(32, 4, {2, 3});
    file.resize(file.size() - 1);
    cases.push_back({"last glyph cut short", file});
    file = FontFile(32, 16, {1});
    file[12] = 0x01;  // width 0x10000001: width x height wraps to 16 in 32 bits
    file[15] = 0x10;
    cases.push_back({"width x height wraps 32 bits", file});
    file = FontFile(32, 0x10000, {});
    cases.push_back({"absurd height", file});
    file = FontFile(0x80000000u, 1, {1});
    cases.push_back({"first code beyond a byte", file});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapFont font;
        EXPECT_FALSE(ParseFont(&font, c.file.data(), c.file.size(), c.what));
        EXPECT_TRUE(font.IsEmpty());
        EXPECT_EQ(font.count, 0);
        EXPECT_EQ(font.TextExtent("abc", -1).width, 0);
        Surface* s = new Surface(8, 8, PixelFormat::Rgb565());
        s->Fill(nullptr, 0x1234);
        font.DrawText(s, "abc", 0xFFFFFF, 0, 0, nullptr);
        EXPECT_EQ(s->GetPixel(0, 0), 0x1234u);
        s->Release();
    }
}

TEST(BitmapFont, MissingFileIsAnEmptyFont)
{
    BitmapFont font;
    EXPECT_FALSE(font.Load("font\\no such font.font"));
    EXPECT_TRUE(font.IsEmpty());
    EXPECT_EQ(font.CharExtent('a').width, 0);
}

TEST(BitmapFont, LoadsAFileFromDisk)
{
    const std::string path = ::testing::TempDir() + "quellora_font_test.font";
    const std::vector<uint8_t> bytes = FontFile('0', 5, {3, 4});
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    BitmapFont font;
    EXPECT_TRUE(font.Load(path.c_str()));
    EXPECT_EQ(font.TextExtent("01", -1).width, 7);
    std::remove(path.c_str());
}

TEST_F(FontFixture, FullCoverageBlendsInEveryPixelFormat)
{
    struct Case {
        PixelFormat format;
        uint32_t background;
        uint32_t colour;
        uint32_t expected;
    };
    const Case cases[] = {
        // White on black 5-6-5 reaches 30, 62, 30; black on white reaches 0.
        {PixelFormat::Rgb565(), 0x0000, 0xFFFFFF, 30u << 11 | 62u << 5 | 30u},
        {PixelFormat::Rgb565(), 0xFFFF, 0x000000, 0x0000},
        {PixelFormat::Rgb555(), 0x0000, 0xFFFFFF, 30u << 10 | 30u << 5 | 30u},
        {PixelFormat::Rgb555(), 0x7FFF, 0x000000, 0x0000},
        // Red in the colour's low byte lands in the pixel's high byte.
        {PixelFormat::Bgr24(), 0x000000, 0x0000FF, 0xFE0000},
        {PixelFormat::Bgrx32(), 0xAB000000, 0xFF0000, 0xAB0000FE},  // the fourth byte stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.bitsPerPixel);
        Surface* s = new Surface(4, 4, c.format);
        s->Fill(nullptr, c.background);
        font.DrawText(s, "A", c.colour, 0, 0, nullptr);
        EXPECT_EQ(s->GetPixel(1, 3), c.expected);
        EXPECT_EQ(s->GetPixel(2, 0), c.background);  // right of the glyph
        s->Release();
    }
}

TEST_F(FontFixture, OpacityScalesTheWeight)
{
    Surface* s = new Surface(4, 4, PixelFormat::Bgrx32());
    // Blue 200 at opacity 128 over full coverage blends with 255 x 128 >> 8 = 127: 200 x 127 >> 8 = 99.
    s->Fill(nullptr, 0);
    font.DrawTextAlpha(s, "A", 200u << 16, 128, 0, 0, nullptr);
    EXPECT_EQ(s->GetPixel(0, 0), 99u);
    // Opacity 255 is exactly the plain text: 200 x 255 >> 8 = 199.
    s->Fill(nullptr, 0);
    font.DrawTextAlpha(s, "A", 200u << 16, 255, 0, 0, nullptr);
    EXPECT_EQ(s->GetPixel(0, 0), 199u);
    // Opacity 0 draws nothing.
    s->Fill(nullptr, 0);
    font.DrawTextAlpha(s, "A", 200u << 16, 0, 0, 0, nullptr);
    EXPECT_EQ(s->GetPixel(0, 0), 0u);
    s->Release();
}

TEST(BitmapFont, PartialCoverageAndZeroCoverage)
{
    // One glyph 2 x 1 with coverage 1 and 2 written as bytes 0 then 128.
    std::vector<uint8_t> file = FontFile('x', 1, {2}, false);
    file[16] = 0;
    file[17] = 128;
    BitmapFont font;
    ASSERT_TRUE(ParseFont(&font, file.data(), file.size(), "partial"));
    Surface* s = new Surface(2, 1, PixelFormat::Bgr24());
    s->Fill(nullptr, 0x101010);
    font.DrawText(s, "x", 0x909090, 0, 0, nullptr);
    EXPECT_EQ(s->GetPixel(0, 0), 0x101010u);  // coverage 0 leaves the pixel
    EXPECT_EQ(s->GetPixel(1, 0), 0x505050u);  // 0x10 + (0x80 x 128 >> 8)
    s->Release();
}

TEST_F(FontFixture, ClippedGlyphsKeepTheirPlaces)
{
    Surface* s = new Surface(10, 6, PixelFormat::Bgrx32());
    s->Fill(nullptr, 0);
    // "ABC" at x = 1: A covers 1-2, B 3-5, C 6. A clip from x 2 to 6 and rows 1 to 3 cuts A's
    // left column, C entirely and the first and last glyph rows.
    const Rect clip{2, 1, 6, 3};
    font.DrawText(s, "ABC", 0xFFFFFF, 1, 0, &clip);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            EXPECT_EQ(s->GetPixel(x, y) != 0, inside) << x << "," << y;
        }
    }
    // Off the surface on every side draws nothing and does not fault.
    s->Fill(nullptr, 0);
    font.DrawText(s, "ABC", 0xFFFFFF, -100, -2, nullptr);
    font.DrawText(s, "ABC", 0xFFFFFF, 9, 5, nullptr);
    EXPECT_EQ(s->GetPixel(9, 5), 0xFEFEFEu);
    EXPECT_EQ(s->GetPixel(0, 0), 0u);
    const Rect outside{20, 20, 30, 30};
    font.DrawText(s, "ABC", 0xFFFFFF, 0, 0, &outside);
    EXPECT_EQ(s->GetPixel(0, 0), 0u);
    font.DrawText(s, nullptr, 0xFFFFFF, 0, 0, nullptr);
    s->Release();
}
