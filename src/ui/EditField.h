#pragma once

#include <cstdint>

#include "draw/BitmapFont.h"
#include "platform/Rect.h"
#include "ui/Widget.h"

// A one-line text entry in a bitmap font with a blinking caret. It takes typed characters and
// the editing keys as its owner forwards them and refuses a character that would make the text
// as wide as the field, or longer than kMaxLength bytes.
class EditField : public Widget {
public:
    // The longest name the settings give back.
    static constexpr int kMaxLength = 63;

    EditField() = default;
    ~EditField() override { delete[] text; }

    // Places the field and empties its text.
    void SetRect(int x, int y, int width, int height);
    // A copy of the text (cut to kMaxLength bytes); the caret stays, but not past the end.
    void SetText(const char* newText);
    void CaretToEnd();
    int Length() const;

    bool Update(Image* target) override;
    void Draw(Image* target) override;
    // Bytes from 32 up are typed in at the caret; smaller ones (Enter, Tab) are ignored.
    void OnChar(int character, intptr_t keyData) override;
    // Left, Right, Home, End, Delete and Backspace.
    void OnKeyDown(int key) override;

    // The caret is drawn in the second half of every 0.6 s of game time.
    static bool CaretShownAt(double time);

    Rect rect;
    char* text = nullptr;  // heap, Windows-1251; never null once the rectangle is set
    int caret = 0;
    const BitmapFont* font = &FontArial18;
    uint32_t colour = 0;
};
