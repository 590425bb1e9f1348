#pragma once

#include <cstdint>

#include "platform/Rect.h"
#include "platform/Surface.h"

// The width of a run of text and the height of its font, in pixels.
struct TextSize {
    int width = 0;
    int height = 0;
};

// One glyph: its advance width and width x height coverage bytes, rows top to bottom.
struct GlyphEntry {
    int32_t width = 0;
    const uint8_t* coverage = nullptr;
};

// An anti-aliased bitmap font for one range of character codes, read from a ".font" file:
// u32 first code, u32 glyph count, u32 height, then per glyph u32 width and its coverage.
// A font that could not be loaded is empty: it measures nothing and draws nothing.
class BitmapFont {
public:
    BitmapFont() = default;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;
    ~BitmapFont();

    // False (and an empty font, reported in the debug output) when the file is missing or broken.
    bool Load(const char* path);
    bool IsEmpty() const { return glyphs == nullptr; }
    // Back to an empty font.
    void Clear();

    // Table index for a character (taken as a byte); codes outside the font use the space glyph
    // when the font has one, else glyph 0.
    int GlyphIndex(int c) const;

    // Width of the first n characters (stopping at the NUL; n = -1 for the whole text) and the
    // font height.
    TextSize TextExtent(const char* text, int n) const;
    TextSize CharExtent(int c) const;
    // How many leading characters of text fit in maxWidth pixels: the longest start no wider
    // than it (0 when even the first character is wider). Reads no further than the first
    // character that does not fit, however long the text.
    int FittingLength(const char* text, int maxWidth) const;

    // Blends a NUL-terminated text in a COLORREF colour (red in the low byte) with the top-left
    // corner of its first cell at (x, y), clipped to clip (null: the surface). Every glyph
    // advances the pen by its full width, clipped or not.
    void DrawText(platform::Surface* surface, const char* text, uint32_t colour, int x, int y,
                  const Rect* clip) const;
    // The same at an overall opacity 0..255: each pixel's weight is coverage x opacity >> 8.
    void DrawTextAlpha(platform::Surface* surface, const char* text, uint32_t colour, int opacity,
                       int x, int y, const Rect* clip) const;

    int32_t first = 0;
    int32_t count = 0;
    int32_t height = 0;
    uint8_t* data = nullptr;        // the file after its 12-byte head
    GlyphEntry* glyphs = nullptr;  // count entries pointing into data

private:
    void Draw(platform::Surface* surface, const char* text, uint32_t colour, int opacity, int x, int y,
              const Rect* clip) const;
};

// Builds the font from a whole ".font" file image; false leaves the font empty. The loader's
// checks live here so that they can be exercised on buffers.
bool ParseFont(BitmapFont* font, const uint8_t* file, uint64_t size, const char* name);

// The four fonts of the game, loaded once at start-up.
extern BitmapFont FontArial18;         // "font\Arial_18.font": text fields and menu boards
extern BitmapFont FontArial24;         // "font\Arial_24.font"
extern BitmapFont FontInfoPanel;       // "font\info_panel.font": the puzzle's message panel
extern BitmapFont FontInfoPanelSmall;  // "font\info_panel_smoll.font"

// Loads the four fonts in that order; the result of the last load.
bool LoadFonts();
