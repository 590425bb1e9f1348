/*
 * Lays out and draws one line of mixed words and pictures. Append splits a marked text into runs
 * and Measure adds up their widths and takes the greatest height. Draw walks the same runs, moving
 * right by each one's width. Text runs reach the font through their line, so the font must outlive
 * both.
 */
#include "ui/RichText.h"

#include <string>

#include "draw/TranslucentBlits.h"
#include "platform/Rect.h"

TextRun::TextRun(RichTextLine* owner, const char* words, const TextStyle& textStyle)
    : RichTextRun(owner), style(textStyle)
{
    AssignString(&text, words);
    // Without a font the run keeps a size of zero and Draw shows nothing for it.
    if (line->font) {
        const TextSize size = line->font->TextExtent(text, -1);
        width = size.width;
        height = size.height;
    }
}

void TextRun::Draw(Image* target, int x, int y, const Rect& clip, int opacity) const
{
    if (line->font && target->surface)
        line->font->DrawTextAlpha(target->surface, text, style.CurrentColour(), opacity, x, y, &clip);
}

ImageRun::ImageRun(RichTextLine* owner, const char* name) : RichTextRun(owner)
{
    picture.LoadChecked(name);
}

void ImageRun::Draw(Image* target, int x, int y, const Rect& clip, int opacity) const
{
    DrawImageTranslucent(target->surface, &picture, x, y, static_cast<uint8_t>(opacity), &clip);
}

void RichTextLine::Append(const char* text, const TextStyle& style)
{
    // Words gather here until a picture or the end of the text. "a<<b<coin>c" becomes the words
    // "a<b", the picture "coin" and the words "c".
    std::string pending;
    auto flush = [&] {
        // Nothing pending makes no run, so two pictures side by side have no empty text between
        // them.
        if (!pending.empty())
            runs.Add(new TextRun(this, pending.c_str(), style));
        pending.clear();
    };
    for (const char* p = text ? text : ""; *p;) {
        // The doubled sign has to be tested first, or it would be taken for the start of a picture
        // name.
        if (p[0] == '<' && p[1] == '<') {
            pending += '<';
            p += 2;
            continue;
        }
        if (p[0] == '<') {
            const char* close = p + 1;
            while (*close && *close != '>')
                ++close;
            // A name that is never closed ends the text; the words before it stay.
            if (!*close)
                break;
            flush();
            runs.Add(new ImageRun(this, std::string(p + 1, close).c_str()));
            p = close + 1;
            continue;
        }
        pending += *p++;
    }
    flush();
    Measure();
}

void RichTextLine::AppendItems(const OneParam* entry)
{
    TextItems items;
    ParseTextItems(entry, &items);
    // New runs join those already in the line, so the items follow one another in their order.
    for (const TextItem* item : items.items)
        Append(item->text, item->style);
}

void RichTextLine::Measure()
{
    width = 0;
    height = 0;
    for (const RichTextRun* run : runs) {
        const TextSize size = run->Size();
        width += size.width;
        if (size.height > height)
            height = size.height;
    }
}

void RichTextLine::Draw(Image* target, int x, int y, Rect clip, int opacity) const
{
    if (!target || !target->surface)
        return;
    const int w = target->surface->Width();
    const int h = target->surface->Height();
    // The clip is the method's own copy. On a surface 800 wide, a clip from -20 to 900 becomes 0
    // to 800.
    ClampInt(clip.left, 0, w);
    ClampInt(clip.right, 0, w);
    ClampInt(clip.top, 0, h);
    ClampInt(clip.bottom, 0, h);
    for (const RichTextRun* run : runs) {
        run->Draw(target, x, y, clip, opacity);
        x += run->Size().width;
    }
}
