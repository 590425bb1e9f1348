// The main menu's flows in the game itself, run headless on a copy of the built data folder: free
// play from the menu's wheel through the board into a puzzle and back. The frame dumps are kept
// in <build>/tests/menu_run_dumps to be looked at.

#include "GameRun.h"

#include "base/ChunkFile.h"
#include "base/DataFiles.h"
#include "base/RegistryKey.h"
#include "platform/Files.h"
#include "quest/files/HighScore.h"
#include "quest/files/PlayerFolder.h"
#include "quest/files/QuestFile.h"
#include "quest/files/SavedGame.h"

namespace {

namespace fs = std::filesystem;

class MenuRun : public gamerun::GameRun {
protected:
    // Keeps the run's dumps beside the build for a look.
    void KeepDumps(const std::string& run)
    {
        const fs::path kept = fs::path(QUELLORA_BINARY_DIR) / "tests" / "menu_run_dumps" / run;
        fs::remove_all(kept);
        fs::create_directories(kept);
        for (const fs::directory_entry& e : fs::directory_iterator(root_))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), kept / e.path().filename());
    }

    // What a player leaves behind in the data folder's save folder: saved games of the demo
    // quest as it starts, whose thumbnails are screens of one colour each.
    void WriteSaves(const char* player, std::initializer_list<std::pair<int, uint32_t>> slots)
    {
        std::string folder;
        PlayerFolderPath(player, &folder);
        fs::create_directories(platform::NativePath(folder.c_str()));
        QuestFileRecord quest;
        ASSERT_TRUE(ReadQuestFile((root_ + "/data/ted/quest.ted").c_str(), &quest));
        quest.hasHeader = true;
        quest.playerName = player;
        quest.hasProgress = true;
        quest.lives = 3;
        quest.ballReserve = 4;
        for (const auto& [slot, colour] : slots) {
            Image screen;
            ASSERT_TRUE(screen.CreateSurface(800, 600));
            screen.surface->Fill(nullptr, colour);
            ASSERT_TRUE(WriteSavedGame(SlotSavePath(player, slot).c_str(), quest, &screen));
        }
    }

    // Saved games of two players, the master table with both and the last game marked.
    void WritePlayers()
    {
        std::snprintf(SavePath, sizeof SavePath, "%s/data/", root_.c_str());
        WriteSaves("Blue fox", {{0, 0xC04040}, {1, 0x40C040}, {5, 0x4040C0}});
        WriteSaves("Hare", {{0, 0xC0C040}});
        HighScoreTable table;
        table.Add(1200, "Hare", 1);
        table.Add(800, "Blue fox", 0);
        ASSERT_TRUE(table.Save());
        setenv("QUELLORA_SETTINGS", (root_ + "/settings.conf").c_str(), 1);
        {
            RegistryKey key("Harlune", "Quellora", true);
            key.WriteString("LastGamePlayerName", "Hare");
            key.WriteInt("LastGameScore", 1200);
        }
        unsetenv("QUELLORA_SETTINGS");
    }
};

// Frames of the opening: the menu rests on "new game" (no saved game) from frame 430.
constexpr const char* kFreePlayScript =
    "430 dump menu\n"
    // Right turns the wheel to free play in one second; space opens it.
    "432 key RIGHT\n"
    "490 dump turned\n"
    "492 key SPACE\n"
    "560 dump board\n"
    // The next-page arrow with one page only keeps the page; right selects the second puzzle.
    "562 click 542 83\n"
    "566 key RIGHT\n"
    "572 dump moved\n"
    "574 key RETURN\n"
    "800 dump puzzle\n"
    // Given up through the end-game question: the puzzle ends lost.
    "810 key ESCAPE\n"
    "820 dump question\n"
    "822 key RETURN\n"
    "1200 dump back\n";

}  // namespace

TEST_F(MenuRun, FreePlayRunsTheChosenPuzzleAndComesBackToTheMenu)
{
    std::string output;
    EXPECT_EQ(RunGame("-s", kFreePlayScript, &output), 0);
    EXPECT_EQ(output, "");  // a player's terminal stays quiet: no message, no trace
    KeepDumps("free_play");
    // The board over the menu: its gold rim at the left edge (x 157 + 2), the strip of the
    // description in black with green text.
    const uint32_t rim = PixelAt("board", 159, 300);
    EXPECT_GT(rim >> 16, 150u) << std::hex << rim;
    EXPECT_EQ(PixelAt("board", 220, 180), 0u);
    // The second puzzle is selected after the right arrow: its thumbnail (186, 164 on the board)
    // shows colour, the first one grey.
    const uint32_t first = PixelAt("moved", 157 + 50 + 40, 57 + 164 + 60);
    EXPECT_EQ(first >> 16, (first >> 8) & 0xFF) << std::hex << first;
    EXPECT_EQ(first & 0xFF, (first >> 8) & 0xFF) << std::hex << first;
    // The puzzle "numbers_1" on its metal background, then the menu with free play at the top.
    const uint32_t metal = PixelAt("puzzle", 700, 520);
    EXPECT_GT(metal & 0xFF, 80u) << std::hex << metal;
    EXPECT_LT(std::abs(int(metal >> 16) - int(metal & 0xFF)), 40) << std::hex << metal;
    EXPECT_GT(Alike("turned", "back", Rect{0, 0, 800, 600}, true), 0.9);
}

TEST_F(MenuRun, NewGameContinueHighScoresAndCredits)
{
    WritePlayers();
    const std::string script =
        // The menu rests on continue; right turns to new game, space opens its board.
        "430 dump menu\n"
        "432 key RIGHT\n"
        "490 key SPACE\n"
        "550 char Wolf\n"
        "555 dump newgame\n"
        // OK makes the player and starts the quest; after it the wheel turns to continue.
        "557 key RETURN\n"
        "700 dump started\n"
        // The quest runs: Esc and yes end it, and the menu comes back.
        "702 key ESCAPE\n"
        "712 dump quest-question\n"
        "714 key RETURN\n"
        "790 dump quest-left\n"
        // Continue: two players to choose from; the first one's three saves.
        "802 key SPACE\n"
        "870 dump names\n"
        "872 key RETURN\n"
        "980 dump load\n"
        // Right goes to the save of slot 1; down from there finds slot 4 empty and stays.
        "982 key RIGHT\n"
        "984 key DOWN\n"
        "990 dump load-moved\n"
        // Cancel goes back to the names; the selected player is deleted after the question.
        "992 key ESCAPE\n"
        "1100 dump names-again\n"
        "1102 key DELETE\n"
        "1110 dump delete-question\n"
        "1112 key RETURN\n"
        "1120 dump deleted\n"
        "1122 key ESCAPE\n"
        "1190 dump after-delete\n"
        // With one player left continue goes straight to the saves; OK loads the selected one
        // into the quest, which Esc and yes end again.
        "1192 key SPACE\n"
        "1260 dump one-player\n"
        "1262 key RETURN\n"
        "1340 dump loaded\n"
        "1342 key ESCAPE\n"
        "1394 key RETURN\n"
        "1470 dump loaded-left\n"
        // Two steps left to the high scores: the last game is marked.
        "1482 key LEFT\n"
        "1540 key LEFT\n"
        "1600 key SPACE\n"
        "1670 dump fame\n"
        "1672 keydown RETURN\n"
        "1676 keyup RETURN\n"
        "1740 dump fame-closed\n"
        // Enter on the menu opens the credits; the same press does not close them.
        "1742 keydown RETURN\n"
        "1770 keyup RETURN\n"
        "1820 dump credits\n"
        "1880 dump credits-scrolled\n"
        "1882 key ESCAPE\n"
        "1960 dump end\n";
    std::string output;
    EXPECT_EQ(RunGame("-s", script, &output), 0);
    EXPECT_EQ(output, "");  // a player's terminal stays quiet: no message, no trace
    KeepDumps("flows");
    const std::string save = root_ + "/data/save/";
    // The new player's folder; the deleted player's folder is gone, the other one stays.
    EXPECT_TRUE(fs::is_directory(save + "W!o!l!f"));
    EXPECT_FALSE(fs::exists(save + "B!l!u!e%20!f!o!x"));
    EXPECT_TRUE(fs::exists(save + "H!a!r!e/00.sav"));
    for (const char* dump : {"newgame", "started", "quest-question", "quest-left", "loaded", "loaded-left", "names", "load", "load-moved", "names-again", "delete-question", "deleted",
                             "one-player", "fame", "credits", "credits-scrolled", "end"})
        EXPECT_TRUE(DumpExists(dump)) << dump;
    // The selected save in colour (slot 1 green after the right arrow), the first one grey.
    const uint32_t second = PixelAt("load-moved", 157 + 186 + 50, 57 + 164 + 50);
    EXPECT_GT((second >> 8) & 0xFF, 150u) << std::hex << second;
    EXPECT_LT(second >> 16, 100u) << std::hex << second;
    // The credits stay open after the Enter that opened them, and scroll.
    EXPECT_LT(Alike("credits", "credits-scrolled", Rect{197, 193, 599, 472}, true), 0.98);
    EXPECT_GT(Alike("fame-closed", "end", Rect{0, 0, 800, 600}, true), 0.9);
}
