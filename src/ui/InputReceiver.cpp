#include "ui/InputReceiver.h"

#include "display/Display.h"
#include "image/Image.h"
#include "image/ScreenImages.h"

InputReceiver* CurrentReceiver = nullptr;

namespace {

// A display switch (and an activation in full screen) repaints through the current receiver.
bool RedrawCurrentReceiver()
{
    if (!CurrentReceiver)
        return false;
    CurrentReceiver->RedrawAll(&BackImage);
    return true;
}

const bool Registered = [] {
    GetDisplayHooks().redrawCurrentReceiver = RedrawCurrentReceiver;
    return true;
}();

}  // namespace

InputReceiver::InputReceiver() : previous(CurrentReceiver)
{
    CurrentReceiver = this;
}

InputReceiver::~InputReceiver()
{
    delete background;
    CurrentReceiver = previous;
}

void InputReceiver::OnChar(int code, intptr_t keyData) {}

void InputReceiver::OnKeyDown(int virtualKey) {}

void InputReceiver::Invalidate(int x0, int y0, int x1, int y1) {}

void InputReceiver::RedrawAll(Image* target) {}

int InputReceiver::Frame()
{
    return 0;
}

void InputReceiver::Suspend() {}

void InputReceiver::RestoreBackground() {}

// In a window the whole back surface goes to the screen every frame, with the software cursor
// drawn in for the copy only; with page flipping the flip that follows shows the frame.
void InputReceiver::Present()
{
    if (PageFlipping)
        return;
    const DisplayHooks& hooks = GetDisplayHooks();
    const bool cursor = IsSoftwareCursorEnabled();
    if (cursor && hooks.cursorDraw)
        hooks.cursorDraw();
    PresentRect(nullptr, false);
    if (cursor && hooks.cursorRestore)
        hooks.cursorRestore();
}

bool InputReceiver::HasLiveRegions()
{
    return false;
}

void InputReceiver::AddLiveRegions(SpanRegion* into) {}
