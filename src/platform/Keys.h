#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes: what key messages carry and what screens compare with.
enum VirtualKey : uint8_t {
    VkBack = 0x08,
    VkTab = 0x09,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkMenu = 0x12,  // Alt
    VkPause = 0x13,
    VkCapital = 0x14,
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
    // '0'..'9' and 'A'..'Z' are their own ASCII codes.
    VkNumpad0 = 0x60,
    VkMultiply = 0x6A,
    VkAdd = 0x6B,
    VkSubtract = 0x6D,
    VkDecimal = 0x6E,
    VkDivide = 0x6F,
    VkF1 = 0x70,
    VkF2 = 0x71,
    VkF3 = 0x72,
    VkF4 = 0x73,
    VkF10 = 0x79,
    VkF12 = 0x7B,
};

// Scan codes of the polled keyboard state (the PC keyboard's set-1 codes, 0x80 and up for
// the extended keys), the indices screens test with IsKeyDown.
enum ScanCode : uint8_t {
    ScanEscape = 0x01,
    ScanReturn = 0x1C,
    ScanLeftControl = 0x1D,
    ScanLeftShift = 0x2A,
    ScanRightShift = 0x36,
    ScanLeftAlt = 0x38,
    ScanSpace = 0x39,
    ScanNumpadEnter = 0x9C,
    ScanRightControl = 0x9D,
    ScanRightAlt = 0xB8,
    ScanUp = 0xC8,
    ScanLeft = 0xCB,
    ScanRight = 0xCD,
    ScanDown = 0xD0,
};

// One physical key: its USB HID usage (the numbering SDL's scancodes follow), its virtual-key
// code, its scan code and the name the input script uses for it (null when it has none).
struct KeyInfo {
    uint16_t usage;
    uint8_t virtualKey;
    uint8_t scanCode;
    const char* name;
};

// The key with a USB usage, or null for keys the game does not know.
const KeyInfo* KeyFromUsage(int usage);
// The scan code of the main key that produces a virtual-key code (0 when none does).
uint8_t ScanCodeForVirtualKey(int virtualKey);
// A virtual-key code from a script word: a decimal number or a key name ("ESCAPE", "F3",
// "A"); -1 when the word names no key.
int VirtualKeyFromName(const char* word);

}  // namespace platform
