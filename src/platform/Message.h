#pragma once

#include <cstdint>

namespace platform {

// The messages the game's window procedure receives. The numbers are those of the window
// messages the game was designed around, so traces read the same as on that system.
enum MessageId : uint32_t {
    MsgDestroy = 0x0002,
    MsgPaint = 0x000F,
    MsgClose = 0x0010,
    MsgQuit = 0x0012,
    MsgActivateApp = 0x001C,
    MsgKeyDown = 0x0100,
    MsgKeyUp = 0x0101,
    MsgChar = 0x0102,
    MsgSysKeyDown = 0x0104,
    MsgSysKeyUp = 0x0105,
    MsgSysCommand = 0x0112,
    MsgMouseMove = 0x0200,
    MsgLButtonDown = 0x0201,
    MsgLButtonUp = 0x0202,
    MsgRButtonDown = 0x0204,
    MsgRButtonUp = 0x0205,
};

// wParam of MsgSysCommand.
constexpr uintptr_t kCommandClose = 0xF060;
constexpr uintptr_t kCommandScreenSave = 0xF140;

// Button bits in the wParam of mouse messages.
constexpr uintptr_t kMessageLeftButton = 0x0001;
constexpr uintptr_t kMessageRightButton = 0x0002;

// Key messages: wParam is the virtual-key code; lParam packs the key data below.
// Char messages: wParam is the Windows-1251 byte of the typed character.
// Mouse messages: lParam is x in the low 16 bits and y in the high 16 bits (client pixels of
// the 800x600 picture; points outside it wrap to large unsigned values).
// MsgActivateApp: wParam 1 active, 0 inactive.
constexpr intptr_t KeyData(int scanCode, bool extended, bool alt, bool wasDown, bool released)
{
    return static_cast<intptr_t>(static_cast<uint32_t>(1u | (scanCode & 0xFF) << 16 | (extended ? 1u << 24 : 0u) |
                                                       (alt ? 1u << 29 : 0u) | (wasDown ? 1u << 30 : 0u) |
                                                       (released ? 1u << 31 : 0u)));
}

constexpr intptr_t PackPoint(int x, int y)
{
    return static_cast<intptr_t>(static_cast<uint32_t>((x & 0xFFFF) | (y & 0xFFFF) << 16));
}

struct Message {
    uint32_t id = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

using WindowProcedure = intptr_t (*)(uint32_t message, uintptr_t wParam, intptr_t lParam);

// The game's message queue. A quit, once posted, is never taken away: every later look at
// the queue sees it again, so no loop can run on after the application decided to close.
void PostMessage(uint32_t id, uintptr_t wParam = 0, intptr_t lParam = 0);
void PostQuitMessage();
// Looks at the next message without removing it; first collects what the system delivered.
bool PeekMessage(Message* message);
// Removes and returns the next message (waiting for one); false for the quit.
bool GetMessage(Message* message);
// Blocks until a message is waiting.
void WaitMessage();
// Hands a message to the window procedure (the default procedure when there is no window).
intptr_t DispatchMessage(const Message& message);
// What happens to a message the game does not handle itself: Alt+F4 becomes the close command,
// the close command a close request, and a close request destroys the window.
intptr_t DefaultWindowProcedure(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Empties the queue and forgets a posted quit (tests, and a new run in the same process).
void ResetMessageQueue();

}  // namespace platform
