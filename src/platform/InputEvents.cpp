#include "platform/Keyboard.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "platform/Text.h"
#include "platform/VideoBackend.h"

namespace platform {

namespace {

uintptr_t ButtonsHeld = 0;
int LastX = 0;
int LastY = 0;

bool AltHeld()
{
    return IsKeyHeld(ScanLeftAlt) || IsKeyHeld(ScanRightAlt);
}

// Keys that type a control character as well, as the game's text fields expect.
int ControlCharacter(int virtualKey)
{
    switch (virtualKey) {
    case VkBack: return 8;
    case VkTab: return 9;
    case VkReturn: return 13;
    case VkEscape: return 27;
    default: return 0;
    }
}

}  // namespace

void PostKey(const KeyInfo& key, bool down, bool repeat)
{
    const bool wasDown = IsKeyHeld(key.scanCode) || repeat;
    SetKeyHeld(key.scanCode, down);
    // With Alt held every key is a system key, and Alt itself always is.
    const bool alt = AltHeld();
    const bool system = alt || key.virtualKey == VkMenu;
    const uint32_t id = down ? (system ? MsgSysKeyDown : MsgKeyDown) : (system ? MsgSysKeyUp : MsgKeyUp);
    const bool extended = key.scanCode >= 0x80;
    PostMessage(id, key.virtualKey, KeyData(key.scanCode & 0x7F, extended, alt, down ? wasDown : true, !down));
    if (down && !system) {
        if (const int ch = ControlCharacter(key.virtualKey))
            PostMessage(MsgChar, static_cast<uintptr_t>(ch), KeyData(key.scanCode & 0x7F, extended, false, wasDown, false));
    }
}

void PostVirtualKey(int virtualKey, bool down)
{
    const KeyInfo key{0, static_cast<uint8_t>(virtualKey), ScanCodeForVirtualKey(virtualKey), nullptr};
    PostKey(key, down, false);
}

void PostTypedText(const char* utf8)
{
    // Alt+letter is a command, not typing (AltGr, the right Alt, still types).
    if (IsKeyHeld(ScanLeftAlt))
        return;
    for (char ch : Utf8ToCp1251(utf8 ? utf8 : ""))
        PostMessage(MsgChar, static_cast<uint8_t>(ch), KeyData(0, false, false, false, false));
}

void PostMouseMove(int x, int y)
{
    LastX = x;
    LastY = y;
    PostMessage(MsgMouseMove, ButtonsHeld, PackPoint(x, y));
}

void PostMouseButton(bool left, bool down)
{
    const uintptr_t bit = left ? kMessageLeftButton : kMessageRightButton;
    ButtonsHeld = down ? (ButtonsHeld | bit) : (ButtonsHeld & ~bit);
    const uint32_t id = left ? (down ? MsgLButtonDown : MsgLButtonUp) : (down ? MsgRButtonDown : MsgRButtonUp);
    PostMessage(id, ButtonsHeld, PackPoint(LastX, LastY));
}

void PostActivation(bool active)
{
    if (!active) {
        ReleaseAllKeys();
        ButtonsHeld = 0;
    }
    PostMessage(MsgActivateApp, active ? 1 : 0, 0);
}

void PostCloseRequest()
{
    PostMessage(MsgClose, 0, 0);
}

void PostPaint()
{
    PostMessage(MsgPaint, 0, 0);
}

}  // namespace platform
