/*
 * Keeps a line of text with a caret, edited by forwarded characters and keys, and draws it over
 * the owner's background. SetRect comes first, as it gives the width that typing is checked
 * against and creates the empty text. Every edit keeps caret between 0 and the text length, which
 * the insertions and byte moves depend on.
 */
#include "ui/EditField.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/DynArray.h"
#include "base/GameClock.h"
#include "image/ColorMatch.h"
#include "image/DrawImage.h"
#include "platform/Keys.h"
#include "ui/WidgetScreen.h"

namespace {

constexpr double kCaretPeriod = 0.6;

}  // namespace

void EditField::SetRect(int x, int y, int width, int height)
{
    rect = Rect{x, y, x + width, y + height};
    SetText("");
}

void EditField::SetText(const char* newText)
{
    std::string copy(newText ? newText : "");
    // Only the length is limited here; the width check applies to typed characters alone.
    if (copy.size() > static_cast<size_t>(kMaxLength))
        copy.resize(kMaxLength);
    AssignString(&text, copy.c_str());
    if (caret > Length())
        caret = Length();
}

int EditField::Length() const
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

void EditField::CaretToEnd()
{
    caret = Length();
}

void EditField::OnChar(int character, intptr_t keyData)
{
    // The cast to an unsigned byte keeps characters above 127 from counting as negative and being
    // dropped as control codes.
    const unsigned char byte = static_cast<unsigned char>(character);
    if (byte < 32 || Length() >= kMaxLength)
        return;
    std::string candidate(text ? text : "");
    candidate.insert(static_cast<size_t>(caret), 1, static_cast<char>(byte));
    // Refusing equality leaves a pixel for the caret: in a field 100 wide the text reaches at most
    // 99.
    if (font && font->TextExtent(candidate.c_str(), -1).width >= rect.Width())
        return;
    AssignString(&text, candidate.c_str());
    ++caret;
}

void EditField::OnKeyDown(int key)
{
    const int length = Length();
    switch (key) {
    case platform::VkLeft:
        if (caret > 0)
            --caret;
        break;
    case platform::VkRight:
        if (caret < length)
            ++caret;
        break;
    case platform::VkHome: caret = 0; break;
    case platform::VkEnd: caret = length; break;
    case platform::VkDelete:
        // The count includes the terminating zero: in "abc" with the caret at 1, two bytes move
        // and leave "ac".
        if (caret < length)
            std::memmove(text + caret, text + caret + 1, static_cast<size_t>(length - caret));
        break;
    case platform::VkBack:
        if (caret > 0) {
            // One byte more than for Delete, as the character at the caret moves too: "abc" with
            // the caret at 1 moves three bytes and becomes "bc".
            std::memmove(text + caret - 1, text + caret, static_cast<size_t>(length - caret + 1));
            --caret;
        }
        break;
    default: break;
    }
}

bool EditField::CaretShownAt(double time)
{
    return std::fmod(time, kCaretPeriod) / kCaretPeriod >= 0.5;
}

bool EditField::Update(Image* target)
{
    Draw(target);
    return true;
}

void EditField::Draw(Image* target)
{
    if (!IsVisible() || !target || !target->surface)
        return;
    if (owner)
        DrawImage(target->surface, owner->background, 0, 0, &rect);
    if (font && text)
        font->DrawText(target->surface, text, colour, rect.left, rect.top, &rect);
    if (CaretShownAt(GameTime())) {
        const int x = rect.left + (font && caret > 0 ? font->TextExtent(text, caret).width : 0);
        const int height = font ? font->CharExtent('A').height : 0;
        // Text from SetText may be wider than the field; a caret beyond the edge then gives an
        // empty bar and is not drawn.
        const Rect bar = IntersectRects(Rect{x, rect.top, x + 1, rect.top + height}, rect);
        if (!bar.IsEmpty())
            FillRectColor(target->surface, colour, &bar);
    }
    InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
}
