/*
 * Checks the high score table against real files: some tests save through HighScoreTable or
 * AddHighScore and look at the result on disk, others write hand-made bytes to the score path and
 * check what the loader keeps of them. Expected bytes are put together by Record, Count and Chunk,
 * not by the game's writer, so a mistake made alike in saving and loading still shows.
 * ScoreFileName, a global that one test switches, picks the file that both the game's functions
 * and the helpers here work on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ChunkBytes.h"
#include "QuestTestFolder.h"
#include "base/RegistryKey.h"
#include "quest/files/HighScore.h"

namespace {

// A table record as a plain value. The table hands out pointers to its records, so tests compare
// these copies instead, with names compared by content.
struct Entry {
    int32_t score;
    std::string name;
    int finished;
    bool operator==(const Entry&) const = default;
};

// One record as it lies in the file: four score bytes with the lowest first, the name with its
// NUL, one flag byte. The cast keeps the bits of a negative score, so -5 becomes FB FF FF FF.
std::string Record(int32_t score, const std::string& name, uint8_t finished)
{
    return U32Bytes(static_cast<uint32_t>(score)) + TextBytes(name) + std::string(1, static_cast<char>(finished));
}

// Kept apart from the records so that a test can claim a number the payload does not hold, such as
// Count(5) before two records.
std::string Count(uint32_t n)
{
    return U32Bytes(n);
}

class HighScoreTest : public SaveFolderTest {
protected:
    std::string ScorePath() const { return folder + "/" + ScoreFileName; }

    // Truncation drops the tail of a longer file from the case before. The temporary stream closes
    // at the end of the statement, so a load that follows sees all the bytes.
    void WriteScoreFile(const std::string& bytes) const
    {
        std::ofstream(ScorePath(), std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string ScoreFileBytes() const
    {
        std::ifstream in(ScorePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The current file as its loader reads it.
    std::vector<Entry> Stored() const
    {
        HighScoreTable table;
        // The result is dropped: a file that does not load and a table without records both end as
        // an empty list here. A test that must tell them apart calls Load itself.
        table.Load();
        std::vector<Entry> entries;
        for (const HighScoreRecord* r : table.records)
            entries.push_back({r->score, r->name, r->finished});
        return entries;
    }

    int32_t LastGameScore()
    {
        RegistryKey key = GameSettingsKey();
        // -1 stands for a value that was never written; no score passed to AddHighScore in these
        // tests equals it.
        return key.ReadInt("LastGameScore", -1);
    }
};

TEST_F(HighScoreTest, SaveWritesOneChunkOfTheBestRecordsAndLoadReadsItBack)
{
    HighScoreTable table;
    table.Add(300, "\xC0\xED\xFF", 0);  // Windows-1251 bytes pass through untouched
    table.Add(900, "Fox", 1);
    table.Add(-5, "", 0);
    ASSERT_TRUE(table.Save());

    // Added as 300, 900, -5 but written from the highest down. Scores compare as signed numbers,
    // or -5 would come first.
    EXPECT_EQ(ScoreFileBytes(), Chunk(2, Count(3) + Record(900, "Fox", 1) + Record(300, "\xC0\xED\xFF", 0) +
                                             Record(-5, "", 0)));
    EXPECT_EQ(Stored(), (std::vector<Entry>{{900, "Fox", 1}, {300, "\xC0\xED\xFF", 0}, {-5, "", 0}}));
}

TEST_F(HighScoreTest, OnlyTheTwentyBestAreWritten)
{
    HighScoreTable table;
    // Scores 0 to 240 are added from the lowest up, so the cut has to go by score and not by
    // arrival: P5 to P24 stay, P0 to P4 with 0 to 40 go.
    for (int i = 0; i < 25; ++i)
        table.Add(i * 10, std::string("P").append(std::to_string(i)).c_str(), 0);
    ASSERT_TRUE(table.Save());

    const std::vector<Entry> stored = Stored();
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored.front(), (Entry{240, "P24", 0}));
    EXPECT_EQ(stored.back(), (Entry{50, "P5", 0}));
}

TEST_F(HighScoreTest, EqualScoresAllStayAndAScoreThatOnlyTiesTheLastPlaceIsCut)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(AddHighScore(std::string("P").append(std::to_string(i)).c_str(), i < 10 ? 100 : 50, false));
    EXPECT_EQ(HighScoreRank(100), 0);
    // The rank is the number of strictly higher scores: ten entries of 100 lie above 50, and the
    // ten that tie with it do not count.
    EXPECT_EQ(HighScoreRank(50), 10);

    // True although Late gets no place: the result tells that the save worked, not that the score
    // entered the table.
    ASSERT_TRUE(AddHighScore("Late", 50, false));
    const std::vector<Entry> stored = Stored();
    ASSERT_EQ(stored.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(stored[i].score, i < 10 ? 100 : 50);
        EXPECT_NE(stored[i].name, "Late");
    }
}

TEST_F(HighScoreTest, EachPlayerKeepsOneUnfinishedEntryAndEveryFinishedQuest)
{
    struct Step {
        const char* name;
        int32_t score;
        bool finished;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<Entry> table;
    };
    // An unfinished entry gives way to a higher save or to any finished quest of the same name,
    // even a lower one: 700 unfinished, then 200 finished, leaves only 200. Finished entries are
    // not replaced, and a later lower save adds nothing beside them.
    const Case cases[] = {
        {"a lower save keeps the better", {{"Ann", 500, false}, {"Ann", 300, false}}, {{500, "Ann", 0}}},
        {"a higher save replaces", {{"Ann", 300, false}, {"Ann", 500, false}}, {{500, "Ann", 0}}},
        {"finishing replaces the save", {{"Ann", 300, false}, {"Ann", 300, true}}, {{300, "Ann", 1}}},
        {"finished quests all stay", {{"Ann", 400, true}, {"Ann", 600, true}}, {{600, "Ann", 1}, {400, "Ann", 1}}},
        {"finishing lower drops the save", {{"Ann", 700, false}, {"Ann", 200, true}}, {{200, "Ann", 1}}},
        {"a save below a finished quest", {{"Ann", 600, true}, {"Ann", 100, false}}, {{600, "Ann", 1}}},
        {"names are compared exactly", {{"Ann", 500, false}, {"ann", 300, false}}, {{500, "Ann", 0}, {300, "ann", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a table; removing a file that is not there is no error.
        std::filesystem::remove(ScorePath());
        for (const Step& step : c.steps)
            ASSERT_TRUE(AddHighScore(step.name, step.score, step.finished));
        EXPECT_EQ(Stored(), c.table);
        // The last score follows the latest game even when the table keeps a better one: in the
        // first case it is 300 while the table holds 500.
        EXPECT_EQ(LastGameScore(), c.steps.back().score);
    }
}

TEST_F(HighScoreTest, ALowScoreDoesNotEnterAFullTable)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(AddHighScore(std::string("P").append(std::to_string(i)).c_str(), 1000 + i, false));
    // Twenty higher scores give rank 20, one past the last place, which is 19. For 1010 the nine
    // scores 1011 to 1019 are higher.
    EXPECT_EQ(HighScoreRank(5), 20);
    EXPECT_EQ(HighScoreRank(1019), 0);
    EXPECT_EQ(HighScoreRank(1010), 9);

    ASSERT_TRUE(AddHighScore("Low", 5, true));
    const std::vector<Entry> stored = Stored();
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored.back(), (Entry{1000, "P0", 0}));
}

TEST_F(HighScoreTest, TheTwoLevelsKeepTablesOfTheirOwn)
{
    ASSERT_TRUE(AddHighScore("Ann", 500, false));
    // The name is looked up at each call, so this assignment switches the table at once. Ann's 500
    // must not count in the rank that follows.
    ScoreFileName = "highscore_beginner.dat";
    EXPECT_EQ(HighScoreRank(1), 0);  // empty
    ASSERT_TRUE(AddHighScore("Bob", 200, false));
    EXPECT_EQ(Stored(), (std::vector<Entry>{{200, "Bob", 0}}));
    ScoreFileName = "highscore.dat";
    EXPECT_EQ(Stored(), (std::vector<Entry>{{500, "Ann", 0}}));
}

TEST_F(HighScoreTest, BrokenFilesReadAsNoTableOrKeepTheirWholeRecords)
{
    const std::string good = Record(900, "Fox", 1) + Record(800, "Hare", 0);
    struct Case {
        const char* what;
        std::string bytes;
        // What Load returns, apart from the records kept: false when the file does not begin with
        // a whole chunk of type 2, true once it does, however damaged the payload.
        bool loads;
        std::vector<Entry> table;
    };
    // Cut chunk, worked out: the payload is 4 bytes of count, 9 for Fox and 10 for Hare, 23 in all
    // after an 8-byte header. Of the 20 bytes left only 12 are payload, so the chunk is refused
    // whole.
    const Case cases[] = {
        {"empty file", "", false, {}},
        {"another chunk type first", Chunk(3, Count(1) + Record(1, "X", 0)), false, {}},
        {"chunk larger than the file", Chunk(2, Count(2) + good).substr(0, 20), false, {}},
        {"header cut short", std::string("\x02\x00\x00", 3), false, {}},
        {"more than twenty records", Chunk(2, Count(21) + good), true, {{900, "Fox", 1}, {800, "Hare", 0}}},
        {"a count near four billion", Chunk(2, Count(0xFFFFFFFF) + good), true, {{900, "Fox", 1}, {800, "Hare", 0}}},
        {"no count", Chunk(2, ""), true, {}},
        {"fewer records than counted", Chunk(2, Count(5) + good), true, {{900, "Fox", 1}, {800, "Hare", 0}}},
        {"record cut in its score", Chunk(2, Count(3) + good + "\x01\x02"), true, {{900, "Fox", 1}, {800, "Hare", 0}}},
        {"unterminated name", Chunk(2, Count(3) + good + "\x05\0\0\0Wolf"), true, {{900, "Fox", 1}, {800, "Hare", 0}}},
        {"missing flag", Chunk(2, Count(3) + good + std::string("\x05\0\0\0W\0", 6)), true,
         {{900, "Fox", 1}, {800, "Hare", 0}}},
        {"later chunks ignored", Chunk(2, Count(1) + Record(7, "A", 0)) + Chunk(2, Count(1) + Record(8, "B", 0)),
         true, {{7, "A", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteScoreFile(c.bytes);
        HighScoreTable table;
        table.Add(1, "stale", 0);
        EXPECT_EQ(table.Load(), c.loads);
        EXPECT_EQ(Stored(), c.table);
        // The rank is read from the same damaged file, so it must agree with the records kept: 1
        // where Fox's 900 survives, 0 where nothing loads.
        int32_t higher = 0;
        for (const Entry& e : c.table)
            higher += e.score > 850;
        EXPECT_EQ(HighScoreRank(850), higher);
    }
}

TEST_F(HighScoreTest, ADamagedTableKeepsItsWholeRecordsAndACopyBesideIt)
{
    const std::string good = Record(900, "Fox", 1) + Record(800, "Hare", 0);
    const std::string damaged[] = {
        Chunk(7, "junk"),
        Chunk(2, Count(21) + good),
        Chunk(2, Count(3) + good + "\x05\0\0\0Wolf"),
    };
    for (const std::string& bytes : damaged) {
        WriteScoreFile(bytes);
        // Without this the copy left by the round before could pass for one made in this round.
        std::filesystem::remove(ScorePath() + ".damaged");
        ASSERT_TRUE(AddHighScore("Ann", 300, false));
        std::vector<Entry> expected;
        // The first file has the wrong chunk type and yields no records; the others keep both of
        // theirs, and 300 then sorts below 800.
        if (bytes != damaged[0])
            expected = {{900, "Fox", 1}, {800, "Hare", 0}};
        expected.push_back({300, "Ann", 0});
        EXPECT_EQ(Stored(), expected);
        std::ifstream copy(ScorePath() + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()), bytes);
    }

    // Where no copy can be kept the damaged file is not replaced.
    WriteScoreFile(damaged[1]);
    std::filesystem::remove(ScorePath() + ".damaged");
    // A directory under the temporary name keeps the copy from being written, and the new score
    // must then be refused rather than overwrite the only remains.
    std::filesystem::create_directory(ScorePath() + ".damaged.tmp");
    EXPECT_FALSE(AddHighScore("Ann", 300, false));
    EXPECT_EQ(ScoreFileBytes(), damaged[1]);

    // Once saved whole, the table is replaced without a copy.
    std::filesystem::remove(ScorePath() + ".damaged.tmp");
    ASSERT_TRUE(AddHighScore("Bob", 100, false));
    // Bob's save has replaced the damaged file. Clearing any copy now means that one found at the
    // end could only come from Cat's save.
    std::filesystem::remove(ScorePath() + ".damaged");
    ASSERT_TRUE(AddHighScore("Cat", 50, false));
    EXPECT_FALSE(std::filesystem::exists(ScorePath() + ".damaged"));
}

TEST_F(HighScoreTest, AFailedSaveKeepsTheOldTableAndTheLastScore)
{
    ASSERT_TRUE(AddHighScore("Ann", 300, false));
    const std::string before = ScoreFileBytes();
    // Nothing can be written where the save's temporary file would go.
    std::filesystem::create_directory(ScorePath() + ".tmp");

    // 900 would lead the table and become the last score. Neither may change when the save fails,
    // so the last score stays at Ann's 300.
    EXPECT_FALSE(AddHighScore("Bob", 900, true));
    EXPECT_EQ(ScoreFileBytes(), before);
    EXPECT_EQ(LastGameScore(), 300);
}

}  // namespace
