#pragma once

#include "display/Display.h"
#include "image/ScreenImages.h"
#include "platform/Rect.h"
#include "ui/ScreenPresenter.h"

// The screen as a test without a window has it: the display's size set to width x height,
// BackImage a black surface of that size in the display's pixel format (set that first), the
// presenter sized to it. BackImage.FreePixels lets it go.
inline void MakeHeadlessScreen(int width, int height)
{
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenRect = Rect{0, 0, width, height};
    BackImage.CreateSurface(width, height);
    BackImage.surface->Fill(nullptr, 0);
    Presenter.Init(width, height);
}
