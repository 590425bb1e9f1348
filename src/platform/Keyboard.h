#pragma once

#include <cstdint>

namespace platform {

// The keyboard as the game polls it once a frame: 256 bytes indexed by scan code (Keys.h),
// bit 0x80 set while the key is held. The window's key events keep it current.
constexpr int kKeyStateSize = 256;

enum class KeyboardResult { Ok, NoDevice, NotAcquired };

// The polled keyboard belongs to the game window: it opens only while the window exists.
bool OpenKeyboard();
void CloseKeyboard();
// Reading works only while acquired; the game acquires it while it is the active application.
KeyboardResult SetKeyboardAcquired(bool acquire);
KeyboardResult ReadKeyboard(uint8_t state[kKeyStateSize]);

// Fed by the backends; a lost focus lets every key go, so none stays stuck.
void SetKeyHeld(uint8_t scanCode, bool held);
bool IsKeyHeld(uint8_t scanCode);
void ReleaseAllKeys();

}  // namespace platform
