/*
 * Checks the key tables that lead from USB usages to virtual keys and scan codes, from virtual
 * keys back to scan codes, and from the words of a script to virtual keys.
 */
#include <gtest/gtest.h>

#include "platform/Keys.h"

using namespace platform;

TEST(Keys, UsageGivesVirtualKeyAndScanCode)
{
    struct Case {
        int usage;
        int virtualKey;
        int scanCode;
    };
    // USB usages as SDL numbers its scancodes.
    const Case cases[] = {
        {4, 'A', 0x1E},        {29, 'Z', 0x2C},    {30, '1', 0x02},      {39, '0', 0x0B},
        {40, VkReturn, 0x1C},  {41, VkEscape, 0x01}, {42, VkBack, 0x0E},  {44, VkSpace, 0x39},
        {60, VkF3, 0x3D},      {69, VkF12, 0x58},  {79, VkRight, ScanRight}, {80, VkLeft, ScanLeft},
        {81, VkDown, ScanDown}, {82, VkUp, ScanUp}, {88, VkReturn, ScanNumpadEnter},
        {224, VkControl, ScanLeftControl}, {226, VkMenu, ScanLeftAlt}, {230, VkMenu, ScanRightAlt},
    };
    for (const Case& c : cases) {
        const KeyInfo* key = KeyFromUsage(c.usage);
        // An unknown usage gives a null pointer, so the test must stop here before reading through
        // it.
        ASSERT_NE(key, nullptr) << c.usage;
        EXPECT_EQ(key->virtualKey, c.virtualKey) << c.usage;
        EXPECT_EQ(key->scanCode, c.scanCode) << c.usage;
    }
    EXPECT_EQ(KeyFromUsage(0), nullptr);
    EXPECT_EQ(KeyFromUsage(300), nullptr);
}

TEST(Keys, VirtualKeyLeadsToTheMainKeysScanCode)
{
    // Usages 40 and 88 both give VkReturn, so the way back is ambiguous and has to settle on the
    // main key.
    EXPECT_EQ(ScanCodeForVirtualKey(VkReturn), ScanReturn);  // not the keypad's Enter
    EXPECT_EQ(ScanCodeForVirtualKey(VkShift), ScanLeftShift);
    EXPECT_EQ(ScanCodeForVirtualKey(VkMenu), ScanLeftAlt);
    EXPECT_EQ(ScanCodeForVirtualKey('Q'), 0x10);
    // A virtual key without a scan code gives 0.
    EXPECT_EQ(ScanCodeForVirtualKey(0xFF), 0);
}

TEST(Keys, ScriptNamesAndNumbers)
{
    struct Case {
        const char* word;
        int virtualKey;
    };
    // Names match in either case. A word of digits is a key code, so "8" is code 8 and not the
    // digit key; unknown words, 0 and 300 give -1.
    const Case cases[] = {
        {"ESCAPE", 27}, {"RETURN", 13}, {"SPACE", 32}, {"LEFT", 37}, {"RIGHT", 39}, {"UP", 38},
        {"DOWN", 40},   {"F3", 0x72},   {"f3", 0x72},  {"A", 'A'},   {"27", 27},    {"8", 8},
        {"65", 'A'},    {"ENTER", 13},  {"ALT", 0x12}, {"bogus", -1}, {"", -1},     {"0", -1},
        {"300", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromName(c.word), c.virtualKey) << c.word;
}
