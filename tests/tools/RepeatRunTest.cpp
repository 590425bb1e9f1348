// The same script played twice headless on the same data gives the same pictures: the game's
// generators are seeded from the run's frame clock, so a fault a scripted run finds can be shown
// again.

#include "GameRun.h"

#include <map>

namespace {

namespace fs = std::filesystem;

class RepeatRun : public gamerun::GameRun {
protected:
    struct Played {
        int exitCode = 0;
        std::string output;
        std::map<std::string, std::string> dumps;  // the bytes of each dump by name
    };

    // Plays the script on a fresh copy of the data.
    Played Play(const std::string& script)
    {
        TearDown();
        SetUp();
        Played played;
        played.exitCode = RunGame("-s", script, &played.output);
        for (const fs::directory_entry& e : fs::directory_iterator(root_))
            if (e.path().extension() == ".png") {
                std::ifstream in(e.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                played.dumps[e.path().filename().string()] = bytes.str();
            }
        return played;
    }

    void ExpectRepeats(const std::string& script, size_t dumpCount)
    {
        const Played first = Play(script), second = Play(script);
        EXPECT_EQ(first.exitCode, second.exitCode);
        EXPECT_EQ(first.output, second.output);
        ASSERT_EQ(first.dumps.size(), dumpCount);
        ASSERT_EQ(second.dumps.size(), dumpCount);
        for (const auto& [name, bytes] : first.dumps)
            EXPECT_TRUE(second.dumps.at(name) == bytes) << name << " differs between the two runs";
    }
};

TEST_F(RepeatRun, FreePlayWithTurnsRepeats)
{
    // The first puzzle of the free-play board, its wheel turned left and right while its balls
    // roll; the deal and the balls' paths come from the generators.
    ExpectRepeats("432 key RIGHT\n"
                  "492 key SPACE\n"
                  "560 key RETURN\n"
                  "700 dump opened\n"
                  "720 keydown LEFT\n"
                  "800 keyup LEFT\n"
                  "820 keydown RIGHT\n"
                  "900 keyup RIGHT\n"
                  "1000 dump turned\n"
                  // Given up: the menu comes back.
                  "1010 key ESCAPE\n"
                  "1020 key RETURN\n"
                  "1300 dump menu\n",
                  3);
}

TEST_F(RepeatRun, QuestRepeats)
{
    // A new quest: the wolf walks the hall to the gate, whose puzzle is played with a turn.
    ExpectRepeats("432 key SPACE\n"
                  "500 char Wolf\n"
                  "507 key RETURN\n"
                  "580 dump hall\n"
                  "590 click 660 260\n"
                  "690 dump walked\n"
                  "720 keydown LEFT\n"
                  "840 dump gate-puzzle\n"
                  "860 keyup LEFT\n"
                  "1000 dump later\n",
                  4);
}

}  // namespace
