// The main menu's flows in the game itself, run headless on a copy of the built data folder: free
// play from the menu's wheel through the board into a puzzle and back. The frame dumps are kept
// in <build>/tests/menu_run_dumps to be looked at.

#include "GameRun.h"

#include "ParamCompiler.h"

#include "base/ChunkFile.h"
#include "base/DataFiles.h"
#include "base/RegistryKey.h"
#include "platform/Files.h"
#include "quest/files/HighScore.h"
#include "quest/files/PlayerFolder.h"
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

    // What a player leaves behind in the save folder: saved games whose thumbnails
    // are screens of one colour each.
    void WriteSaves(const char* player, std::initializer_list<std::pair<int, uint32_t>> slots)
    {
        std::string folder;
        PlayerFolderPath(player, &folder);
        fs::create_directories(platform::NativePath(folder.c_str()));
        for (const auto& [slot, colour] : slots) {
            Image screen;
            ASSERT_TRUE(screen.CreateSurface(800, 600));
            screen.surface->Fill(nullptr, colour);
            ChunkWriter writer(SlotSavePath(player, slot).c_str());
            WriteSaveHeader(&writer, player, &screen);
        }
    }

    // The first page (nine puzzles) of the demo data's master list and, after it, copies of its
    // number puzzle under other names (without thumbnails), which start the second page.
    void AddPuzzleCopies(int copies)
    {
        std::ifstream in(std::string(QUELLORA_SOURCE_DIR) + "/content/dat/rotate.txt");
        std::string text, line;
        // Each puzzle block of the list ends with a "}" alone on its line.
        for (int blocks = 0; blocks < 9 && std::getline(in, line);) {
            text += line + "\n";
            blocks += line == "}";
        }
        for (int i = 1; i <= copies; ++i)
            text += "copy_" + std::to_string(i) +
                    " { type_ring = 0 num_ball = 1 speed_ball = 1.0 num_ring = 3 background = \"f_metal\\\\metal\""
                    " ttlname = \"10_5\" TEXT_GLOBAL = 6 task { type_task = 5 type_task = 5 unchanged = -1"
                    " reverse_count = 12 TEXTBEGIN = 4 TEXTEND = 5 } }\n";
        std::vector<uint8_t> tree;
        std::string error;
        ASSERT_TRUE(CompileParamText(text, &tree, &error)) << error;
        std::ofstream(root_ + "/data/rotate.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(tree.data()), static_cast<std::streamsize>(tree.size()));
    }

    // Saved games of two players, the master table with both and the last game marked.
    void WritePlayers()
    {
        std::snprintf(SavePath, sizeof SavePath, "%s", SaveFolder().c_str());
        WriteSaves("Blue fox", {{0, 0xC04040}, {1, 0x40C040}, {5, 0x4040C0}});
        WriteSaves("Hare", {{0, 0xC0C040}});
        HighScoreTable table;
        table.Add(1200, "Hare", 1);
        table.Add(800, "Blue fox", 0);
        ASSERT_TRUE(table.Save());
        setenv("QUELLORA_SETTINGS", (root_ + "/settings.conf").c_str(), 1);
        {
            RegistryKey key = GameSettingsKey();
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
    // Right selects the second puzzle; the next-page arrow turns to the second page and selects
    // its first puzzle, a copy without a thumbnail.
    "562 key RIGHT\n"
    "566 dump moved\n"
    "568 click 542 83\n"
    "574 dump next-page\n"
    "576 key RETURN\n"
    "800 dump puzzle\n"
    // Given up through the end-game question: the puzzle ends lost.
    "810 key ESCAPE\n"
    "820 dump question\n"
    "822 key RETURN\n"
    "1200 dump back\n";

}  // namespace

TEST_F(MenuRun, FreePlayRunsTheChosenPuzzleAndComesBackToTheMenu)
{
    AddPuzzleCopies(3);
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
    // The second page: one thumbnail, black (no picture), in the first place; the rest wiped.
    EXPECT_EQ(PixelAt("next-page", 157 + 50 + 40, 57 + 164 + 40), 0u);
    EXPECT_LT(Alike("moved", "next-page", Rect{157 + 43, 57 + 107, 157 + 444, 57 + 131}, true), 0.99);
    // The puzzle "copy_1" on its metal background, then the menu with free play at the top.
    const uint32_t metal = PixelAt("puzzle", 700, 520);
    EXPECT_GT(metal & 0xFF, 80u) << std::hex << metal;
    EXPECT_LT(std::abs(int(metal >> 16) - int(metal & 0xFF)), 40) << std::hex << metal;
    EXPECT_GT(Alike("turned", "back", Rect{0, 0, 800, 600}, true), 0.9);
}

TEST_F(MenuRun, ContinueHighScoresCreditsAndNewGame)
{
    WritePlayers();
    const std::string script =
        // The menu rests on continue: two players to choose from; the first one's three saves.
        "430 dump menu\n"
        "432 key SPACE\n"
        "500 dump names\n"
        "502 key RETURN\n"
        "610 dump load\n"
        // Right goes to the save of slot 1; down from there finds slot 4 empty and stays.
        "612 key RIGHT\n"
        "614 key DOWN\n"
        "620 dump load-moved\n"
        // Cancel goes back to the names; the selected player is deleted after the question.
        "622 key ESCAPE\n"
        "730 dump names-again\n"
        "732 key DELETE\n"
        "740 dump delete-question\n"
        "742 key RETURN\n"
        "750 dump deleted\n"
        "752 key ESCAPE\n"
        "820 dump after-delete\n"
        // With one player left continue goes straight to the saves; cancel there is the menu.
        "822 key SPACE\n"
        "890 dump one-player\n"
        "892 key ESCAPE\n"
        "960 dump after-cancel\n"
        // Two steps left to the high scores: the last game is marked.
        "962 key LEFT\n"
        "1020 key LEFT\n"
        "1080 key SPACE\n"
        "1150 dump fame\n"
        "1152 keydown RETURN\n"
        "1156 keyup RETURN\n"
        "1220 dump fame-closed\n"
        // Enter on the menu opens the credits; the same press does not close them.
        "1222 keydown RETURN\n"
        "1250 keyup RETURN\n"
        "1300 dump credits\n"
        "1360 dump credits-scrolled\n"
        "1362 key ESCAPE\n"
        "1440 dump end\n"
        // Last, as the quest it starts takes over: two steps left to new game, a name and OK.
        "1442 key LEFT\n"
        "1500 key LEFT\n"
        "1560 key SPACE\n"
        "1630 char Wolf\n"
        "1635 dump newgame\n"
        "1637 key RETURN\n"
        "1760 dump started\n";
    std::string output;
    EXPECT_EQ(RunGame("-s", script, &output), 0);
    EXPECT_EQ(output, "");  // a player's terminal stays quiet: no message, no trace
    KeepDumps("flows");
    const std::string save = SaveFolder() + "save/";
    // The new player's folder; the deleted player's folder is gone, the other one stays.
    EXPECT_TRUE(fs::is_directory(save + "W!o!l!f"));
    EXPECT_FALSE(fs::exists(save + "B!l!u!e%20!f!o!x"));
    EXPECT_TRUE(fs::exists(save + "H!a!r!e/00.sav"));
    for (const char* dump : {"names", "load", "load-moved", "names-again", "delete-question", "deleted",
                             "after-delete", "one-player", "after-cancel", "fame", "credits", "credits-scrolled", "end",
                             "newgame"})
        EXPECT_TRUE(DumpExists(dump)) << dump;
    // The selected save in colour (slot 1 green after the right arrow), the first one grey.
    const uint32_t second = PixelAt("load-moved", 157 + 186 + 50, 57 + 164 + 50);
    EXPECT_GT((second >> 8) & 0xFF, 150u) << std::hex << second;
    EXPECT_LT(second >> 16, 100u) << std::hex << second;
    // The credits stay open after the Enter that opened them, and scroll.
    EXPECT_LT(Alike("credits", "credits-scrolled", Rect{197, 193, 599, 472}, true), 0.98);
    EXPECT_GT(Alike("fame-closed", "end", Rect{0, 0, 800, 600}, true), 0.9);
}

namespace {

// New game over an existing player in full screen (page flipping): "no" to the overwrite question
// takes the box from both pages, so two frames in a row show the board alike where it stood.
TEST_F(MenuRun, NoToTheOverwriteQuestionLeavesNoBoxOnEitherPage)
{
    WritePlayers();
    const std::string script =
        // From continue one step right to new game; the name of a player with saved games.
        "432 key RIGHT\n"
        "492 key SPACE\n"
        "560 char Hare\n"
        "562 key RETURN\n"
        "600 dump question\n"
        "602 key ESCAPE\n"
        "640 dump no\n"
        "641 dump no-next\n"
        "642 key ESCAPE\n"
        "720 dump menu\n";
    std::string output;
    EXPECT_EQ(RunGame("", script, &output), 0);
    EXPECT_EQ(output, "");
    KeepDumps("overwrite_no");
    const Rect box{400 - 132, 300 - 75, 400 + 132, 300 + 75};
    EXPECT_LT(Alike("question", "no", box, true), 0.9);
    EXPECT_GT(Alike("no", "no-next", box, true), 0.98);
    // The player keeps their saved game.
    EXPECT_TRUE(fs::exists(SaveFolder() + "save/H!a!r!e/00.sav"));
}

}  // namespace

namespace {

// A saved game that cannot be loaded is named to the player by their name and its place, not by
// the encoded folder path.
TEST_F(MenuRun, ASaveThatCannotLoadIsNamedByThePlayersName)
{
    std::snprintf(SavePath, sizeof SavePath, "%s/data/", root_.c_str());
    // Only a header with its picture: no quest to load.
    WriteSaves("\xD1\xE5\xF0", {{0, 0xC04040}});
    const std::string script =
        // One player: continue goes straight to the saves; Enter loads the first.
        "432 key SPACE\n"
        "500 key RETURN\n"
        "640 dump after\n";
    std::string output;
    EXPECT_EQ(RunGame("-s", script, &output), 0);
    EXPECT_NE(output.find("Cannot load saved game 1 of player \xD0\xA1\xD0\xB5\xD1\x80"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("%D1"), std::string::npos) << output;
}

}  // namespace
