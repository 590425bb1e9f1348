// The game itself, run headless on a copy of the built data folder: it gets through start-up and
// the opening (menu music, the two logo pictures) without any message, and the frames it shows are
// the logo pictures of the data folder.

#include "display/DisplayFormat.h"
#include "image/Image.h"
#include "image/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class OpeningRun : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quellora-opening-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // A copy, so that what the game writes beside itself (the save folder) stays out of the build.
        fs::copy(std::string(QUELLORA_BINARY_DIR) + "/data", root_ + "/data", fs::copy_options::recursive);
        SetDisplayPixelFormat(platform::PixelFormat::Bgrx32());
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the game in the copied folder with an input script; returns its exit code and
    // everything it printed.
    int RunGame(const std::string& switches, const std::string& script, std::string* output)
    {
        const std::string scriptPath = root_ + "/script.txt", logPath = root_ + "/log.txt";
        std::ofstream(scriptPath) << script;
        const std::string command = "cd '" + root_ + "/data' && env QUELLORA_BACKEND=headless SDL_AUDIODRIVER=dummy" +
                                    " QUELLORA_SCRIPT='" + scriptPath + "' QUELLORA_DUMP='" + root_ +
                                    "' QUELLORA_FRAMES=400 QUELLORA_SETTINGS='" + root_ + "/settings.conf'" +
                                    " XDG_DATA_HOME='" + root_ + "' '" + QUELLORA_GAME + "' " + switches + " > '" +
                                    logPath + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream log(logPath);
        std::stringstream text;
        text << log.rdbuf();
        *output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The share of pixels of a frame dump within a small distance of a data picture.
    double Likeness(const std::string& dump, const std::string& picture)
    {
        Image shown, expected;
        if (!LoadPngFile(&shown, (root_ + "/" + dump + ".png").c_str()) ||
            !LoadPngFile(&expected, (root_ + "/data/" + picture).c_str()))
            return 0;
        if (!shown.surface || !expected.surface || shown.width != expected.width || shown.height != expected.height)
            return 0;
        int close = 0;
        for (int y = 0; y < shown.height; y += 4)
            for (int x = 0; x < shown.width; x += 4) {
                const uint32_t a = shown.surface->GetPixel(x, y), b = expected.surface->GetPixel(x, y);
                bool near = true;
                for (int shift = 0; shift < 24; shift += 8)
                    near = near && std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) <= 12;
                close += near;
            }
        return close / double((shown.width / 4) * (shown.height / 4));
    }

    std::string root_;
};

}  // namespace

TEST_F(OpeningRun, ShowsBothLogosWithoutAnyMessage)
{
    // Windowed, windowed in English, full screen.
    for (const char* switches : {"-s", "-s -e", ""}) {
        SCOPED_TRACE(switches);
        std::string output;
        EXPECT_EQ(RunGame(switches, "50 dump logo\n230 dump studio\n", &output), 0);
        EXPECT_EQ(output, "");
        EXPECT_GT(Likeness("logo", "bmp/logo.png"), 0.95);
        EXPECT_GT(Likeness("studio", "bmp/studio-logo.png"), 0.95);
    }
}
