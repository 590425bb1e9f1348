/*
 * Shows a text file as an endlessly rolling list on a modal board. Build creates the buttons and
 * the text widget, and Read fills its lines before the first draw. From then on Update turns
 * elapsed time into a pixel offset, restores the board's background and draws the lines that fall
 * inside the rectangle.
 */
#include "menu/CreditsBoard.h"

#include <cstdio>
#include <cstring>

#include "base/DataFiles.h"
#include "base/GameClock.h"
#include "draw/BitmapFont.h"
#include "image/ColorMatch.h"
#include "image/DrawImage.h"
#include "menu/BoardButtons.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "ui/Button.h"
#include "ui/WidgetScreen.h"

namespace {

void AddLine(DynArray<StringHolder>* lines, const char* text)
{
    char* copy = nullptr;
    AssignString(&copy, text);
    lines->Add(new StringHolder(copy));
}

}  // namespace

CreditsText::CreditsText() : font(&FontArial18) {}

void CreditsText::Read(int left, int top, int right, int bottom)
{
    rect = Rect{left, top, right, bottom};
    const bool english = IsEnglishTexts();
    FILE* file = platform::OpenFile(english ? "credits_e.txt" : "credits.txt", "r");
    if (!file) {
        AddLine(&lines, english ? "File credits_e.txt not found" : "\xD4\xE0\xE9\xEB credits.txt \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED");
        return;
    }
    char line[255];
    while (std::fgets(line, sizeof line, file)) {
        // Cuts at the first CR or LF; a last line without either is kept whole. A line of more
        // than 254 characters goes on in the next entry.
        line[std::strcspn(line, "\r\n")] = '\0';
        AddLine(&lines, line);
    }
    std::fclose(file);
}

bool CreditsText::Update(Image* target)
{
    timeLeftOver += FrameTime();
    const int steps = static_cast<int>(timeLeftOver / secondsPerPixel);
    // The part of a pixel not yet due is carried over, so the speed does not depend on the frame
    // rate: 0.12 s at 0.05 s a pixel gives 2 steps and leaves 0.02 s.
    timeLeftOver -= steps * secondsPerPixel;
    scroll += steps;

    if (!target || !target->surface)
        return true;
    if (owner && owner->background)
        DrawImage(target->surface, owner->background, 0, 0, &rect);
    // An empty file or an empty font has nothing to scroll.
    const int h = font->TextExtent("A", -1).height;
    if (h > 0 && lines.count > 0) {
        const int first = scroll / h;
        // The remainder is zero or negative, so the top line slides out smoothly: with h 20 and
        // scroll 50, first is 2 and y starts 10 pixels above the rectangle.
        int y = rect.top + (-scroll) % h;
        for (int i = 0; y < rect.bottom; ++i, y += h) {
            const char* text = lines[(first + i) % lines.count]->text;
            const int x = (rect.left + rect.right - font->TextExtent(text, -1).width) / 2;
            // Lines that are partly outside at the top or bottom are cut to the rectangle.
            const Rect clip{rect.left, y > rect.top ? y : rect.top, rect.right, y + h < rect.bottom ? y + h : rect.bottom};
            font->DrawText(target->surface, text, 0x00FF00, x, y, &clip);
        }
    }
    InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
    return true;
}

void CreditsText::Draw(Image* target)
{
    if (firstDraw && target && target->surface) {
        FillRectColor(target->surface, fillColour, &rect);
        firstDraw = false;
    }
    Update(target);
}

void CreditsBoard::Build()
{
    auto* boardPicture = new Image;
    boardPicture->LoadChecked("interface\\doska_credits");
    SetPicture(boardPicture);
    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 397, 464, platform::VkEscape)));
    text = new CreditsText;
    text->Read(40, 136, 442, 415);
    AddChild(text);
}

int CreditsBoard::Frame()
{
    int answer = 0;
    if (!SlideAndUpdate(&answer))
        return answer;
    if (okButton->pressed || FreshEnterHeld()) {
        okButton->pressed = false;
        Close(1);
    }
    return 0;
}
