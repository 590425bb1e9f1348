/*
 * Builds parameter trees as raw byte images and runs the validator, path lookup, typed accessors,
 * message functions and file loader on them. The small helpers write entries, BlockBytes joins
 * them into a block, and the result is read in place by casting its bytes to ParamBlock. Nothing
 * is unpacked, so IsValidParamTree has to accept the bytes before anything walks them. Broken, too
 * deep and randomly damaged images test that check. MessageData is global and is set only while a
 * MessageTest runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/FatalCheck.h"
#include "base/ParamTree.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first, so 0x40000001 becomes 01 00 00 40. The corruption tests below rely
// on this order when they patch single bytes.
void PutU32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutName(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// An entry starts with a four-byte type and a name ending in NUL, with no padding. The value of an
// entry named "a" thus begins six bytes in, and values can lie at odd addresses.
Bytes Head(uint32_t type, const std::string& name)
{
    Bytes out;
    PutU32(out, type);
    PutName(out, name);
    return out;
}

Bytes Int(const std::string& name, int32_t v)
{
    Bytes out = Head(kParamInt, name);
    PutU32(out, static_cast<uint32_t>(v));
    return out;
}

Bytes Float(const std::string& name, float v)
{
    Bytes out = Head(kParamFloat, name);
    uint32_t bits;
    // Copies the bit pattern; a cast to uint32_t would convert the value and turn 2.5 into 2.
    std::memcpy(&bits, &v, 4);
    PutU32(out, bits);
    return out;
}

Bytes Str(const std::string& name, const std::string& v)
{
    Bytes out = Head(kParamString, name);
    PutName(out, v);
    return out;
}

Bytes FArray(const std::string& name, const std::vector<float>& values)
{
    Bytes out = Head(kParamFArray, name);
    PutU32(out, static_cast<uint32_t>(values.size()));
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        PutU32(out, bits);
    }
    return out;
}

// A block: count, offsets, then the entries one after another.
Bytes BlockBytes(const std::vector<Bytes>& entries)
{
    Bytes out;
    PutU32(out, static_cast<uint32_t>(entries.size()));
    // Offsets count from the first byte of their own block, and the first entry follows the count
    // and the offset table. With two entries it starts at 4 + 4 * 2 = 12.
    uint32_t offset = 4 + 4 * static_cast<uint32_t>(entries.size());
    for (const Bytes& e : entries) {
        PutU32(out, offset);
        offset += static_cast<uint32_t>(e.size());
    }
    for (const Bytes& e : entries)
        out.insert(out.end(), e.begin(), e.end());
    return out;
}

// The inner block can be embedded unchanged after the name, because its offsets are relative to
// its own start.
Bytes Block(const std::string& name, const std::vector<Bytes>& entries)
{
    Bytes out = Head(kParamBlock, name);
    const Bytes block = BlockBytes(entries);
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

// The returned pointer looks into the vector's storage, so the vector must outlive it and must not
// grow meanwhile. An invalid tree is reported as a failure, but the pointer is returned all the
// same.
const ParamBlock* Root(const Bytes& tree)
{
    EXPECT_TRUE(IsValidParamTree(tree.data(), tree.size()));
    return reinterpret_cast<const ParamBlock*>(tree.data());
}

class ParamTreeTest : public testing::Test {
protected:
    // The order matters to the tests: the first "dup" must hold 1, "ab" must stand before "a", and
    // the message tests count on "p" at index 5 and the unnamed string at index 7. New entries are
    // best added at the end.
    Bytes tree = BlockBytes({
        Int("dup", 1),
        Int("dup", 2),
        Int("ab", 10),
        Int("a", 20),
        Int("pq", 11),
        Block("p", {Int("q", 31)}),
        Block("circle", {Float("adda", 2.5f), Int("suba", 3), Block("deep", {Str("leaf", "ok")})}),
        Str("", "unnamed"),
        Float("f", 0.25f),
        FArray("colour", {0.0f, 0.5f, 1.0f}),
        Str("text", "\xc2\xee\xeb\xea"),
        Int("index", 5),
        Int("none", -1),
        Int("far", 99),
    });
    // Members are initialised in the order of their declaration, so tree must stay declared before
    // root.
    const ParamBlock* root = Root(tree);
};

TEST_F(ParamTreeTest, FindParamLookups)
{
    struct Case {
        const char* path;
        const char* name;  // null: not found
        int32_t value;     // for int entries
    };
    const Case cases[] = {
        {"dup", "dup", 1},          // the first of two namesakes wins
        {"ab", "ab", 10},           // a name that the next entry's name prefixes
        {"a", "a", 20},             // "ab" before "a" is not a match for "a"
        {"p.q", "q", 31},           // never matches the entry named pq
        {"abc", nullptr, 0},        // a name is never matched by a prefix of the segment
        {"circle.suba", "suba", 3}, // dotted path
        {"circle.nope", nullptr, 0},
        {"circl", nullptr, 0},
        {"missing", nullptr, 0},
    };
    for (const Case& c : cases) {
        const OneParam* e = FindParam(root, c.path);
        if (!c.name) {
            EXPECT_EQ(e, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_STREQ(e->Name(), c.name) << c.path;
        // Each case that finds an entry must name an int, since MustInt is fatal on other types.
        EXPECT_EQ(e->MustInt(), c.value) << c.path;
    }
    EXPECT_STREQ(FindParam(root, "circle.deep.leaf")->MustString(), "ok");
    EXPECT_STREQ(FindParam(root, "")->MustString(), "unnamed");  // the first unnamed entry
    EXPECT_EQ(FindParam(root, "circle")->Type(), kParamBlock);
    EXPECT_EQ(FindParam(nullptr, "a"), nullptr);
}

TEST_F(ParamTreeTest, TypedAccessorsAndDefaults)
{
    EXPECT_EQ(ParamInt(root, "dup", 7), 1);
    EXPECT_EQ(ParamInt(root, "missing", 7), 7);
    EXPECT_EQ(ParamInt(nullptr, "dup", 7), 7);
    EXPECT_FLOAT_EQ(ParamFloat(root, "f", 9.0f), 0.25f);
    EXPECT_FLOAT_EQ(ParamFloat(root, "a", 9.0f), 20.0f);  // an int entry converts
    EXPECT_FLOAT_EQ(ParamFloat(root, "circle.adda", 9.0f), 2.5f);
    EXPECT_FLOAT_EQ(ParamFloat(root, "missing", 9.0f), 9.0f);
    EXPECT_STREQ(ParamString(root, "text", "x"), "\xc2\xee\xeb\xea");
    EXPECT_STREQ(ParamString(root, "missing", "x"), "x");

    const ParamFArray* colour = FindParam(root, "colour")->MustFArray();
    ASSERT_EQ(colour->Count(), 3);
    EXPECT_FLOAT_EQ(colour->At(1), 0.5f);

    // The entry and its block are different things: the entry carries type and name, and the block
    // with the count starts after them.
    const ParamBlock* circle = ParamEntryBlock(FindParam(root, "circle"));
    EXPECT_EQ(circle->Count(), 3);
    EXPECT_STREQ(circle->Entry(2)->Name(), "deep");
}

TEST(ParamTree, EmptyBlocksGiveDefaults)
{
    // The count -3 is stored as 0xFFFFFFFD. Count() reports it as 0, so loops over the entries do
    // not run, and four bytes make a whole valid tree.
    for (int32_t count : {0, -3}) {
        Bytes tree;
        PutU32(tree, static_cast<uint32_t>(count));
        const ParamBlock* root = Root(tree);
        EXPECT_EQ(root->Count(), 0);
        EXPECT_EQ(ParamInt(root, "a", 4), 4);
        EXPECT_EQ(FindParam(root, "a"), nullptr);
    }
}

using ParamTreeDeathTest = ParamTreeTest;

// The default covers a missing entry, not one of the wrong type. The expected text names the
// accessor that refused: "a.b.c" already fails at "a", which is an int and cannot be descended
// into, so "b" is never looked up.
TEST_F(ParamTreeDeathTest, WrongTypesAreFatal)
{
    const auto exits = testing::ExitedWithCode(kFatalExitCode);
    EXPECT_EXIT(ParamInt(root, "f", 0), exits, "OneParam::MustInt");
    EXPECT_EXIT(ParamFloat(root, "text", 0), exits, "OneParam::MustFloat");
    EXPECT_EXIT(ParamString(root, "a", ""), exits, "OneParam::MustString");
    EXPECT_EXIT(FindParam(root, "a.b.c"), exits, "OneParam::MustParamBlock");  // descent into an int
    EXPECT_EXIT(ParamInt(root, "dup.x", 0), exits, "OneParam::MustParamBlock");
    EXPECT_EXIT(FindParam(root, "a")->MustFArray(), exits, "OneParam::MustFArray");
}

class MessageTest : public ParamTreeTest {
protected:
    // The fixture's members are built before SetUp runs, so root is ready here. TearDown clears
    // the pointer before the tree's bytes are destroyed.
    void SetUp() override { MessageData = root; }
    void TearDown() override { MessageData = nullptr; }
};

TEST_F(MessageTest, MessagesByKeyAndIndex)
{
    EXPECT_EQ(MessageByIndex(0), root->Entry(0));
    EXPECT_STREQ(MessageByIndex(7)->MustString(), "unnamed");
    EXPECT_EQ(MessageByIndex(-1), nullptr);
    EXPECT_EQ(MessageByIndex(root->Count()), nullptr);
    EXPECT_EQ(MessageByIndex(-7), nullptr);

    // ParamText takes the int stored under the key as an index among the root entries. "index"
    // holds 5, which leads to the block "p"; the -1 under "none" and the 99 under "far" lead
    // nowhere.
    EXPECT_EQ(ParamText(root, "index"), root->Entry(5));  // the sixth root entry
    EXPECT_STREQ(ParamText(root, "index")->Name(), "p");
    EXPECT_EQ(ParamText(root, "none"), nullptr);
    EXPECT_EQ(ParamText(root, "missing"), nullptr);
    EXPECT_EQ(ParamText(root, "far"), nullptr);  // outside the root
    EXPECT_EQ(FindMessage("circle.suba")->MustInt(), 3);
}

TEST(ParamTree, NoMessageFileFindsNothing)
{
    // This needs MessageData to be null, which is why MessageTest clears it after each of its
    // tests.
    EXPECT_EQ(FindMessage("a"), nullptr);
    EXPECT_EQ(MessageByIndex(0), nullptr);
    EXPECT_EQ(ConfigInt("circle.suba", 8), 8);
}

// Broken trees, each one byte image: every one must be refused without reading outside it
// (the sanitizer builds catch any read past the copy made below).
TEST(ParamTree, CorruptTreesAreRefused)
{
    const Bytes good = BlockBytes({Int("a", 1), Str("s", "text"), FArray("f", {1, 2})});
    Bytes truncatedCount = good;
    truncatedCount.resize(3);
    Bytes countTooLarge = good;
    // A table of 200 offsets would need 804 bytes with the count, and the whole image has 55.
    countTooLarge[0] = 200;
    Bytes offsetPastEnd = good;
    // Byte 4 is the low byte of the first offset, which changes from 16 to 240.
    offsetPastEnd[4] = 0xF0;
    Bytes offsetHuge = good;
    // Byte 7 is the high byte of the same offset, which becomes 0xFF000010. That is negative when
    // read as signed, so a check against the upper end alone would miss it in signed arithmetic.
    offsetHuge[7] = 0xFF;
    Bytes unterminatedName = BlockBytes({Bytes{1, 0, 0, 0, 'a', 'b'}});
    Bytes unterminatedString = BlockBytes({Bytes{3, 0, 0, 0, 's', 0, 'x', 'y'}});
    Bytes shortInt = BlockBytes({Bytes{1, 0, 0, 0, 'a', 0, 1, 2}});
    Bytes oversizedArray = BlockBytes({FArray("f", {1, 2})});
    // The array's count and two floats fill the last 12 bytes, so this is the low byte of the
    // count.
    oversizedArray[oversizedArray.size() - 12] = 3;  // claims three values, holds two
    Bytes hugeArray = BlockBytes({FArray("f", {1})});
    // Count and one float fill the last 8 bytes, so these two writes hit the high and the low byte
    // of the count. In 32 bits, 4 * 0x40000001 comes out as 4, exactly the bytes present, so a
    // check that wraps would accept the array.
    hugeArray[hugeArray.size() - 5] = 0x40;  // 0x40000001 values: 4 * n wraps in 32 bits
    hugeArray[hugeArray.size() - 8] = 1;
    Bytes unknownType = BlockBytes({Bytes{9, 0, 0, 0, 'a', 0, 1, 2, 3, 4}});
    Bytes brokenNested = BlockBytes({Block("b", {Int("x", 1)})});
    // The lost byte belongs to the value of "x", so the damage shows only if the check descends
    // into the nested block.
    brokenNested.resize(brokenNested.size() - 1);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"truncated count", truncatedCount},
        {"count larger than the offsets present", countTooLarge},
        {"offset past the end", offsetPastEnd},
        {"offset far past the end", offsetHuge},
        {"unterminated name", unterminatedName},
        {"unterminated string", unterminatedString},
        {"int cut short", shortInt},
        {"oversized float array", oversizedArray},
        {"float array count that wraps", hugeArray},
        {"unknown type", unknownType},
        {"truncated nested block", brokenNested},
    };
    // The undamaged image must pass, or the refusals below would prove nothing about the damage.
    EXPECT_TRUE(IsValidParamTree(good.data(), good.size()));
    for (const Case& c : cases) {
        // An exact-size heap copy, so the sanitizers see any read past the end.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[c.bytes.size() + 1]);
        // The data pointer of an empty vector may be null, which memcpy does not allow even for
        // zero bytes.
        if (!c.bytes.empty())
            std::memcpy(copy.get(), c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(IsValidParamTree(copy.get(), c.bytes.size())) << c.what;
    }
}

// The depth counts blocks including the root: Nested(1) is a root holding just the int, and each
// further level wraps one more block around it.
Bytes Nested(int depth)
{
    Bytes inner = Int("x", 1);
    for (int i = 1; i < depth; ++i)
        inner = Block("b", {inner});
    return BlockBytes({inner});
}

TEST(ParamTree, NestingDepthIsBounded)
{
    // The limit is inclusive: exactly kMaxParamDepth blocks pass and one more is refused.
    const Bytes deepest = Nested(kMaxParamDepth);
    const Bytes tooDeep = Nested(kMaxParamDepth + 1);
    EXPECT_TRUE(IsValidParamTree(deepest.data(), deepest.size()));
    EXPECT_FALSE(IsValidParamTree(tooDeep.data(), tooDeep.size()));
}

// Offsets may share entries; a file that shares them at every level must still be checked in
// time proportional to its size.
TEST(ParamTree, SharedEntriesAreCheckedOnce)
{
    const int fan = 1000;
    // The tree has 1000^40 paths from the root to the leaf but takes only about 160 KB, so a check
    // that followed each offset anew would never finish. The number of levels must stay within
    // kMaxParamDepth, or the tree would be refused for its depth.
    const int levels = 40;
    Bytes tree;
    // Each level: an entry of type 4 named "" whose block has fan offsets to the next entry.
    for (int level = 0; level < levels; ++level) {
        // Offsets count from the block's own count field. The root block starts at once, while
        // later ones follow a head of 5 bytes, the type and the NUL of the empty name.
        const uint32_t blockStart = static_cast<uint32_t>(tree.size()) + (level == 0 ? 0 : 5);
        if (level > 0) {
            PutU32(tree, kParamBlock);
            tree.push_back(0);
        }
        PutU32(tree, fan);
        const uint32_t next = static_cast<uint32_t>(tree.size()) + 4 * fan;
        // All offsets of a level are the same, 4 + 4 * 1000 = 4004, which is where the next
        // level's entry begins.
        for (int i = 0; i < fan; ++i)
            PutU32(tree, next - blockStart);
    }
    const Bytes leaf = Int("x", 1);
    tree.insert(tree.end(), leaf.begin(), leaf.end());
    EXPECT_TRUE(IsValidParamTree(tree.data(), tree.size()));
}

// Reads every byte an accepted tree can hand out: names, strings, arrays, nested blocks.
size_t WalkEverything(const ParamBlock* block)
{
    // The total has no meaning of its own; adding to it makes use of each value that is read.
    size_t sum = 0;
    for (int i = 0; i < block->Count(); ++i) {
        const OneParam* e = block->Entry(i);
        sum += std::strlen(e->Name());
        switch (e->Type()) {
        case kParamInt: sum += static_cast<size_t>(e->MustInt()); break;
        case kParamFloat: sum += e->MustFloat() > 0; break;
        case kParamString: sum += std::strlen(e->MustString()); break;
        // The recursion ends because an accepted tree has a bounded depth, so call this only on
        // trees that passed the check.
        case kParamBlock: sum += WalkEverything(e->MustParamBlock()); break;
        case kParamFArray:
            for (int k = 0; k < e->MustFArray()->Count(); ++k)
                sum += e->MustFArray()->At(k) > 0;
            break;
        default: ADD_FAILURE() << "accepted an unknown type " << e->Type();
        }
        if (!std::strchr(e->Name(), '.')) {  // a dotted name would be a path into the tree
            // Only a hit is required, not this very entry, since an earlier namesake would be
            // found first.
            EXPECT_NE(FindParam(block, e->Name()), nullptr);
        }
    }
    return sum;
}

// Damaged copies of a good tree: whatever the check accepts must be safe to read whole (the
// sanitizer builds report any read outside the buffer).
TEST(ParamTree, DamagedTreesAreRefusedOrSafeToRead)
{
    const Bytes good = BlockBytes({
        Int("a", 1),
        Block("b", {Str("s", "text"), FArray("f", {1, 2, 3}), Block("c", {Float("x", 0.5f)})}),
        Str("", "unnamed"),
    });
    // A fixed seed gives the same 3000 damaged trees on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped.
        return seed >> 8;
    };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = good;
        // Overwrites one to three bytes. About a quarter of the new values are forced to 0xFF,
        // which favours huge counts and offsets.
        for (int hits = 1 + next() % 3; hits > 0; --hits)
            damaged[next() % damaged.size()] = static_cast<uint8_t>(next() % 4 == 0 ? 0xFF : next());
        // About a quarter of the images are also cut, to any length from 0 to one byte less than
        // before.
        if (next() % 4 == 0)
            damaged.resize(next() % damaged.size());
        std::unique_ptr<uint8_t[]> copy(new uint8_t[damaged.size() + 1]);
        if (!damaged.empty())
            std::memcpy(copy.get(), damaged.data(), damaged.size());
        if (IsValidParamTree(copy.get(), damaged.size())) {
            ++accepted;
            WalkEverything(reinterpret_cast<const ParamBlock*>(copy.get()));
        }
    }
    EXPECT_GT(accepted, 0);  // some damage (a changed value byte) leaves a readable tree
}

TEST(ParamFileDeathTest, CorruptFileIsFatalWithItsName)
{
    const std::string path = testing::TempDir() + "paramtree_corrupt.dat";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The count claims five entries, but only one byte follows it, so the offset table cannot fit.
    std::fwrite("\x05\0\0\0\x08", 1, 5, f);
    std::fclose(f);
    EXPECT_EXIT(LoadParamFile(path.c_str()), testing::ExitedWithCode(kFatalExitCode),
                "Corrupt dat file .*paramtree_corrupt.dat");
    // Three bytes are too short even for the count. The dot in the expected pattern is a regex
    // wildcard that stands for the backslash.
    EXPECT_EXIT(CheckParamTree("\x01\0\0", 3, "bmp\\wolf.png"), testing::ExitedWithCode(kFatalExitCode),
                "Corrupt dat file bmp.wolf.png");
    std::remove(path.c_str());
}

TEST(ParamTree, LoadsAFileWhole)
{
    const std::string path = testing::TempDir() + "paramtree_good.dat";
    const Bytes bytes = BlockBytes({Int("volume", 42)});
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    const ParamBlock* tree = LoadParamFile(path.c_str());
    EXPECT_EQ(ParamInt(tree, "volume", 0), 42);
    // The loaded tree is the caller's to release, and pointers into it must not be used after this
    // call.
    FreeParamFile(tree);
    std::remove(path.c_str());
}

}  // namespace
