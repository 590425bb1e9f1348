/*
 * Keeps one table of held keys that key events write and the game copies out whole. Only the
 * copying needs the keyboard open and acquired; the table is updated regardless, and opening or
 * closing does not clear it.
 */
#include "platform/Keyboard.h"

#include <cstring>

#include "platform/Video.h"

namespace platform {

namespace {
uint8_t Held[kKeyStateSize];
bool Open = false;
bool Acquired = false;
}  // namespace

bool OpenKeyboard()
{
    Open = GameWindowExists();
    // Opening always drops the acquired state, so SetKeyboardAcquired must follow before
    // ReadKeyboard succeeds.
    Acquired = false;
    return Open;
}

void CloseKeyboard()
{
    Open = false;
    Acquired = false;
}

KeyboardResult SetKeyboardAcquired(bool acquire)
{
    if (!Open)
        return KeyboardResult::NoDevice;
    Acquired = acquire;
    return KeyboardResult::Ok;
}

KeyboardResult ReadKeyboard(uint8_t state[kKeyStateSize])
{
    if (!Open)
        return KeyboardResult::NoDevice;
    if (!Acquired)
        return KeyboardResult::NotAcquired;
    std::memcpy(state, Held, kKeyStateSize);
    return KeyboardResult::Ok;
}

void SetKeyHeld(uint8_t scanCode, bool held)
{
    Held[scanCode] = held ? 0x80 : 0;
}

bool IsKeyHeld(uint8_t scanCode)
{
    return Held[scanCode] & 0x80;
}

void ReleaseAllKeys()
{
    std::memset(Held, 0, sizeof(Held));
}

}  // namespace platform
