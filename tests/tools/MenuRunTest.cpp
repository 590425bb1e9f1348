// The main menu's flows in the game itself, run headless on a copy of the built data folder: free
// play from the menu's wheel through the board into a puzzle and back. The frame dumps are kept
// in <build>/tests/menu_run_dumps to be looked at.

#include "GameRun.h"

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
