#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/ChunkFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ChunkFileTest : public testing::Test {
protected:
    void TearDown() override
    {
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
    }

    Bytes FileBytes() const
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteFile(const Bytes& bytes) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    bool TemporaryLeft() const { return std::ifstream(path + ".tmp").good(); }

    // ctest runs the tests side by side, and several builds may share the machine: each has a file of its own.
    std::string path = testing::TempDir() + "chunk_" + testing::UnitTest::GetInstance()->current_test_info()->name() +
                       "_" + std::to_string(getpid()) + ".sav";
};

TEST_F(ChunkFileTest, NestedChunksGetTheirSizes)
{
    {
        ChunkWriter w(path.c_str());
        ASSERT_TRUE(w.IsOpen());
        w.BeginChunk(0xA);
        w.BeginChunk(0xB);
        w.WriteU32(0x04030201);
        w.EndChunk();
        w.EndChunk();
        w.BeginChunk(0xC);  // an empty payload
        w.EndChunk();
        EXPECT_TRUE(w.Close());
    }
    const Bytes expected = {
        0xA, 0, 0, 0, 12, 0, 0, 0,  // A holds B's type, size and payload
        0xB, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4,
        0xC, 0, 0, 0, 0, 0, 0, 0,  // the next record follows 8 bytes after it
    };
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_FALSE(TemporaryLeft());

    ChunkReader r;
    ASSERT_TRUE(r.LoadFile(path.c_str()));
    const uint8_t* a = r.Next();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ChunkType(a), 0xAu);
    const uint8_t* c = r.Next();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ChunkType(c), 0xCu);
    EXPECT_EQ(ChunkSize(c), 0u);
    EXPECT_EQ(r.Next(), nullptr);

    ChunkReader inner;
    inner.OpenChunk(a);
    const uint8_t* b = inner.Next();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ChunkType(b), 0xBu);
    EXPECT_EQ(inner.Next(), nullptr);

    // A reader may also step into a record of the file it loaded itself.
    ChunkReader own;
    ASSERT_TRUE(own.LoadFile(path.c_str()));
    own.OpenChunk(own.Next());
    const uint8_t* ownB = own.Next();
    ASSERT_NE(ownB, nullptr);
    EXPECT_EQ(ChunkType(ownB), 0xBu);
    EXPECT_EQ(ChunkSize(ownB), 4u);
    EXPECT_EQ(own.Next(), nullptr);
}

TEST_F(ChunkFileTest, FieldsAreTakenOnlyWhileThePayloadHoldsThem)
{
    {
        ChunkWriter w(path.c_str());
        w.BeginChunk(7);
        w.WriteI32(-5);
        w.WriteString("Ann");
        w.WriteF64(0.5);
        w.WriteF32(2.0f);  // the payload ends here: an older, shorter record
        w.EndChunk();
        ASSERT_TRUE(w.Close());
    }
    ChunkReader r;
    ASSERT_TRUE(r.LoadFile(path.c_str()));
    ChunkFields f(r.Next());
    int32_t i = 0;
    const char* name = nullptr;
    double d = 0;
    float x = 0;
    uint32_t later = 99;
    EXPECT_TRUE(f.ReadI32(&i));
    EXPECT_TRUE(f.ReadString(&name));
    EXPECT_TRUE(f.ReadF64(&d));
    EXPECT_TRUE(f.ReadF32(&x));
    EXPECT_FALSE(f.ReadU32(&later));
    EXPECT_EQ(i, -5);
    EXPECT_STREQ(name, "Ann");
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(later, 99u);  // keeps its default
}

TEST(ChunkFields, UnterminatedTextIsNotRead)
{
    const uint8_t record[] = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0};  // the NUL lies outside
    ChunkFields f(record);
    const char* text = "default";
    EXPECT_FALSE(f.ReadString(&text));
    EXPECT_STREQ(text, "default");
}

// The walk stops at a record that does not fit in what remains, whatever its size claims.
TEST(ChunkReader, StopsAtRecordsThatDoNotFit)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int records;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"header cut short", {1, 0, 0, 0, 0, 0, 0}, 0},
        {"payload cut short", {1, 0, 0, 0, 5, 0, 0, 0, 1, 2, 3, 4}, 0},
        {"size that wraps a 32-bit sum", {1, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}, 0},
        {"size of all ones", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"good then broken", {1, 0, 0, 0, 1, 0, 0, 0, 9, 2, 0, 0, 0, 9, 0, 0, 0}, 1},
        {"good then trailing bytes", {1, 0, 0, 0, 0, 0, 0, 0, 7, 7}, 1},
    };
    for (const Case& c : cases) {
        // An exact-size heap copy, so the sanitizers see any read past the end.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[c.bytes.size() + 1]);
        if (!c.bytes.empty())
            std::memcpy(copy.get(), c.bytes.data(), c.bytes.size());
        ChunkReader r(copy.get(), static_cast<uint32_t>(c.bytes.size()));
        int records = 0;
        while (r.Next())
            ++records;
        EXPECT_EQ(records, c.records) << c.what;
        EXPECT_EQ(r.Next(), nullptr) << c.what;
    }
}

TEST_F(ChunkFileTest, ReaderOfAnEmptyOrMissingFile)
{
    WriteFile({});
    ChunkReader r;
    ASSERT_TRUE(r.LoadFile(path.c_str()));
    EXPECT_EQ(r.Next(), nullptr);
    std::remove(path.c_str());
    EXPECT_FALSE(r.LoadFile(path.c_str()));
}

TEST_F(ChunkFileTest, UnendedChunkOrMissingFolderFailsAndKeepsTheOldFile)
{
    const Bytes old = {9, 0, 0, 0, 0, 0, 0, 0};
    WriteFile(old);
    {
        ChunkWriter w(path.c_str());
        w.BeginChunk(1);
        w.WriteU32(5);
        EXPECT_FALSE(w.Close());
    }
    EXPECT_EQ(FileBytes(), old);
    EXPECT_FALSE(TemporaryLeft());

    ChunkWriter nowhere((testing::TempDir() + "no_such_folder/x.sav").c_str());
    EXPECT_FALSE(nowhere.IsOpen());
    nowhere.WriteU32(1);
    EXPECT_FALSE(nowhere.Close());
}

using ChunkFileDeathTest = ChunkFileTest;

// Runs in the death test's child: a save larger than the process may write.
void SaveUnderSizeLimit(const std::string& path)
{
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    ChunkWriter w(path.c_str());
    w.BeginChunk(1);
    for (int i = 0; i < 10000; ++i)
        w.WriteU32(i);
    w.EndChunk();
    std::_Exit(w.Close() ? 0 : 4);
}

// A save that dies half way (a crash, a kill) leaves the previous file whole.
TEST_F(ChunkFileDeathTest, InterruptedSaveLeavesTheOldFileWhole)
{
    const Bytes old = {9, 0, 0, 0, 2, 0, 0, 0, 1, 2};
    WriteFile(old);
    EXPECT_EXIT(
        {
            ChunkWriter w(path.c_str());
            w.BeginChunk(1);
            for (int i = 0; i < 10000; ++i)
                w.WriteU32(i);
            std::fflush(w.Stream());
            std::_Exit(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(FileBytes(), old);
}

// A write that fails (here: the file-size limit, as on a full disk) is reported and the
// previous file stays.
TEST_F(ChunkFileDeathTest, FailedWritesAreReportedAndKeepTheOldFile)
{
    const Bytes old = {9, 0, 0, 0, 2, 0, 0, 0, 1, 2};
    WriteFile(old);
    EXPECT_EXIT(SaveUnderSizeLimit(path), testing::ExitedWithCode(4), "");
    EXPECT_EQ(FileBytes(), old);
    EXPECT_FALSE(TemporaryLeft());
}

TEST_F(ChunkFileTest, AbandonedWhileAnExceptionUnwinds)
{
    const Bytes old = {9, 0, 0, 0, 0, 0, 0, 0};
    WriteFile(old);
    try {
        ChunkWriter w(path.c_str());
        w.BeginChunk(1);
        w.EndChunk();
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(FileBytes(), old);
    EXPECT_FALSE(TemporaryLeft());
}

}  // namespace
