#pragma once

#include <cstdint>

// The game window's procedure: characters and key presses go to the newest live screen
// (CurrentReceiver), mouse messages update the polled mouse state, activation acquires or
// releases the keyboard and repaints a full-screen display, and a few keys belong to the frame
// itself: F1 and F2 are swallowed, F3 opens the settings, Alt+Enter switches between full
// screen and window, Alt+F4 ends the program.
intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Alt is held (from Alt's own system key messages).
extern bool AltHeld;
// The settings board opened by F3 is running: a second F3 does nothing.
extern bool SettingsBoardOpen;

// The system pointer shows only outside the game's picture in a window; the game draws its own.
void UpdateSystemCursor(int x, int y);
