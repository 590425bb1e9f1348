/*
 * Loads bitmap fonts and blends their text onto surfaces of different pixel layouts. Load reads a
 * file into memory and hands it to ParseFont, which checks every record before copying the data
 * and building the glyph table. Measuring and drawing share GlyphIndex, so the widths they add up
 * agree. Both public drawing calls end in Draw, which cuts each glyph to the surface and clip and
 * passes the rest to the BlendGlyph for the surface's layout.
 */
#include "draw/BitmapFont.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/FatalCheck.h"
#include "base/LittleEndian.h"
#include "base/WholeFiles.h"
#include "image/PixelFormats.h"

BitmapFont FontArial18;
BitmapFont FontArial24;
BitmapFont FontInfoPanel;
BitmapFont FontInfoPanelSmall;

namespace {

constexpr int kFullOpacity = 255;

// One visible piece of a glyph: the target's first pixel, the first coverage byte and the
// extent; the coverage rows are the glyph's width apart.
struct GlyphPiece {
    uint8_t* target;
    int pitch;
    const uint8_t* coverage;
    int coveragePitch;
    int columns;
    int rows;
};

// The weight of one pixel: the coverage itself at full opacity, else scaled by the opacity.
inline int Weight(int coverage, int opacity)
{
    // 255 is treated apart because 255 * 255 >> 8 gives 254, which would leave full coverage not
    // quite solid. Coverage 128 at opacity 128 gives 64.
    return opacity == kFullOpacity ? coverage : coverage * opacity >> 8;
}

// Coverage blends on the format's own channel widths; the fourth byte of a 32-bit pixel is left alone.
template <typename Pixel>
void BlendGlyph(const GlyphPiece& g, uint32_t colour, int opacity)
{
    const ChannelColor c = Pixel::Cut(colour);
    for (int row = 0; row < g.rows; ++row) {
        uint8_t* pixel = g.target + static_cast<ptrdiff_t>(row) * g.pitch;
        const uint8_t* coverage = g.coverage + static_cast<ptrdiff_t>(row) * g.coveragePitch;
        for (int col = 0; col < g.columns; ++col, pixel += Pixel::kBytes) {
            const int a = Weight(coverage[col], opacity);
            if (a == 0)
                continue;
            Pixel::Store(pixel, Pixel::BlendColor(Pixel::Load(pixel), c, a));
        }
    }
}

}  // namespace

BitmapFont::~BitmapFont()
{
    Clear();
}

void BitmapFont::Clear()
{
    delete[] data;
    delete[] glyphs;
    data = nullptr;
    glyphs = nullptr;
    first = 0;
    count = 0;
    height = 0;
}

bool ParseFont(BitmapFont* font, const uint8_t* file, uint64_t size, const char* name)
{
    // Clearing first means every failing return below leaves an empty font. The file bytes must
    // not be the font's own data, which is freed here.
    font->Clear();
    if (size < 12) {
        DebugPrint("font %s: file too short (%llu bytes)", name, static_cast<unsigned long long>(size));
        return false;
    }
    const uint32_t first = ReadU32(file);
    const uint32_t count = ReadU32(file + 4);
    const uint32_t height = ReadU32(file + 8);
    const uint64_t body = size - 12;
    // Character codes are bytes, and every glyph record needs at least its width field.
    if (first > 255 || count > 256 || static_cast<uint64_t>(count) * 4 > body || height > 0xFFFF) {
        DebugPrint("font %s: bad head (first %u, count %u, height %u)", name, first, count, height);
        return false;
    }
    // Walk the records before keeping anything: each must lie wholly inside the file.
    uint64_t at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // An accepted record never moves at beyond body, so this unsigned subtraction cannot wrap;
        // after this test, body - at - 4 below cannot either.
        if (body - at < 4) {
            DebugPrint("font %s: glyph %u lies past the end of the file", name, i);
            return false;
        }
        const uint64_t width = ReadU32(file + 12 + at);
        // Width has at most 32 bits and height is at most 0xFFFF, so the 64-bit product cannot
        // overflow before it is checked.
        const uint64_t bytes = width * height;
        if (width > 0xFFFF || bytes > body - at - 4) {
            DebugPrint("font %s: glyph %u (width %llu) lies past the end of the file", name, i,
                       static_cast<unsigned long long>(width));
            return false;
        }
        at += 4 + bytes;
    }
    font->data = new uint8_t[body > 0 ? body : 1];
    std::memcpy(font->data, file + 12, body);
    font->glyphs = new GlyphEntry[count > 0 ? count : 1];
    at = 0;
    for (uint32_t i = 0; i < count; ++i) {
        font->glyphs[i].width = static_cast<int32_t>(ReadU32(font->data + at));
        // The pointers lead into the font's own copy, so the caller may free its file buffer
        // afterwards. Width 10 and height 18 put the next record 4 + 180 = 184 bytes further on.
        font->glyphs[i].coverage = font->data + at + 4;
        at += 4 + static_cast<uint64_t>(font->glyphs[i].width) * height;
    }
    font->first = static_cast<int32_t>(first);
    font->count = static_cast<int32_t>(count);
    font->height = static_cast<int32_t>(height);
    return true;
}

bool BitmapFont::Load(const char* path)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes)) {
        Clear();
        DebugPrint("font %s: cannot open", path);
        return false;
    }
    return ParseFont(this, bytes.data(), bytes.size(), path);
}

// With first 32 and count 96, 'A' (65) gives 33, while code 200 falls outside and gives 0, the
// space. An empty font also yields 0, which is no valid entry there, so callers test count first.
int BitmapFont::GlyphIndex(int c) const
{
    const int i = (c & 255) - first;
    if (i >= 0 && i < count)
        return i;
    if (first <= 32 && 32 < first + count)
        return 32 - first;
    return 0;
}

TextSize BitmapFont::TextExtent(const char* text, int n) const
{
    TextSize size;
    size.height = height;
    if (!text || count == 0)
        return size;
    for (int i = 0; text[i] != '\0' && (n < 0 || i < n); ++i)
        size.width += glyphs[GlyphIndex(static_cast<unsigned char>(text[i]))].width;
    return size;
}

// With widths of 10 each and maxWidth 25, the third character brings the sum to 30 and the result
// is 2. An empty font adds no width, so the whole length is returned.
int BitmapFont::FittingLength(const char* text, int maxWidth) const
{
    if (!text || maxWidth < 0)
        return 0;
    // Glyph widths are never negative, so the first character that overflows ends the fit.
    int64_t width = 0;
    int n = 0;
    for (; text[n] != '\0'; ++n) {
        if (count > 0)
            width += glyphs[GlyphIndex(static_cast<unsigned char>(text[n]))].width;
        if (width > maxWidth)
            break;
    }
    return n;
}

TextSize BitmapFont::CharExtent(int c) const
{
    TextSize size;
    size.height = height;
    if (count > 0)
        size.width = glyphs[GlyphIndex(c)].width;
    return size;
}

void BitmapFont::DrawText(platform::Surface* surface, const char* text, uint32_t colour, int x, int y,
                          const Rect* clip) const
{
    Draw(surface, text, colour, kFullOpacity, x, y, clip);
}

void BitmapFont::DrawTextAlpha(platform::Surface* surface, const char* text, uint32_t colour, int opacity,
                               int x, int y, const Rect* clip) const
{
    if (opacity <= 0)
        return;
    Draw(surface, text, colour, opacity > kFullOpacity ? kFullOpacity : opacity, x, y, clip);
}

void BitmapFont::Draw(platform::Surface* surface, const char* text, uint32_t colour, int opacity, int x,
                      int y, const Rect* clip) const
{
    if (!text || !surface || count == 0)
        return;
    int left = 0;
    int top = 0;
    int right = surface->Width();
    int bottom = surface->Height();
    if (clip) {
        // The surface bounds are pulled into the clip rectangle. A clip of 900..1000 on an
        // 800-pixel surface turns both edges into 900, so nothing is drawn.
        ClampInt(left, clip->left, clip->right);
        ClampInt(right, clip->left, clip->right);
        ClampInt(top, clip->top, clip->bottom);
        ClampInt(bottom, clip->top, clip->bottom);
    }
    const platform::PixelFormat& format = surface->Format();
    const int bytesPerPixel = format.BytesPerPixel();
    const int h = height;
    for (const char* p = text; *p != '\0'; ++p) {
        const GlyphEntry& glyph = glyphs[GlyphIndex(static_cast<unsigned char>(*p))];
        const int w = glyph.width;
        // col0 counts the columns cut off at the left, and col1 is the end after the cut at the
        // right. A 10-pixel glyph at x = -3 keeps columns 3..9; at x = 795 with right = 800 it
        // keeps 0..4. Rows work the same way.
        const int col0 = left - x > 0 ? left - x : 0;
        const int col1 = w - (x + w - right > 0 ? x + w - right : 0);
        const int row0 = top - y > 0 ? top - y : 0;
        const int row1 = h - (y + h - bottom > 0 ? y + h - bottom : 0);
        if (col0 < col1 && row0 < row1) {
            GlyphPiece piece;
            piece.target = surface->Row(y + row0) + static_cast<ptrdiff_t>(x + col0) * bytesPerPixel;
            piece.pitch = surface->Pitch();
            piece.coverage = glyph.coverage + static_cast<ptrdiff_t>(row0) * w + col0;
            piece.coveragePitch = w;
            piece.columns = col1 - col0;
            piece.rows = row1 - row0;
            // The pixel argument only carries a type, which picks the matching BlendGlyph.
            WithPixelType(LayoutOf(format), [&](auto pixel) { BlendGlyph<decltype(pixel)>(piece, colour, opacity); });
        }
        x += w;
    }
}

bool LoadFonts()
{
    // A font that fails stays empty and the next is still loaded.
    FontArial18.Load("font\\Arial_18.font");
    FontArial24.Load("font\\Arial_24.font");
    FontInfoPanel.Load("font\\info_panel.font");
    return FontInfoPanelSmall.Load("font\\info_panel_smoll.font");
}
