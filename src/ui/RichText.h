#pragma once

#include <cstdint>

#include "base/DynArray.h"
#include "base/ParamTree.h"
#include "draw/BitmapFont.h"
#include "image/Image.h"
#include "platform/Rect.h"
#include "ui/TextStyle.h"

class RichTextLine;

// One piece of a rich text line: words in one style, or an inline picture.
class RichTextRun {
public:
    static constexpr int kText = 1;
    static constexpr int kImage = 2;

    explicit RichTextRun(RichTextLine* line) : line(line) {}
    RichTextRun(const RichTextRun&) = delete;
    RichTextRun& operator=(const RichTextRun&) = delete;
    virtual ~RichTextRun() = default;

    virtual int Kind() const = 0;
    virtual TextSize Size() const = 0;
    // Draws with the top-left corner at (x, y), clipped, at an opacity 0..255.
    virtual void Draw(Image* target, int x, int y, const Rect& clip, int opacity) const = 0;

    RichTextLine* line;
};

class TextRun : public RichTextRun {
public:
    TextRun(RichTextLine* line, const char* text, const TextStyle& style);
    ~TextRun() override { delete[] text; }
    int Kind() const override { return kText; }
    TextSize Size() const override { return TextSize{width, height}; }
    void Draw(Image* target, int x, int y, const Rect& clip, int opacity) const override;

    int width = 0;
    int height = 0;
    char* text = nullptr;
    TextStyle style;
};

class ImageRun : public RichTextRun {
public:
    // The picture is loaded from the image folder; a missing one is fatal.
    ImageRun(RichTextLine* line, const char* name);
    int Kind() const override { return kImage; }
    TextSize Size() const override { return TextSize{picture.width, picture.height}; }
    void Draw(Image* target, int x, int y, const Rect& clip, int opacity) const override;

    Image picture;
};

// A line of text runs and picture runs in one font, all hanging from the same top edge.
// In a text, "<name>" places the picture "name" from the image folder and "<<" writes a single
// '<'; an opening '<' whose name is never closed ends the text there.
class RichTextLine {
public:
    explicit RichTextLine(const BitmapFont* font) : font(font) {}
    RichTextLine(const RichTextLine&) = delete;
    RichTextLine& operator=(const RichTextLine&) = delete;

    // Parses the text into runs in the style and measures the line again.
    void Append(const char* text, const TextStyle& style);
    // Every part of a message entry in its own style (the background is not used).
    void AppendItems(const OneParam* entry);
    // Draws the runs left to right from (x, y), clipped to clip (kept inside the target).
    void Draw(Image* target, int x, int y, Rect clip, int opacity) const;

    DynArray<RichTextRun> runs{8, true};
    int width = 0;
    int height = 0;
    const BitmapFont* font;

private:
    void Measure();
};
