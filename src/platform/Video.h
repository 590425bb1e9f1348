#pragma once

#include <cstdint>

#include "platform/Message.h"
#include "platform/Surface.h"

namespace platform {

// The game window and the screen behind it. Two backends stand behind these calls: SDL2 (a real
// window) and headless (QUELLORA_BACKEND=headless: surfaces in memory, input from a script,
// frame dumps to PNG). Both read the same input script (QUELLORA_SCRIPT) when one is given.

// --- The window (one per process) ---------------------------------------------------------

// Opens the window with its caption (Windows-1251 or UTF-8) and icon. Full screen covers the
// whole display; a window has a client area of width x height. Messages for the window go to
// procedure. The new window is the active one: an activation message is queued.
bool CreateGameWindow(const char* caption, int iconId, bool fullScreen, int width, int height,
                      WindowProcedure procedure);
// Closes the window; the procedure receives MsgDestroy before this returns.
void DestroyGameWindow();
bool GameWindowExists();
WindowProcedure GameWindowProcedure();
// The system's mouse pointer over the window; the game draws its own, so it is mostly hidden.
void ShowSystemCursor(bool show);

// Closes the window and the video system: the end of a run's use of the screen. Nothing of it
// is left to static destructors, which may run after the display is gone.
void ShutdownVideo();

// When the display goes away under the running game (a logout, a lost connection) the handler
// runs (it stops the sound thread and whatever else must stop; the video calls no longer reach
// the display by then), and the process ends at once with kDisplayLostExitCode, writing
// nothing more.
constexpr int kDisplayLostExitCode = 3;
void SetDisplayLostHandler(void (*handler)());

// --- The screen ---------------------------------------------------------------------------

// Starts the video system; false when it cannot (no display).
bool OpenScreen();
// Releases the surfaces and the video system's screen; the window stays.
void CloseScreen();

// The pixel format a window's surfaces take: the desktop's, unless QUELLORA_FORMAT
// (565, 555, 24 or 32) forces one.
bool DesktopPixelFormat(PixelFormat* format);

// Binds the screen to the window. Full screen shows the width x height picture scaled to the
// display with its aspect kept (black bars) and square pixels (no blur); a window shows it 1:1.
bool SetScreenMode(bool fullScreen, int width, int height, const PixelFormat& format);

// The visible surface, and with flipChain a back buffer attached to it; the caller receives a
// reference of its own (Release it). Surfaces are those of the last SetScreenMode.
Surface* CreatePrimarySurface(bool flipChain);
// The attached back buffer (a new reference), or null without a flip chain.
Surface* AttachedBackBuffer();
// The screen lets go of its surfaces (a mode switch makes new ones); the screen stays open.
void ReleaseScreenSurfaces();

// Page flip: front and back exchange their pixels and the new front is shown.
void FlipScreen();
// Shows what was drawn into the primary surface.
void ShowPrimary();
// Presenting waits for the display's vertical retrace (on by default).
void SetScreenVerticalSync(bool wait);

// The gamma ramp applied in software whenever the picture is shown: 256 entries per channel,
// 0..65535 (identity: i * 257).
struct GammaRamp {
    uint16_t red[256];
    uint16_t green[256];
    uint16_t blue[256];
    static GammaRamp Identity();
};
void GetScreenGammaRamp(GammaRamp* ramp);
void SetScreenGammaRamp(const GammaRamp& ramp);

// Converts a surface through a gamma ramp to rows of 0x00RRGGBB pixels (pitch in pixels).
void ConvertForDisplay(const Surface& surface, const GammaRamp& ramp, uint32_t* out, int outPitch);

// --- Frames -------------------------------------------------------------------------------

// Chooses the millisecond clock of the run: the frame clock when the run is headless, so that
// what start-up seeds from it repeats from run to run, else the real clock. Start-up calls it
// before anything reads the clock; the headless backend calls it again when it is made.
void UseRunClock();

// The message pump calls this when a frame starts. The headless clock advances by
// QUELLORA_FRAME_MS per frame; the input script counts frames from 0.
void StartFrame();
uint32_t FramesStarted();
// Pictures handed to the window so far (each present, page flip or direct show counts once).
uint32_t PresentsShown();

// Replaces the input script by the text of one (tests); the same format as QUELLORA_SCRIPT.
void UseInputScript(const char* text);

}  // namespace platform
