#include <cstdint>
#include <deque>

#include "platform/Keyboard.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "platform/Text.h"
#include "platform/Video.h"
#include "platform/VideoBackend.h"

namespace platform {

namespace {

uintptr_t ButtonsHeld = 0;
int LastX = 0;
int LastY = 0;

// A press and a release of a button that reach the game in one frame cancel out (a button is
// pressed by a release in a later frame than its press), yet an X server, a touchpad's tap or a
// quick click may deliver both within one frame. So a release waits for the frame after its
// press, and the mouse events behind it wait with it, keeping their order (and the position
// the release happened at).
struct MouseEvent {
    bool isButton = false;
    bool left = false;
    bool down = false;
    int x = 0;
    int y = 0;
};
std::deque<MouseEvent> Waiting;
constexpr uint32_t kNoPress = UINT32_MAX;
uint32_t LeftPressFrame = kNoPress;
uint32_t RightPressFrame = kNoPress;

uint32_t& PressFrame(bool left)
{
    return left ? LeftPressFrame : RightPressFrame;
}

bool MustWait(const MouseEvent& event)
{
    return event.isButton && !event.down && PressFrame(event.left) == FramesStarted();
}

void Deliver(const MouseEvent& event)
{
    LastX = event.x;
    LastY = event.y;
    if (!event.isButton) {
        PostMessage(MsgMouseMove, ButtonsHeld, PackPoint(event.x, event.y));
        return;
    }
    const uintptr_t bit = event.left ? kMessageLeftButton : kMessageRightButton;
    ButtonsHeld = event.down ? (ButtonsHeld | bit) : (ButtonsHeld & ~bit);
    PressFrame(event.left) = event.down ? FramesStarted() : kNoPress;
    const uint32_t id = event.left ? (event.down ? MsgLButtonDown : MsgLButtonUp) : (event.down ? MsgRButtonDown : MsgRButtonUp);
    PostMessage(id, ButtonsHeld, PackPoint(event.x, event.y));
}

void Offer(const MouseEvent& event)
{
    if (Waiting.empty() && !MustWait(event))
        Deliver(event);
    else
        Waiting.push_back(event);
}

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
    Offer(MouseEvent{false, false, false, x, y});
}

void PostMouseButton(bool left, bool down)
{
    const MouseEvent last = Waiting.empty() ? MouseEvent{false, false, false, LastX, LastY} : Waiting.back();
    Offer(MouseEvent{true, left, down, last.x, last.y});
}

void DeliverWaitingMouseEvents()
{
    while (!Waiting.empty() && !MustWait(Waiting.front())) {
        Deliver(Waiting.front());
        Waiting.pop_front();
    }
}

void DropWaitingMouseEvents()
{
    Waiting.clear();
    LeftPressFrame = RightPressFrame = kNoPress;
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
