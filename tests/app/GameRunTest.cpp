#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/DisplayFormat.h"
#include "image/Image.h"
#include "image/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeadless = "env QUELLORA_BACKEND=headless";

// Runs the game (headless unless the environment says otherwise) in a folder with a script;
// returns its exit code.
int RunGame(const fs::path& folder, const std::string& script, const fs::path& dumps, const std::string& args = "",
            const std::string& environment = kHeadless)
{
    const fs::path scriptFile = dumps / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = "cd '" + folder.string() + "' && " + environment + " QUELLORA_SETTINGS='" +
                                (dumps / "settings").string() + "' QUELLORA_SCRIPT='" + scriptFile.string() +
                                "' QUELLORA_DUMP='" + dumps.string() + "' XDG_DATA_HOME='" + dumps.string() + "' '" QUELLORA_BINARY_DIR "/quellora' " + args +
                                " 2>'" + (dumps / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GameRun : public testing::Test {
protected:
    void SetUp() override
    {
        dumps = fs::temp_directory_path() / ("quellora_run_" + std::to_string(getpid()));
        fs::remove_all(dumps);
        fs::create_directories(dumps);
    }
    void TearDown() override { fs::remove_all(dumps); }
    // A copy of the built data folder to run in: the game moves what it finds of an earlier
    // version's saves out of its working folder, which must not be the folder other tests read.
    fs::path DataCopy()
    {
        const fs::path copy = dumps / "data";
        fs::copy(QUELLORA_BINARY_DIR "/data", copy, fs::copy_options::recursive);
        return copy;
    }
    fs::path dumps;
};

// The mean of red, green and blue over a dumped frame, 0..255.
double MeanBrightness(const fs::path& png)
{
    SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
    Image image;
    if (!LoadPngFile(&image, png.c_str()) || !image.surface)
        return -1.0;
    double sum = 0.0;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            const uint32_t p = image.surface->GetPixel(x, y);  // 5-6-5
            sum += ((p >> 11) << 3) + (((p >> 5) & 0x3F) << 2) + ((p & 0x1F) << 3);
        }
    }
    return sum / (3.0 * ((image.height + 2) / 3) * ((image.width + 2) / 3));
}

}  // namespace

TEST_F(GameRun, TheOpeningFadesEachLogoInAndOut)
{
    const fs::path data = DataCopy();
    ASSERT_TRUE(fs::exists(data / "bmp" / "logo.png"));
    // 20 ms frames: each fade takes 25 frames, each logo stands 2 s (100 frames) between them.
    for (const char* mode : {"-n", "-n -s"}) {
        SCOPED_TRACE(mode);
        const std::string script = "4 dump in\n60 dump logo\n110 dump still\n140 dump out\n240 dump studio\n";
        EXPECT_EQ(RunGame(data, script, dumps, mode), 0);
        const double fadingIn = MeanBrightness(dumps / "in.png");
        const double logo = MeanBrightness(dumps / "logo.png");
        const double fadingOut = MeanBrightness(dumps / "out.png");
        EXPECT_GT(fadingIn, 0.0);
        EXPECT_LT(fadingIn, logo * 0.5);
        EXPECT_DOUBLE_EQ(MeanBrightness(dumps / "still.png"), logo);
        EXPECT_LT(fadingOut, logo * 0.9);
        const double studio = MeanBrightness(dumps / "studio.png");
        EXPECT_GT(studio, 0.0);
        EXPECT_NE(studio, logo);
    }
}

TEST_F(GameRun, ScriptedRunStartsRunsFramesAndQuitsWithZero)
{
    const fs::path data = DataCopy();
    ASSERT_TRUE(fs::exists(data / "config.dat")) << "the demo data folder is built with the game";
    EXPECT_EQ(RunGame(data, "60 dump logo\n70 key ESCAPE\n", dumps, "-n"), 0);
    EXPECT_TRUE(fs::exists(dumps / "logo.png"));
}

TEST_F(GameRun, F3OpensTheSettingsOverTheMenuAndItsModeSwitchIsStored)
{
    const fs::path data = DataCopy();
    // In a window: F3 raises the board, Tab chooses full screen, Enter confirms and the board
    // sinks; the display is full screen from then on. Esc and Enter end the game from the menu.
    const std::string script = "400 dump menu\n410 key F3\n470 dump board\n475 key TAB\n480 key RETURN\n"
                               "560 dump back\n570 key ESCAPE\n580 key RETURN\n600 dump never\n";
    EXPECT_EQ(RunGame(data, script, dumps, "-n -s"), 0);
    EXPECT_TRUE(fs::exists(dumps / "menu.png"));
    EXPECT_TRUE(fs::exists(dumps / "board.png"));
    EXPECT_TRUE(fs::exists(dumps / "back.png"));
    EXPECT_FALSE(fs::exists(dumps / "never.png"));
    // The board covers most of the menu; once it has gone the menu is whole again.
    EXPECT_GT(std::abs(MeanBrightness(dumps / "board.png") - MeanBrightness(dumps / "menu.png")), 1.0);
    EXPECT_NEAR(MeanBrightness(dumps / "back.png"), MeanBrightness(dumps / "menu.png"), 0.5);
    std::ifstream in(dumps / "settings");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("int \"FullScreen\" 1"), std::string::npos) << text;
    EXPECT_NE(text.find("int \"MusicVolume\""), std::string::npos) << text;
}

TEST_F(GameRun, MissingDataFileIsAFailure)
{
    EXPECT_EQ(RunGame(dumps, "10 quit\n", dumps, "-n -s"), 2);
    std::ifstream in(dumps / "stderr.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot open message.dat"), std::string::npos) << text;
}

TEST_F(GameRun, WithoutADisplayTheGameSaysSoAndFails)
{
    // Over ssh neither display is set and no headless run was asked for; and SDL's off-screen
    // driver, which shows nothing, is no display either.
    const fs::path data = DataCopy();
    for (const char* driver : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=offscreen"}) {
        SCOPED_TRACE(driver);
        const std::string environment =
            std::string("env -u QUELLORA_BACKEND -u DISPLAY -u WAYLAND_DISPLAY ") + driver + " SDL_AUDIODRIVER=dummy";
        EXPECT_EQ(RunGame(data, "100 quit\n", dumps, "-n -s", environment), 2);
        std::ifstream in(dumps / "stderr.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.rfind("No display to show the game on", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}
