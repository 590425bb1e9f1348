#pragma once

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"

// Keeps what changed on the screen in the last frames as two span regions that alternate each
// frame. At the start of a frame the screen's background is copied back over the area that
// changed before, so moving things leave no trail: the last frame's changes in a window, the
// changes of two frames ago with page flipping (the age of the page that is back in the back).
class ScreenPresenter {
public:
    // Bounds (0, 0, width, height); both regions empty with a row per screen row.
    void Init(int width, int height);
    // The other region becomes current and is emptied.
    void Swap();
    // Rectangles are clamped to the bounds; AddRectToBoth marks both pages of a flip chain.
    void AddRect(int x0, int y0, int x1, int y1);
    void AddRectToBoth(int x0, int y0, int x1, int y1);
    // Union into, or intersection of, the current region; null does nothing.
    void AddRegion(const SpanRegion* region);
    void ClipTo(const SpanRegion* region);
    // Copies source (offset by (x, y)) into target through the current region.
    void CopyThrough(Image* target, Image* source, int x, int y);
    // Copies source back through the region due for restoring (cut by clip when given), then swaps.
    void RestoreBackground(Image* target, Image* source, const SpanRegion* clip, int x, int y);
    // Ends a frame: in a window the whole back image reaches the window, with the cursor in it
    // only for the copy. With page flipping the flip that follows shows it.
    void Present();

    SpanRegion* Current() { return &regions[index]; }
    SpanRegion* Other() { return &regions[1 - index]; }

    Rect bounds;
    int width = 0;
    int height = 0;
    SpanRegion regions[2];
    unsigned index = 0;

private:
    Rect Clamp(int x0, int y0, int x1, int y1) const;
};

extern ScreenPresenter Presenter;

// Start-up: the presenter sized to the screen.
void InitPresenter();
