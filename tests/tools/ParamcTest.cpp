/*
 * Checks the parameter text compiler from both ends: source text is compiled to bytes, which are
 * then read back through the tree functions, compared with a hand-written layout, or dumped to
 * text and compiled again. The small helpers carry their own expectations, so a test that merely
 * calls one still fails when that step reports an error. One sample source serves the lookup,
 * round-trip and command-line tests. The last test runs the built paramc program and holds its
 * output against the same functions called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "base/ParamTree.h"

namespace {

// EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a function that
// returns a value. After a failure the caller goes on with whatever the vector holds.
std::vector<uint8_t> Compile(const std::string& source)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(CompileParamText(source, &bytes, &error)) << error;
    return bytes;
}

std::string Dump(const std::vector<uint8_t>& bytes)
{
    std::string text;
    std::string error;
    EXPECT_TRUE(DumpParamTree(bytes.data(), bytes.size(), &text, &error)) << error;
    return text;
}

// The block is a view into the vector's storage, not a copy: the vector must outlive it and stay
// unchanged, so a temporary must not be passed.
const ParamBlock* Root(const std::vector<uint8_t>& bytes)
{
    EXPECT_TRUE(IsValidParamTree(bytes.data(), bytes.size()));
    return reinterpret_cast<const ParamBlock*>(bytes.data());
}

// A raw string, so the backslashes reach the compiler as written and it, not C++, decodes the
// escapes.
const char kSource[] = R"(# every kind of entry
circle {
    no_inertion = 0
    adda = 2.5      # a float
    suba = 4.
    deep { leaf = "ok" }
    empty {}
}
mask = 0xF0000000
big = 2147483647
small = -2147483648
COLOR = [0, 0.5, 1e2,]
none = []
title = "Волк «серый» — №1"
escapes = "q\"b\\n\n\t\x98"
"" = "unnamed"
"two words" = 1
s = "first"
s = "second"
inf = -inf
wav\eff = 3
)";

TEST(Paramc, CompilesEveryKindOfEntry)
{
    const std::vector<uint8_t> bytes = Compile(kSource);
    const ParamBlock* root = Root(bytes);
    EXPECT_EQ(ParamInt(root, "circle.no_inertion", 9), 0);
    EXPECT_FLOAT_EQ(ParamFloat(root, "circle.adda", 0), 2.5f);
    // "4." has no digit after the point, yet the point alone makes it a float.
    EXPECT_EQ(FindParam(root, "circle.suba")->Type(), kParamFloat);
    EXPECT_STREQ(ParamString(root, "circle.deep.leaf", ""), "ok");
    EXPECT_EQ(FindParam(root, "circle.empty")->MustParamBlock()->Count(), 0);
    // Hexadecimal may fill all 32 bits: 0xF0000000 is above INT32_MAX and reads back as
    // -268435456.
    EXPECT_EQ(ParamInt(root, "mask", 0), static_cast<int32_t>(0xF0000000u));
    EXPECT_EQ(ParamInt(root, "big", 0), 2147483647);
    EXPECT_EQ(ParamInt(root, "small", 0), INT32_MIN);
    const ParamFArray* colour = FindParam(root, "COLOR")->MustFArray();
    // The comma after 1e2 ends the list without adding a fourth element.
    ASSERT_EQ(colour->Count(), 3);
    EXPECT_FLOAT_EQ(colour->At(2), 100.0f);
    EXPECT_EQ(FindParam(root, "none")->MustFArray()->Count(), 0);
    // Windows-1251 bytes of the UTF-8 source.
    EXPECT_STREQ(ParamString(root, "title", ""), "\xc2\xee\xeb\xea \xab\xf1\xe5\xf0\xfb\xe9\xbb \x97 \xb9\x31");
    // 0x98 has no character in Windows-1251, so the source can give that byte only as an escape.
    EXPECT_STREQ(ParamString(root, "escapes", ""), "q\"b\\n\n\t\x98");
    EXPECT_STREQ(ParamString(root, "", ""), "unnamed");
    EXPECT_EQ(ParamInt(root, "two words", 0), 1);
    // With two entries of the same name, lookup returns the earlier one.
    EXPECT_STREQ(ParamString(root, "s", ""), "first");
    EXPECT_EQ(root->Entry(root->Count() - 3)->Name(), std::string("s"));
    EXPECT_EQ(ParamFloat(root, "inf", 0), -INFINITY);
    EXPECT_EQ(ParamInt(root, "wav\\eff", 0), 3);
}

TEST(Paramc, LaysOutBlocksAsTheGameReadsThem)
{
    // The first offset is 12: 4 bytes of count and two 4-byte offsets. Entry a takes 4 (type) + 2
    // (name and NUL) + 4 (value), so b starts at 22, with no padding to a multiple of four. The
    // nested block starts at 28 and counts its offsets from there, hence 8.
    const std::vector<uint8_t> expected = {
        2, 0, 0, 0,  12, 0, 0, 0,  22, 0, 0, 0,  // count 2, offsets 12 and 22
        1, 0, 0, 0,  'a', 0,  7, 0, 0, 0,        // a = 7
        4, 0, 0, 0,  'b', 0,                     // b {
        1, 0, 0, 0,  8, 0, 0, 0,                 //   count 1, offset 8 from the nested block
        3, 0, 0, 0,  0,  'x', 0,                 //   "" = "x"
    };
    EXPECT_EQ(Compile("a = 7\nb { \"\" = \"x\" }"), expected);
    EXPECT_EQ(Compile(""), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(Paramc, ReportsErrorsWithTheirPlace)
{
    struct Case {
        const char* source;
        const char* error;
    };
    // Each error is matched as a substring. Places are line:column counted from 1, and input that
    // ends too early is reported one past its last character: "a" gives 1:2.
    const Case cases[] = {
        {"a = ", "1:5: expected a value"},
        {"a", "1:2: expected '=' or '{' after the name"},
        {"a = 1\nb = x1", "2:5: not a number: x1"},
        {"a = 2147483648", "1:5: integer out of the 32-bit range"},
        {"a = 0x100000000", "hexadecimal integer out of range"},
        {"a = 1e99", "number out of the float range"},
        {"a = \"open", "1:5: unterminated string"},
        {"a = \"x\ny\"", "1:5: unterminated string"},
        {"a = \"\\q\"", "1:6: unknown escape"},
        {"a = \"\\x4\"", "\\x needs two hex digits"},
        {"a = \"\\x00\"", "NUL byte"},
        {"a = \"caf\xc3\xa9\"", "1:6: text that is not valid UTF-8 or has a character without a Windows-1251 byte"},
        {"a = \"\xff\"", "not valid UTF-8"},
        {"circle.adda = 1", "1:1: a name cannot contain '.'"},
        {"b { a = 1", "missing '}'"},
        {"a = 1 }", "1:7: '}' without a block to close"},
        {"a = [1, x]", "not a number: x"},
        {"a = [1 2]", "expected ',' or ']'"},
        {"= 1", "1:1: expected a name"},
    };
    for (const Case& c : cases) {
        // The 42 is a marker: a failed compile must leave the caller's output as it was.
        std::vector<uint8_t> bytes = {42};
        std::string error;
        EXPECT_FALSE(CompileParamText(c.source, &bytes, &error)) << c.source;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.source << " gave " << error;
        EXPECT_EQ(bytes, std::vector<uint8_t>{42}) << "output touched by " << c.source;
    }
}

TEST(Paramc, NestingIsBoundedLikeTheGameReader)
{
    std::string deep;
    // Starts at 1 because the root block counts as a level. This source reaches the limit exactly,
    // and the one extra "b {" wrapped around it below goes over.
    for (int i = 1; i < kMaxParamDepth; ++i)
        deep += "b {";
    deep += "x = 1";
    for (int i = 1; i < kMaxParamDepth; ++i)
        deep += "}";
    Compile(deep);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(CompileParamText("b {" + deep + "}", &bytes, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(Paramc, RoundTripsThroughTheDump)
{
    const std::vector<uint8_t> first = Compile(kSource);
    const std::string text = Dump(first);
    EXPECT_EQ(Compile(text), first) << text;
    EXPECT_EQ(Dump(Compile(text)), text);
    // Names the text form can only hold in quotes come back quoted.
    const std::vector<uint8_t> odd = Compile("\"a.b\" = 0.1\n\"\\x98\\t\" = [0.3, -0.0, nan]\n\"{\" {}\n");
    // Comparing bytes also covers what float comparison would miss: nan never equals itself, and
    // -0.0 equals 0.0.
    EXPECT_EQ(Compile(Dump(odd)), odd) << Dump(odd);
}

TEST(Paramc, DumpsInTheDocumentedForm)
{
    // Floats with whole values keep a decimal point in the dump, or k would come back as an
    // integer; the 1 in the array becomes 1.0 for the same reason.
    const char* source = "circle{adda=2.5 suba=3 k=1.0 e{}} title=\"Волк\" c=[1,0.25]";
    EXPECT_EQ(Dump(Compile(source)),
              "circle {\n"
              "    adda = 2.5\n"
              "    suba = 3\n"
              "    k = 1.0\n"
              "    e {}\n"
              "}\n"
              "title = \"Волк\"\n"
              "c = [1.0, 0.25]\n");
}

TEST(Paramc, DumpRefusesABrokenTree)
{
    // One entry, whose offset of 200 lies far beyond the 8 bytes given.
    const uint8_t broken[] = {1, 0, 0, 0, 200, 0, 0, 0};
    std::string text;
    std::string error;
    EXPECT_FALSE(DumpParamTree(broken, sizeof(broken), &text, &error));
    EXPECT_EQ(error, "Corrupt dat file");
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Paramc, CommandLineCompilesDumpsAndChecks)
{
    const std::string dir = testing::TempDir();
    const std::string tool = std::string(QUELLORA_BINARY_DIR) + "/tools/paramc/paramc";
    const std::string source = dir + "paramc_source.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    std::ofstream(source) << kSource;
    const std::string dat = dir + "paramc_out.dat";
    const std::string text = dir + "paramc_out.txt";
    // Fatal, as the steps below need the files this one writes.
    ASSERT_EQ(std::system((tool + " " + source + " -o " + dat).c_str()), 0);
    ASSERT_EQ(std::system((tool + " --dump " + dat + " -o " + text).c_str()), 0);
    EXPECT_EQ(std::system((tool + " --check " + dat).c_str()), 0);
    EXPECT_EQ(ReadText(text), Dump(Compile(kSource)));

    std::ofstream(source) << "a = \n";
    EXPECT_NE(std::system((tool + " " + source + " -o " + dat + " 2>/dev/null").c_str()), 0);
    // Read as a little-endian count, these four bytes would promise about 1.8 billion entries.
    std::ofstream(dat, std::ios::binary) << "junk";
    EXPECT_NE(std::system((tool + " --check " + dat + " 2>/dev/null").c_str()), 0);
    for (const std::string& path : {source, dat, text})
        std::remove(path.c_str());
}

}  // namespace
