#pragma once

#include <cstdint>

#include "platform/Message.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

// The game window and the display behind it: full screen shows an 800x600 16-bit picture with
// page flipping (a front and a back surface that exchange their pixels on each flip); a window
// shows it in the desktop's pixel format, presented by copying the back surface to the front.
// Everything the game draws goes to the back surface (BackImage, above this layer).

// Results of the set-up calls: 0 for success.
using DisplayResult = int32_t;
constexpr DisplayResult kDisplayOk = 0;
constexpr DisplayResult kDisplayFailed = static_cast<int32_t>(0x80004005);
// What a failed creation of the window's back surface reports, whatever went wrong.
constexpr DisplayResult kDisplayInvalidObject = static_cast<int32_t>(0x88760082);

// Display state; one window and one display per process.
extern bool DirectDrawObject;  // the display is set up
extern int ScreenWidth;        // 320 x 200 until the window is created
extern int ScreenHeight;
extern Rect ScreenRect;        // (0, 0, ScreenWidth, ScreenHeight): the usual clip rectangle
extern bool FullScreenMode;
extern bool PageFlipping;      // a window forces it off
extern bool VerticalSync;
extern bool BackInVideoMemory;
extern bool SoftwareCursorEnabled;
extern bool DisplaySwitching;  // ToggleFullScreen is re-creating window and display

// The calls this layer makes upward, to the layers that own the work; all of them are filled in
// one place, InstallDisplayHooks (ui), at start-up. An empty one is skipped.
struct DisplayHooks {
    // The screen's surfaces were made (or the back one replaced): FrontImage and BackImage take
    // them over; and they are about to go: the images let go of them.
    void (*attachSurfaces)(platform::Surface* front, platform::Surface* back) = nullptr;
    void (*releaseSurfaces)() = nullptr;
    // The surface BackImage holds now (while a puzzle is set up it holds an off-screen one).
    platform::Surface* (*backImageSurface)() = nullptr;
    // Every live picture is converted to the new display format after a switch.
    void (*convertAllImages)() = nullptr;
    // The current input receiver draws the whole screen into BackImage; false when there is none.
    bool (*redrawCurrentReceiver)() = nullptr;
    // The current input receiver brings its finished frame to the display (the message pump).
    void (*presentCurrentReceiver)() = nullptr;
    // The software cursor.
    void (*cursorInit)() = nullptr;
    void (*cursorDraw)() = nullptr;
    void (*cursorRestore)() = nullptr;
};
DisplayHooks& GetDisplayHooks();

// Creates the window (caption: the application name) and sets up the display. A window that
// cannot be made gives kDisplayFailed without a message; a failed display step shows its
// message, releases the display, destroys the window and returns its result.
DisplayResult CreateAppWindow(platform::WindowProcedure procedure, int iconId, bool fullScreen, int width,
                              int height, int bitsPerPixel);
DisplayResult InitDirectDraw(bool fullScreen, int width, int height, int bitsPerPixel);
DisplayResult ReportDDError(DisplayResult result, const char* text);
void ReleaseDirectDraw();
// Our surfaces are never lost; kept for the callers that restore after an activation.
bool RestorePrimarySurface();

// The front (visible) and back surfaces of the display; null while it is not set up.
platform::Surface* FrontSurface();
platform::Surface* BackSurface();
// The back buffer of the flip chain (null without page flipping).
platform::Surface* FlipBackSurface();

void FlipPages();
void PresentScreen();
// Copies rect (null: the whole screen) of the back surface to the visible one. Does nothing
// with page flipping unless forced.
// Each returns whether it showed a picture.
bool PresentRect(const Rect* rect, bool forced);
bool PresentRectInFlipMode(const Rect* rect);

DisplayResult SetBackBufferMemory(bool video);
DisplayResult MoveBackToVideoMemory();
// Switches between full screen and window at run time, keeping every picture usable.
DisplayResult ToggleFullScreen(bool fullScreen);

void SetVerticalSync(bool wait);
bool IsSoftwareCursorEnabled();
bool IsSwitchingDisplay();
