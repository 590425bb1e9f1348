/*
 * Checks how a saved game is written and how its head is read back, partly on files put together
 * byte by byte. A save is a run of records: an id, a payload size, then the payload. Record 10002
 * is the head, the player's name followed by a PNG thumbnail. Reading gives null when there is no
 * head, but an image without pixels when the head's picture is unusable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ChunkBytes.h"
#include "QuestTestFolder.h"
#include "base/ChunkFile.h"
#include "display/DisplayFormat.h"
#include "image/Image.h"
#include "quest/files/HighScore.h"
#include "quest/files/QuestFile.h"
#include "quest/files/SavedGame.h"

namespace {

using platform::PixelFormat;
using platform::Surface;

class SavedGameTest : public SaveFolderTest {
protected:
    void SetUp() override
    {
        // The base must run first: it sets and creates the folder that path is built from.
        SaveFolderTest::SetUp();
        SetDisplayPixelFormat(PixelFormat::Rgb565());
        path = folder + "/00.sav";
    }

    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // next read. Opening truncates, so a second call replaces the whole file.
    void WriteBytes(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }

    // Takes ownership of the raw pointer, which is null when no head was found.
    std::unique_ptr<Image> ReadHeader(std::string* name) const
    {
        return std::unique_ptr<Image>(ReadSaveHeader(path.c_str(), name));
    }

    std::string path;
};

TEST_F(SavedGameTest, TheHeadHoldsTheNameAndAThumbnailOfTheScreen)
{
    Image screen(new Surface(800, 600, PixelFormat::Rgb565()));
    screen.surface->Fill(nullptr, 0xF800);  // red
    {
        ChunkWriter writer(path.c_str());
        writer.BeginChunk(10021);  // the head need not come first
        writer.WriteI32(5);
        writer.EndChunk();
        WriteSaveHeader(&writer, "\xC2\xEE\xEB\xEA", &screen);
        ASSERT_TRUE(writer.Close());
    }
    std::string name;
    const std::unique_ptr<Image> thumbnail = ReadHeader(&name);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(name, "\xC2\xEE\xEB\xEA");
    ASSERT_TRUE(thumbnail->surface);
    // A 4:3 screen at a width of 114 would be 85.5 high; the fraction is dropped.
    EXPECT_EQ(thumbnail->width, 114);
    EXPECT_EQ(thumbnail->height, 85);
    EXPECT_EQ(thumbnail->surface->GetPixel(50, 40), 0xF800u);
}

TEST_F(SavedGameTest, FilesWithoutAHeadGiveNothing)
{
    std::string name = "untouched";
    EXPECT_FALSE(ReadHeader(&name));  // no file
    WriteBytes(Chunk(10021, U32Bytes(1)) + Chunk(10003, ""));
    EXPECT_FALSE(ReadHeader(&name));
    WriteBytes(Chunk(10021, U32Bytes(1)) + U32Bytes(10002));  // cut in the next record's head
    EXPECT_FALSE(ReadHeader(&name));
    // Read as a signed number this size is -16. The well-formed head behind it must not be found.
    WriteBytes(U32Bytes(7) + U32Bytes(0xFFFFFFF0) + Chunk(10002, TextBytes("Ann")));  // a size past the end
    EXPECT_FALSE(ReadHeader(&name));
    EXPECT_EQ(name, "untouched");
}

// Once record 10002 is found there is an image, even for an empty payload, and the name is kept
// although the picture fails. Names stop at 255 characters, so 300 without an end give 255.
TEST_F(SavedGameTest, ADamagedThumbnailOrNameLeavesTheThumbnailEmpty)
{
    struct Case {
        const char* what;
        std::string payload;
        std::string name;
    };
    const Case cases[] = {
        {"no picture", TextBytes("Ann"), "Ann"},
        {"not a PNG", TextBytes("Ann") + "GIF89a and more", "Ann"},
        {"a damaged PNG", TextBytes("Ann") + "\x89PNG\r\n\x1a\n" + std::string(40, '\x55'), "Ann"},
        {"a name without its end", std::string(300, 'W'), std::string(255, 'W')},
        {"a name cut by the payload", "Ann", "Ann"},
        {"an empty payload", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Chunk(10002, c.payload));
        std::string name;
        const std::unique_ptr<Image> thumbnail = ReadHeader(&name);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(name, c.name);
        EXPECT_FALSE(thumbnail->HasPixels());
    }
}

TEST_F(SavedGameTest, AThumbnailRunningPastItsRecordIsNone)
{
    Image screen(new Surface(800, 600, PixelFormat::Rgb565()));
    screen.surface->Fill(nullptr, 0xF800);
    {
        ChunkWriter writer(path.c_str());
        WriteSaveHeader(&writer, "Ann", &screen);
        ASSERT_TRUE(writer.Close());
    }
    // The record's size now ends inside the picture, whose rest stands behind it in the file.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 40u);
    // Bytes 4 to 7 hold the size, behind the 4-byte id. Of the 20 bytes left, "Ann" and its end
    // take 4 and the PNG gets 16, so a reader that looked past the record would still find the
    // whole picture.
    bytes.replace(4, 4, U32Bytes(20));
    WriteBytes(bytes);
    std::string name;
    const std::unique_ptr<Image> thumbnail = ReadHeader(&name);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(name, "Ann");
    EXPECT_FALSE(thumbnail->HasPixels());
}

TEST_F(SavedGameTest, ASaveEntersItsScoreAsAnUnfinishedGame)
{
    QuestFileRecord quest;
    quest.hasHeader = true;
    quest.playerName = "Ann";
    quest.hasProgress = true;
    quest.score = 700;
    quest.lives = 1;
    quest.hasWolf = true;  // every save holds the wolf
    ASSERT_TRUE(WriteSavedGame(path.c_str(), quest, nullptr));

    QuestFileRecord back;
    ASSERT_TRUE(ReadQuestFile(path.c_str(), &back));
    EXPECT_EQ(back, quest);
    HighScoreTable table;
    // The folder started empty, so the single entry can only come from WriteSavedGame, which
    // enters the score itself.
    ASSERT_TRUE(table.Load());
    ASSERT_EQ(table.records.count, 1);
    EXPECT_EQ(table.records[0]->score, 700);
    EXPECT_STREQ(table.records[0]->name, "Ann");
    EXPECT_EQ(table.records[0]->finished, 0);
}

TEST_F(SavedGameTest, ASaveThatCannotBeCreatedFailsAndTheGameGoesOn)
{
    const std::string missing = folder + "/no/such/folder/00.sav";
    EXPECT_FALSE(WriteSavedGame(missing.c_str(), QuestFileRecord(), nullptr));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
