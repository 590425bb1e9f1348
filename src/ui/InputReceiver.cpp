/*
 * Gives receivers their default behaviour and the display two functions that act on the top of the
 * stack. Key presses, characters and redraws do nothing here unless a screen overrides them.
 * Changed rectangles go to the shared Presenter, which copies the background back over them in a
 * later frame.
 */
#include "ui/InputReceiver.h"

#include <memory>

#include "display/Display.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "image/SpanRegion.h"
#include "ui/ScreenPresenter.h"

InputReceiver* CurrentReceiver = nullptr;

bool RedrawCurrentReceiver()
{
    if (!CurrentReceiver)
        return false;
    CurrentReceiver->RedrawAll(&BackImage);
    return true;
}

void PresentCurrentReceiver()
{
    if (CurrentReceiver)
        CurrentReceiver->Present();
}

InputReceiver::InputReceiver() : previous(CurrentReceiver)
{
    CurrentReceiver = this;
}

InputReceiver::~InputReceiver()
{
    delete background;
    // Reverse order of destruction matters: if a lower receiver went first, the upper one would
    // later make that deleted receiver current again.
    CurrentReceiver = previous;
}

void InputReceiver::OnChar(int code, intptr_t keyData) {}

void InputReceiver::OnKeyDown(int virtualKey) {}

void InputReceiver::Invalidate(int x0, int y0, int x1, int y1)
{
    Presenter.AddRect(x0, y0, x1, y1);
}

void InputReceiver::RedrawAll(Image* target) {}

int InputReceiver::Frame()
{
    return 0;
}

void InputReceiver::Suspend() {}

void InputReceiver::RestoreBackground()
{
    // The live regions are repainted by the screen itself every frame: leave them out.
    std::unique_ptr<SpanRegion> clip;
    if (HasLiveRegions()) {
        SpanRegion live(0, ScreenHeight, 8);
        live.Clear();
        AddLiveRegions(&live);
        // The clip is the whole screen minus the live areas. Without live regions it stays null
        // and the restore is not cut.
        clip = live.ComplementInRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
    }
    Presenter.RestoreBackground(&BackImage, background, clip.get(), 0, 0);
}

void InputReceiver::Present()
{
    Presenter.Present();
}

bool InputReceiver::HasLiveRegions()
{
    return false;
}

void InputReceiver::AddLiveRegions(SpanRegion* into) {}
