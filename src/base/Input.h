#pragma once

#include <cstdint>

// The polled input: the keyboard state read once per frame and the mouse position and button
// bits that follow the window's mouse messages. Screens and widgets read them during a frame;
// they change only inside PumpMessages, so every screen sees one consistent state per frame.
//
// Who calls what:
//   start-up            InitInput after the window exists (and after each display switch),
//                       ReleaseInput at shut-down and before a display switch
//   the window procedure OnMouseMessage for every mouse message, OnFocusLost when the
//                       application is deactivated, AcquireKeyboard on every activation change
//   PumpMessages        ClearMouseEdges once per frame after presenting the previous frame,
//                       PollKeyboard when a frame starts
//   screens, widgets    IsKeyDown, MousePos, MouseButtons

// Mouse button bits. The pressed and released bits last one frame; a press and a release in
// the same frame leave both set.
constexpr uint32_t kMouseLeftHeld = 0x01;
constexpr uint32_t kMouseLeftPressed = 0x02;
constexpr uint32_t kMouseLeftReleased = 0x04;
constexpr uint32_t kMouseRightHeld = 0x10;
constexpr uint32_t kMouseRightPressed = 0x20;
constexpr uint32_t kMouseRightReleased = 0x40;

// Opens and acquires the polled keyboard of the game window: 0 on success, negative when
// there is no keyboard to open.
int InitInput();
void ReleaseInput();
// Acquire (the application became active) or unacquire the keyboard: 1 without a keyboard,
// else 0.
int AcquireKeyboard(bool acquire);
// Reads the 256-byte keyboard state once. An unacquired keyboard is acquired again and read on
// the next frame; without a keyboard the last state stays.
void PollKeyboard();
// Bit 0x80 of the scan code's byte of the last poll (scan codes: platform/Keys.h).
bool IsKeyDown(uint8_t scanCode);

// A mouse message (platform/Message.h): a move takes the position from lParam, x in the low
// and y in the high 16 bits as unsigned numbers (a point left of or above the picture gives
// 32768 or more, outside every screen area); button messages set and clear the bits and leave
// the position alone; other messages change nothing.
void OnMouseMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
void ClearMouseEdges();
// The window lost the focus: no key and no button can be seen as held any more (their
// releases would go to another window), so everything is let go without release edges.
void OnFocusLost();

struct MousePoint {
    int x;
    int y;
};
MousePoint MousePos();
uint32_t MouseButtons();
