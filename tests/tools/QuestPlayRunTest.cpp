// A quest played from the main menu in the game itself, headless on a copy of the built data
// folder (tests/tools/questplay.script): a new quest, a gate's puzzle solved by play, a box taken, the
// game saved at the save box and left, continued from the menu, and played on to the end room
// and the end of the quest. The frame dumps are kept in <build>/tests/quest_play_dumps.

#include "GameRun.h"

#include "base/DataFiles.h"
#include "quest/files/HighScore.h"

namespace {

namespace fs = std::filesystem;

class QuestPlayRun : public gamerun::GameRun {
protected:
    void KeepDumps()
    {
        const fs::path kept = fs::path(QUELLORA_BINARY_DIR) / "tests" / "quest_play_dumps";
        fs::remove_all(kept);
        fs::create_directories(kept);
        for (const fs::directory_entry& e : fs::directory_iterator(root_))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), kept / e.path().filename());
    }

    static std::string Script()
    {
        std::ifstream in(std::string(QUELLORA_SOURCE_DIR) + "/tests/tools/questplay.script");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(QuestPlayRun, ANewQuestSavedLeftContinuedAndFinished)
{
    std::string output;
    EXPECT_EQ(RunGame("-s", Script(), &output), 0);
    EXPECT_EQ(output, "");  // a player's terminal stays quiet
    KeepDumps();
    for (const char* dump : {"a-hall", "a-gate-puzzle", "a-gate-open", "a-box-taken", "a-garden", "a-save-question",
                             "a-saved", "quit-question", "menu-again", "saves", "continued", "b-tower-gate-puzzle",
                             "b-tower", "b-hare", "b-fireworks", "b-eating", "b-fame", "b-walking-out", "menu-end"})
        EXPECT_TRUE(DumpExists(dump)) << dump;
    // The save box's save, and the finished quest in the master table.
    EXPECT_TRUE(fs::exists(SaveFolder() + "save/W!o!l!f/00.sav"));
    std::snprintf(SavePath, sizeof SavePath, "%s", SaveFolder().c_str());
    ScoreFileName = "highscore.dat";
    HighScoreTable table;
    ASSERT_TRUE(table.Load());
    // The gates' puzzles were won by play, so the finished quest scored.
    bool finished = false;
    for (const HighScoreRecord* record : table.records)
        finished = finished || (std::string(record->name) == "Wolf" && record->finished == 1 && record->score > 0);
    EXPECT_TRUE(finished);
    std::snprintf(SavePath, sizeof SavePath, ".\\");
    // The quest's end gives the menu back as it was left.
    EXPECT_GT(Alike("menu-again", "menu-end", Rect{0, 0, 800, 600}, true), 0.9);
}

}  // namespace
