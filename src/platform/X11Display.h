#pragma once

// Inside the platform layer only: what the SDL backend asks of the X server itself, where SDL
// has no answer. Without an X11 video driver each call does nothing and reports false.

struct SDL_Window;

namespace platform {

// From now on a lost connection to the X server ends the game through DisplayLost instead of
// Xlib's own handler, which would exit through the static destructors and talk to the lost
// display again from there.
void WatchForDisplayLoss();

// The window's size as the X server has it now, whatever SDL believes (a full-screen request
// that no window manager carried out leaves SDL believing the display's size).
bool RealWindowSize(SDL_Window* window, int* width, int* height);

// Where the pointer is now relative to the window's top left, as the X server has it.
bool PointerInWindow(SDL_Window* window, int* x, int* y);

}  // namespace platform
