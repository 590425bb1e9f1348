#pragma once

#include <cstdint>

#include "base/DynArray.h"
#include "menu/SlidingBoard.h"
#include "platform/Rect.h"
#include "ui/Widget.h"

class BitmapFont;
class Button;

// The credits text: the lines of "credits.txt" ("credits_e.txt" in English) centred in a
// rectangle, scrolling up 20 pixels a second without end, the first line following the last.
class CreditsText : public Widget {
public:
    CreditsText();

    // Stores the rectangle (board coordinates) and reads the file; a missing file gives one line
    // that says so.
    void Read(int left, int top, int right, int bottom);
    bool Update(Image* target) override;
    void Draw(Image* target) override;

    uint32_t fillColour = 0x78B0C0;
    Rect rect;
    DynArray<StringHolder> lines{256, true};
    double timeLeftOver = 0.0;
    double secondsPerPixel = 0.05;
    int scroll = 0;
    const BitmapFont* font;
    bool firstDraw = true;
};

// The credits, opened by the menu's logo; OK, Esc or a fresh Enter closes it (always with 1).
class CreditsBoard : public SlidingBoard {
public:
    void Build();
    int Frame() override;

    CreditsText* text = nullptr;
};
