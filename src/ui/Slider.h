#pragma once

#include "image/Image.h"
#include "platform/Rect.h"
#include "ui/Widget.h"

// One arrow of a slider and how the mouse stands on it.
struct ArrowState {
    static constexpr int kIdle = 0;
    static constexpr int kHeld = 1;
    static constexpr int kHovered = 2;

    // One frame of the arrow: true when it steps the value now. A press steps at once; held, it
    // steps again after 0.6 s and then every 0.05 s, at most once a frame.
    bool Click();

    Rect rect;
    int state = kIdle;
    bool repeating = false;
    double time = 0.0;  // game time of the last step; 0 = none
    const Widget* widget = nullptr;  // the slider, for the pointer in its owner's coordinates
};

// Chooses an integer in [min, max]: a left arrow, a track and a right arrow side by side.
// The arrows step the value, holding them repeats, dragging on the track sets it directly. The
// track shows its "filled" picture left of the value and its "empty" one right of it.
class Slider : public Widget {
public:
    explicit Slider(int gap = 0) : gap(gap) {}

    // Loads "<name>_left_up", "_left_down", "_left_select", "_right_up", "_right_down",
    // "_right_select", the track pictures "_left" (filled) and "_right" (empty), which must be of
    // one size, and an optional thumb "_bar". Missing pictures are fatal.
    void LoadImages(int atX, int atY, const char* name);

    // Lays the slider out, forgets the arrows' states, draws.
    void Refresh(Image* target) override;
    bool Update(Image* target) override;
    void Draw(Image* target) override;

    // The value the track maps the screen column px to (px is kept on the track).
    int ValueAtColumn(int px) const;
    // The screen column of the value on the track.
    int ThumbColumn() const;
    Rect Bounds() const { return Rect{x, y, x + width, y + height}; }

    Image leftUp, leftDown, leftSelect;
    Image rightUp, rightDown, rightSelect;
    Image filled, empty, thumb;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ArrowState left;
    ArrowState right;
    int min = 0;
    int max = 6;
    int step = 1;
    int value = 0;
    int trackStart = 0;
    int trackEnd = 0;
    int thumbX = 0;
    int gap;

private:
    void Layout();
};
