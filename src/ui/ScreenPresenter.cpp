#include "ui/ScreenPresenter.h"

#include "display/Display.h"
#include "draw/RegionBlits.h"

ScreenPresenter Presenter;

namespace {

// Room for four spans a row before a row has to grow.
constexpr int kSpansPerRow = 4;

}  // namespace

void ScreenPresenter::Init(int w, int h)
{
    width = w;
    height = h;
    bounds = Rect{0, 0, w, h};
    regions[0].ResizeEmpty(0, h, kSpansPerRow);
    regions[1].ResizeEmpty(0, h, kSpansPerRow);
    index = 0;
}

void ScreenPresenter::Swap()
{
    index = 1 - index;
    Current()->Clear();
}

Rect ScreenPresenter::Clamp(int x0, int y0, int x1, int y1) const
{
    return ClampRect(Rect{x0, y0, x1, y1}, bounds);
}

void ScreenPresenter::AddRect(int x0, int y0, int x1, int y1)
{
    Current()->AddRect(Clamp(x0, y0, x1, y1));
}

void ScreenPresenter::AddRectToBoth(int x0, int y0, int x1, int y1)
{
    const Rect rect = Clamp(x0, y0, x1, y1);
    regions[0].AddRect(rect);
    regions[1].AddRect(rect);
}

void ScreenPresenter::AddRegion(const SpanRegion* region)
{
    if (region)
        Current()->Unite(*region);
}

void ScreenPresenter::ClipTo(const SpanRegion* region)
{
    if (region)
        Current()->Intersect(*region);
}

void ScreenPresenter::CopyThrough(Image* target, Image* source, int x, int y)
{
    CopyRegion(target, x, y, source, *Current());
}

void ScreenPresenter::RestoreBackground(Image* target, Image* source, const SpanRegion* clip, int x, int y)
{
    SpanRegion* due = PageFlipping ? Other() : Current();
    if (clip)
        due->Intersect(*clip);
    CopyRegion(target, x, y, source, *due);
    Swap();
}

void ScreenPresenter::Present()
{
    if (PageFlipping)
        return;
    // The whole back surface goes to the window every frame, with the software cursor drawn in
    // for the copy only; the regions serve only the restoring.
    const DisplayHooks& hooks = GetDisplayHooks();
    const bool cursor = IsSoftwareCursorEnabled();
    if (cursor && hooks.cursorDraw)
        hooks.cursorDraw();
    PresentRect(nullptr, false);
    if (cursor && hooks.cursorRestore)
        hooks.cursorRestore();
}

void InitPresenter()
{
    Presenter.Init(ScreenWidth, ScreenHeight);
}
