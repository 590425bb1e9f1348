#pragma once

#include "base/DynArray.h"
#include "image/Image.h"
#include "platform/Rect.h"

// A screen transition draws a new full-screen picture into the target (the back image) over a
// few frames. Each step only draws and says what it changed; the frame loop that runs it
// presents that, so the effects are exercised without a display.
class TransitionEffect {
public:
    TransitionEffect(Image* target, Image* picture) : target(target), picture(picture) {}
    virtual ~TransitionEffect() = default;
    TransitionEffect(const TransitionEffect&) = delete;
    TransitionEffect& operator=(const TransitionEffect&) = delete;

    // Hides the cursor and runs the steps in a frame loop of their own until the last, leaving
    // both display pages with the new screen. A quit request throws ThrowEndApplication.
    void Run();

    // Draws one frame; true while the transition goes on. frameTime must hold the length of the
    // frame being drawn; frameCount and elapsed are advanced by the caller after each step.
    virtual bool Step() = 0;

    int frameCount = 0;
    double elapsed = 0.0;
    double frameTime = 0.0;
    Image* target;
    Image* picture;
    // What the last step changed, for a window to show at once (empty: nothing).
    Rect presentRect;
    // The dissolves also copy the screen to the front page while pages flip, so that the page
    // coming back holds every cell revealed so far.
    bool presentInFlipMode = false;

protected:
    // The part both pictures cover: pixels are only copied where both have them.
    int Width() const;
    int Height() const;
    Rect WholeTarget() const;
};

// The picture revealed downward in place (mode 0) or dropping in from above (mode 1) at a
// constant 500 pixels per second.
class Slide : public TransitionEffect {
public:
    Slide(Image* target, Image* picture, int mode) : TransitionEffect(target, picture), mode(mode) {}
    bool Step() override;

    double speed = 0.0;
    double position = 0.0;
    int mode;
};

// The picture revealed one cell of an n x n lattice per frame: every pixel (cx + n k, cy + n r).
class TileDissolve : public TransitionEffect {
public:
    TileDissolve(Image* target, Image* picture, bool diagonal);
    bool Step() override;

    struct Cell {
        int cx;
        int cy;
    };
    int n;
    int diagonal;
    DynArray<Cell> order;  // owns its cells
};

// The picture grows from a band of 1 % of its height to its full height in one second,
// anchored at the top (0), the bottom (1) or the centre (2).
class StretchWipe : public TransitionEffect {
public:
    StretchWipe(Image* target, Image* picture, int anchor) : TransitionEffect(target, picture), anchor(anchor) {}
    bool Step() override;

    int anchor;
};

// 20 horizontal bands sliding in alternately from the left and the right at 1000 pixels per second.
class BandSlide : public TransitionEffect {
public:
    using TransitionEffect::TransitionEffect;
    bool Step() override;

    double position = 0.0;
};

constexpr int kTransitionKinds = 8;

// The effect of one of the eight kinds: 0 diagonal dissolve of 4 x 4 cells, 1 row dissolve of
// 8 x 8, 2-4 stretch wipes from the top, the bottom and the centre, 5 and 6 slides, 7 bands.
// Null for any other kind.
TransitionEffect* CreateTransition(Image* target, Image* picture, int kind);

// Plays a transition of that kind from what the target shows to the picture; false (and nothing
// drawn) for a kind that does not exist.
bool RunTransition(Image* target, Image* picture, int kind);
