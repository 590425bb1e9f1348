/*
 * Checks how switches are found in a command line, using two tables of lines and expected answers.
 * One covers single letters and the other whole words, and both need a '-' or '/' directly in
 * front.
 */
#include <gtest/gtest.h>

#include "app/Switches.h"

TEST(Switches, LettersAnywhereCaseSensitive)
{
    struct Case {
        const char* line;
        char letter;
        bool found;
    };
    // The dash may stand inside a word, so "word-eword" has 'e', but "-se" does not, because only
    // the first character after the dash counts.
    const Case cases[] = {
        {"-e -s -n", 'e', true},   {"-e -s -n", 's', true},  {"-e -s -n", 'n', true},
        {"/v", 'v', true},          {"-E", 'e', false},       {"e s", 'e', false},
        {"word-eword", 'e', true},  {"-se", 'e', false},      {"", 'e', false},
        {"-", 'e', false},          {"x/s", 's', true},       {"-realtime", 'r', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasSwitch(c.line, c.letter), c.found) << c.line << " " << c.letter;
}

TEST(Switches, WordsArePrefixMatchesThatResumeWhereTheMatchBroke)
{
    struct Case {
        const char* line;
        bool found;
    };
    // In "-realtim-realtime" the dash that breaks the first match must itself be able to start the
    // second.
    const Case cases[] = {
        {"/realtime", true},       {"-realtime", true},        {"-realtimer", true},
        {"-r", false},             {"-real", false},           {"-realtim-realtime", true},
        {"x-realtime", true},      {"realtime", false},        {"-REALTIME", false},
        {"-e -s /realtime", true}, {"--realtime", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasSwitchWord(c.line, "realtime"), c.found) << c.line;
}
