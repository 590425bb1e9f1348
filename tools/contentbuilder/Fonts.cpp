// The four bitmap fonts: every Windows-1251 code from the space to 255, rendered with FreeType
// from a DejaVu face into the game's ".font" layout (u32 first, count, height; then per glyph
// u32 width and width x height coverage bytes, rows top to bottom).

#include "AssetFamilies.h"

#include "platform/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace {

const int kFirstCode = 32;
const int kGlyphCount = 256 - kFirstCode;

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The Unicode character of a Windows-1251 byte; 0 for the one byte the code page leaves unused.
uint32_t UnicodeOf(int code)
{
    const std::string utf8 = platform::Cp1251ToUtf8(std::string(1, char(code)));
    if (utf8 == "?" && code != '?')
        return 0;
    const auto b = [&](size_t i) { return uint32_t(static_cast<uint8_t>(utf8[i])); };
    if (utf8.size() == 1)
        return b(0);
    if (utf8.size() == 2)
        return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
}

class FontRenderer {
public:
    FontRenderer()
    {
        if (FT_Init_FreeType(&library_))
            throw BuildError("FreeType cannot start");
    }
    ~FontRenderer()
    {
        if (face_)
            FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }

    // Picks the largest pixel size whose ascent and descent fit the cell height.
    void Open(const std::string& facePath, int cellHeight)
    {
        if (face_)
            FT_Done_Face(face_);
        face_ = nullptr;
        if (FT_New_Face(library_, facePath.c_str(), 0, &face_))
            throw BuildError("cannot open the face " + facePath);
        for (int ppem = cellHeight; ppem > 4; --ppem) {
            FT_Set_Pixel_Sizes(face_, 0, ppem);
            ascent_ = int(face_->size->metrics.ascender >> 6);
            const int descent = int(-face_->size->metrics.descender >> 6);
            if (ascent_ + descent <= cellHeight) {
                baseline_ = ascent_ + (cellHeight - ascent_ - descent) / 2;
                return;
            }
        }
        throw BuildError("no pixel size of " + facePath + " fits a cell of that height");
    }

    // One glyph record: its advance as the width, coverage clipped to the cell.
    void AppendGlyph(std::vector<uint8_t>& out, int code, int cellHeight)
    {
        const uint32_t ch = UnicodeOf(code);
        const uint32_t shown = ch == 0 || ch == 0xA0 ? ' ' : ch;
        if (FT_Load_Char(face_, shown, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
            throw BuildError("FreeType cannot render a glyph");
        const FT_GlyphSlot slot = face_->glyph;
        const int width = std::max(1, int((slot->advance.x + 32) >> 6));
        std::vector<uint8_t> cell(size_t(width) * cellHeight, 0);
        const FT_Bitmap& bitmap = slot->bitmap;
        for (int row = 0; row < int(bitmap.rows); ++row) {
            const int y = baseline_ - slot->bitmap_top + row;
            if (y < 0 || y >= cellHeight)
                continue;
            for (int col = 0; col < int(bitmap.width); ++col) {
                const int x = slot->bitmap_left + col;
                if (x >= 0 && x < width)
                    cell[size_t(y) * width + x] = bitmap.buffer[row * bitmap.pitch + col];
            }
        }
        PutU32(out, uint32_t(width));
        out.insert(out.end(), cell.begin(), cell.end());
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int ascent_ = 0;
    int baseline_ = 0;
};

}  // namespace

void BuildFonts(BuildContext& context)
{
    FontRenderer renderer;
    // Each line: game path, DejaVu face file, cell height in pixels.
    for (const BuildContext::Line& line : context.ReadTable("fonts.txt")) {
        if (line.words.size() != 3)
            throw BuildError("fonts.txt line " + std::to_string(line.number) + ": want path, face, height");
        const int height = std::stoi(line.words[2]);
        renderer.Open(context.fontDir + "/" + line.words[1], height);
        std::vector<uint8_t> file;
        PutU32(file, kFirstCode);
        PutU32(file, kGlyphCount);
        PutU32(file, uint32_t(height));
        for (int code = kFirstCode; code < 256; ++code)
            renderer.AppendGlyph(file, code, height);
        context.data.Write(line.words[0], file);
    }
}
