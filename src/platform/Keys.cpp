/*
 * Translates between the numberings of a key through one constant table: a USB usage to its whole
 * row, a virtual-key code to a scan code, and a script word to a virtual-key code. Each lookup
 * walks the rows from the top and takes the first match, so the order of the rows matters wherever
 * a code occurs twice.
 */
#include "platform/Keys.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace platform {

namespace {

// Where one virtual-key code comes from several keys (the two Shifts, Enter on the keypad),
// the first row is the main key.
const KeyInfo kKeys[] = {
    {4, 0x41, 0x1E, "A"},
    {5, 0x42, 0x30, "B"},
    {6, 0x43, 0x2E, "C"},
    {7, 0x44, 0x20, "D"},
    {8, 0x45, 0x12, "E"},
    {9, 0x46, 0x21, "F"},
    {10, 0x47, 0x22, "G"},
    {11, 0x48, 0x23, "H"},
    {12, 0x49, 0x17, "I"},
    {13, 0x4A, 0x24, "J"},
    {14, 0x4B, 0x25, "K"},
    {15, 0x4C, 0x26, "L"},
    {16, 0x4D, 0x32, "M"},
    {17, 0x4E, 0x31, "N"},
    {18, 0x4F, 0x18, "O"},
    {19, 0x50, 0x19, "P"},
    {20, 0x51, 0x10, "Q"},
    {21, 0x52, 0x13, "R"},
    {22, 0x53, 0x1F, "S"},
    {23, 0x54, 0x14, "T"},
    {24, 0x55, 0x16, "U"},
    {25, 0x56, 0x2F, "V"},
    {26, 0x57, 0x11, "W"},
    {27, 0x58, 0x2D, "X"},
    {28, 0x59, 0x15, "Y"},
    {29, 0x5A, 0x2C, "Z"},
    {30, 0x31, 0x02, nullptr},
    {31, 0x32, 0x03, nullptr},
    {32, 0x33, 0x04, nullptr},
    {33, 0x34, 0x05, nullptr},
    {34, 0x35, 0x06, nullptr},
    {35, 0x36, 0x07, nullptr},
    {36, 0x37, 0x08, nullptr},
    {37, 0x38, 0x09, nullptr},
    {38, 0x39, 0x0A, nullptr},
    {39, 0x30, 0x0B, nullptr},
    {40, 0x0D, 0x1C, "RETURN"},
    {41, 0x1B, 0x01, "ESCAPE"},
    {42, 0x08, 0x0E, "BACK"},
    {43, 0x09, 0x0F, "TAB"},
    {44, 0x20, 0x39, "SPACE"},
    {45, 0xBD, 0x0C, nullptr},
    {46, 0xBB, 0x0D, nullptr},
    {47, 0xDB, 0x1A, nullptr},
    {48, 0xDD, 0x1B, nullptr},
    {49, 0xDC, 0x2B, nullptr},
    {51, 0xBA, 0x27, nullptr},
    {52, 0xDE, 0x28, nullptr},
    {53, 0xC0, 0x29, nullptr},
    {54, 0xBC, 0x33, nullptr},
    {55, 0xBE, 0x34, nullptr},
    {56, 0xBF, 0x35, nullptr},
    {57, 0x14, 0x3A, "CAPITAL"},
    {58, 0x70, 0x3B, "F1"},
    {59, 0x71, 0x3C, "F2"},
    {60, 0x72, 0x3D, "F3"},
    {61, 0x73, 0x3E, "F4"},
    {62, 0x74, 0x3F, "F5"},
    {63, 0x75, 0x40, "F6"},
    {64, 0x76, 0x41, "F7"},
    {65, 0x77, 0x42, "F8"},
    {66, 0x78, 0x43, "F9"},
    {67, 0x79, 0x44, "F10"},
    {68, 0x7A, 0x57, "F11"},
    {69, 0x7B, 0x58, "F12"},
    {70, 0x2C, 0xB7, "SNAPSHOT"},
    {71, 0x91, 0x46, "SCROLL"},
    {72, 0x13, 0xC5, "PAUSE"},
    {73, 0x2D, 0xD2, "INSERT"},
    {74, 0x24, 0xC7, "HOME"},
    {75, 0x21, 0xC9, "PRIOR"},
    {76, 0x2E, 0xD3, "DELETE"},
    {77, 0x23, 0xCF, "END"},
    {78, 0x22, 0xD1, "NEXT"},
    {79, 0x27, 0xCD, "RIGHT"},
    {80, 0x25, 0xCB, "LEFT"},
    {81, 0x28, 0xD0, "DOWN"},
    {82, 0x26, 0xC8, "UP"},
    {83, 0x90, 0x45, "NUMLOCK"},
    {84, 0x6F, 0xB5, "DIVIDE"},
    {85, 0x6A, 0x37, "MULTIPLY"},
    {86, 0x6D, 0x4A, "SUBTRACT"},
    {87, 0x6B, 0x4E, "ADD"},
    {88, 0x0D, 0x9C, nullptr},
    {89, 0x61, 0x4F, "NUMPAD1"},
    {90, 0x62, 0x50, "NUMPAD2"},
    {91, 0x63, 0x51, "NUMPAD3"},
    {92, 0x64, 0x4B, "NUMPAD4"},
    {93, 0x65, 0x4C, "NUMPAD5"},
    {94, 0x66, 0x4D, "NUMPAD6"},
    {95, 0x67, 0x47, "NUMPAD7"},
    {96, 0x68, 0x48, "NUMPAD8"},
    {97, 0x69, 0x49, "NUMPAD9"},
    {98, 0x60, 0x52, "NUMPAD0"},
    {99, 0x6E, 0x53, "DECIMAL"},
    {101, 0x5D, 0xDD, "APPS"},
    {224, 0x11, 0x1D, "CONTROL"},
    {225, 0x10, 0x2A, "SHIFT"},
    {226, 0x12, 0x38, "MENU"},
    {227, 0x5B, 0xDB, "LWIN"},
    {228, 0x11, 0x9D, nullptr},
    {229, 0x10, 0x36, nullptr},
    {230, 0x12, 0xB8, nullptr},
    {231, 0x5C, 0xDC, "RWIN"},
};

// A second spelling for a key the table already names otherwise, such as ESC beside ESCAPE.
struct Alias {
    const char* name;
    uint8_t virtualKey;
};

const Alias kAliases[] = {{"ENTER", VkReturn}, {"ESC", VkEscape}, {"ALT", VkMenu}, {"BACKSPACE", VkBack}};

}  // namespace

// A usage without a row, such as 50 or 100, gives null, so callers must check. The result points
// into the static table: it stays valid and is not the caller's to free.
const KeyInfo* KeyFromUsage(int usage)
{
    for (const KeyInfo& key : kKeys)
        if (key.usage == usage)
            return &key;
    return nullptr;
}

// Code 0x0D has rows with scan codes 0x1C and 0x9C; the 0x1C row stands first and is the answer.
// In the same way 0x10 gives 0x2A rather than 0x36. Moving rows would change these results.
uint8_t ScanCodeForVirtualKey(int virtualKey)
{
    for (const KeyInfo& key : kKeys)
        if (key.virtualKey == virtualKey)
            return key.scanCode;
    // No row has scan code 0, so 0 cannot be mistaken for a key.
    return 0;
}

// Tries the word as a number, then as a table name, then as an alias, ignoring case in names: "f3"
// gives 0x72. A key whose row has no name can be reached only by its number, as 186 for code 0xBA.
int VirtualKeyFromName(const char* word)
{
    if (!word || !*word)
        return -1;
    char* end = nullptr;
    // A word that is only partly a number leaves end on its first other character and goes on to
    // the names. A full number is checked against 1..255 but not against the table, so "7" is
    // returned as 7 although no row has that code.
    const long number = std::strtol(word, &end, 10);
    // Numbers are codes ("8" is Backspace); the digit keys are 48..57.
    if (*end == '\0')
        return number >= 1 && number <= 255 ? static_cast<int>(number) : -1;
    // Unnamed rows hold null, which strcasecmp cannot take, so the name is tested first.
    for (const KeyInfo& key : kKeys)
        if (key.name && ::strcasecmp(key.name, word) == 0)
            return key.virtualKey;
    for (const Alias& alias : kAliases)
        if (::strcasecmp(alias.name, word) == 0)
            return alias.virtualKey;
    return -1;
}

}  // namespace platform
