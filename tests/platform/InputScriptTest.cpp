/*
 * Checks how the text of an input script becomes a list of timed commands. One line may yield
 * several commands, and the list is ordered by frame, not by line. Broken text is refused with an
 * error that names the line.
 */
#include <gtest/gtest.h>

#include "platform/InputScript.h"

using platform::ParseInputScript;
using platform::ScriptCommand;

TEST(InputScript, ReadsEveryCommandInFrameOrder)
{
    const char* text =
        "# a comment\n"
        "5 key ESCAPE\n"
        "2 keydown LEFT\r\n"
        "\n"
        "3 keyup 37\n"
        "4 alt RETURN\n"
        "  6 char Дорвалис and more\n"
        "7 move 10 -20\n"
        "8 click 400 300\n"
        "9 lbutton down\n"
        "9 rbutton up\n"
        "10 dump menu\n"
        "11 quit\n";
    std::vector<ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, &c, &error)) << error;
    // Eleven commands give fourteen entries: key becomes a press and a release, and click a move,
    // a press and a release. The key line for frame 5 comes first in the text but lands behind
    // frames 2 to 4.
    ASSERT_EQ(c.size(), 14u);
    const std::pair<uint32_t, ScriptCommand::Kind> expected[] = {
        {2, ScriptCommand::KeyDown},  {3, ScriptCommand::KeyUp},     {4, ScriptCommand::AltKey},
        {5, ScriptCommand::KeyDown},  {5, ScriptCommand::KeyUp},     {6, ScriptCommand::Text},
        {7, ScriptCommand::Move},     {8, ScriptCommand::Move},      {8, ScriptCommand::LeftDown},
        {9, ScriptCommand::LeftUp},   {9, ScriptCommand::LeftDown},  {9, ScriptCommand::RightUp},
        {10, ScriptCommand::Dump},    {11, ScriptCommand::Quit},
    };
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].frame, expected[i].first) << i;
        EXPECT_EQ(c[i].kind, expected[i].second) << i;
    }
    // The name LEFT gives 37, the same code that the keyup line writes as a number.
    EXPECT_EQ(c[0].a, 37);
    EXPECT_EQ(c[2].a, 13);
    EXPECT_EQ(c[5].text, "Дорвалис and more");
    EXPECT_EQ(c[6].a, 10);
    EXPECT_EQ(c[6].b, -20);
    // The click's release comes on the next frame, before that frame's own commands.
    EXPECT_EQ(c[9].frame, 9u);
    EXPECT_EQ(c[12].text, "menu");
}

TEST(InputScript, RejectsBrokenLinesNamingThem)
{
    const char* broken[] = {
        "x key ESCAPE",   "1 key NOPE",     "1 jump",         "1 move 10",        "1 lbutton sideways",
        "1 char",         "1 dump ../etc",  "1 dump a/b",     "1 quit now",       "-1 quit",
        "1 move 1 99999",
    };
    for (const char* line : broken) {
        std::vector<ScriptCommand> c;
        std::string error;
        // A good line goes first, so the error has to count lines to name the second.
        EXPECT_FALSE(ParseInputScript(std::string("0 quit\n") + line + "\n", &c, &error)) << line;
        // rfind with position 0 only matches at the start of the string.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}
