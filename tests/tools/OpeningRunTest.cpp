// The game itself, run headless on a copy of the built data folder: it gets through start-up, the
// opening (menu music, the two logo pictures) and into the main menu without any message, the
// frames it shows are the logo pictures of the data folder and then the menu, and Esc with a yes
// to the end-game question ends it.

#include "GameRun.h"

namespace {

using OpeningRun = gamerun::GameRun;
namespace fs = std::filesystem;

}  // namespace

TEST_F(OpeningRun, ShowsBothLogosAndTheMenuWithoutAnyMessageAndQuitsOnYes)
{
    // The menu is up once the second logo has faded out; Esc asks, Enter answers yes. The last
    // dump is never reached: the yes ends the game before the script does.
    const std::string script = "50 dump logo\n230 dump studio\n430 dump menu\n440 key ESCAPE\n450 dump question\n"
                               "460 key RETURN\n480 dump never\n";
    // Windowed, windowed in English, full screen.
    for (const char* switches : {"-s", "-s -e", ""}) {
        SCOPED_TRACE(switches);
        std::string output;
        EXPECT_EQ(RunGame(switches, script, &output), 0);
        EXPECT_EQ(output, "");  // a player's terminal stays quiet: no message, no trace
        EXPECT_GT(Likeness("logo", "bmp/logo.png"), 0.95);
        EXPECT_GT(Likeness("studio", "bmp/studio-logo.png"), 0.95);
        // The menu: a red ball in the lower left corner of its background, the gold coin of the
        // logo button in the hub.
        const uint32_t ball = PixelAt("menu", 60, 540), coin = PixelAt("menu", 400, 230);
        EXPECT_GT(ball >> 16, 150u) << std::hex << ball;
        EXPECT_GT(int(ball >> 16) - int((ball >> 8) & 0xFF), 60) << std::hex << ball;
        EXPECT_GT(coin >> 16, 150u) << std::hex << coin;
        EXPECT_GT((coin >> 8) & 0xFF, 100u) << std::hex << coin;
        EXPECT_LT(coin & 0xFF, 120u) << std::hex << coin;
        // The question stands over the menu at the centre; the rest of the screen stays.
        const Rect question{245, 225, 555, 375};
        EXPECT_GT(Alike("menu", "question", question, false), 0.97);
        EXPECT_LT(Alike("menu", "question", question, true), 0.5);
        EXPECT_FALSE(DumpExists("never"));
        fs::remove(root_ + "/never.png");
    }
}
