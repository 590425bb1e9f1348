#pragma once

#include <cstdint>

class Image;
class SpanRegion;

// The base of every screen, board and message box. Receivers form a stack: constructing one
// makes it CurrentReceiver (the window procedure hands it characters and key presses) and
// destroying it makes the one before current again, so keys always reach the newest live screen.
// Receivers are destroyed in the reverse order of their construction. A screen that has done
// its work asks to close; its runner sees that between frames and takes the screen down, so no
// screen is deleted from inside its own frame or key handling.
class InputReceiver {
public:
    InputReceiver();
    // Frees the background picture and restores the previous receiver.
    virtual ~InputReceiver();
    InputReceiver(const InputReceiver&) = delete;
    InputReceiver& operator=(const InputReceiver&) = delete;

    // A typed character (its Windows-1251 byte) and the key data of its key.
    virtual void OnChar(int code, intptr_t keyData);
    virtual void OnKeyDown(int virtualKey);
    // Reports a changed rectangle of the screen.
    virtual void Invalidate(int x0, int y0, int x1, int y1);
    // Draws the whole screen into target (full repaints and transitions).
    virtual void RedrawAll(Image* target);
    // One frame of work and drawing; modal loops end on a non-zero result.
    virtual int Frame();
    // A modal interruption follows (the settings board, a question): stop what runs by time.
    virtual void Suspend();
    // First call of every frame: the background comes back where the last frames drew.
    virtual void RestoreBackground();
    // Brings the finished frame to the display.
    virtual void Present();
    // Areas the screen repaints completely every frame, left out of the background restore.
    virtual bool HasLiveRegions();
    virtual void AddLiveRegions(SpanRegion* into);

    void RequestClose() { closeRequested = true; }
    bool CloseRequested() const { return closeRequested; }

    Image* background = nullptr;  // owned; may be null
    InputReceiver* previous;

private:
    bool closeRequested = false;
};

// The top of the receiver stack; null before the first screen.
extern InputReceiver* CurrentReceiver;

// The display's seams for the receivers (installed by InstallDisplayHooks): a display switch
// (and an activation in full screen) repaints the whole screen through the current receiver,
// false when there is none; the message pump presents its finished frame.
bool RedrawCurrentReceiver();
void PresentCurrentReceiver();
