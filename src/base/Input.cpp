/*
 * Keeps the last polled key bytes and a mouse state built up from messages, for callers to read at
 * any time. PollKeyboard pulls the keys in, while OnMouseMessage is handed each mouse event. The
 * button bits mix held states with press and release edges, which stay set until ClearMouseEdges
 * or OnFocusLost drops them.
 */
#include "base/Input.h"

#include <cstring>

#include "platform/Keyboard.h"
#include "platform/Message.h"

namespace {

uint8_t KeyState[platform::kKeyStateSize];
bool KeyboardOpen = false;
uint32_t MouseX = 0;
uint32_t MouseY = 0;
uint32_t MouseButtonBits = 0;

}  // namespace

int InitInput()
{
    KeyboardOpen = platform::OpenKeyboard();
    if (!KeyboardOpen)
        return -1;
    platform::SetKeyboardAcquired(true);
    return 0;
}

void ReleaseInput()
{
    // A second call finds KeyboardOpen false and leaves the platform keyboard alone.
    if (KeyboardOpen) {
        platform::SetKeyboardAcquired(false);
        platform::CloseKeyboard();
    }
    KeyboardOpen = false;
}

int AcquireKeyboard(bool acquire)
{
    return platform::SetKeyboardAcquired(acquire) == platform::KeyboardResult::NoDevice ? 1 : 0;
}

void PollKeyboard()
{
    if (platform::ReadKeyboard(KeyState) == platform::KeyboardResult::NotAcquired)
        platform::SetKeyboardAcquired(true);
}

bool IsKeyDown(uint8_t scanCode)
{
    return (KeyState[scanCode] & 0x80) != 0;
}

void OnMouseMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The low 32 bits hold both coordinates: 0x00200010 gives x 16 and y 32.
    const auto packed = static_cast<uint32_t>(lParam);
    switch (message) {
    case platform::MsgMouseMove:
        MouseX = packed & 0xFFFF;
        MouseY = (packed >> 16) & 0xFFFF;
        break;
    case platform::MsgLButtonDown:
        MouseButtonBits |= kMouseLeftHeld | kMouseLeftPressed;
        break;
    case platform::MsgLButtonUp:
        // Only the held bit goes: a press and release in one frame takes 0x03 to 0x06, so a quick
        // click still shows its press.
        MouseButtonBits = (MouseButtonBits & ~kMouseLeftHeld) | kMouseLeftReleased;
        break;
    case platform::MsgRButtonDown:
        MouseButtonBits |= kMouseRightHeld | kMouseRightPressed;
        break;
    case platform::MsgRButtonUp:
        MouseButtonBits = (MouseButtonBits & ~kMouseRightHeld) | kMouseRightReleased;
        break;
    default:
        break;
    }
}

void ClearMouseEdges()
{
    // Held bits survive, so a button kept down goes from 0x03 to 0x01.
    MouseButtonBits &= ~(kMouseLeftPressed | kMouseLeftReleased | kMouseRightPressed | kMouseRightReleased);
}

void OnFocusLost()
{
    std::memset(KeyState, 0, sizeof(KeyState));
    MouseButtonBits = 0;
}

MousePoint MousePos()
{
    return MousePoint{static_cast<int>(MouseX), static_cast<int>(MouseY)};
}

uint32_t MouseButtons()
{
    return MouseButtonBits;
}
