#pragma once

// The game itself, run headless on a copy of the built data folder with an input script, and
// what its frame dumps show.

#include "display/DisplayFormat.h"
#include "platform/Rect.h"
#include "image/Image.h"
#include "image/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gamerun {

namespace fs = std::filesystem;

class GameRun : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quellora-opening-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // A copy, so that the game's data stay as built whatever a run does with them.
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
        const std::string command = "cd '" + root_ + "/data' && env -u QUELLORA_DEBUG QUELLORA_BACKEND=headless SDL_AUDIODRIVER=dummy" +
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

    // A pixel of a frame dump as 0xRRGGBB.
    uint32_t PixelAt(const std::string& dump, int x, int y)
    {
        Image shown;
        if (!LoadPngFile(&shown, (root_ + "/" + dump + ".png").c_str()) || !shown.surface)
            return 0xFFFFFFFF;
        // 32-bit dumps hold B, G, R in memory: the pixel value reads 0xRRGGBB.
        return shown.surface->GetPixel(x, y) & 0xFFFFFF;
    }

    // The share of sampled pixels inside (or outside) a rectangle that two dumps have alike.
    double Alike(const std::string& a, const std::string& b, const Rect& rect, bool inside)
    {
        Image first, second;
        if (!LoadPngFile(&first, (root_ + "/" + a + ".png").c_str()) ||
            !LoadPngFile(&second, (root_ + "/" + b + ".png").c_str()) || !first.surface || !second.surface)
            return -1;
        int same = 0, count = 0;
        for (int y = 0; y < first.height; y += 4)
            for (int x = 0; x < first.width; x += 4) {
                if (rect.Contains(x, y) != inside)
                    continue;
                ++count;
                same += first.surface->GetPixel(x, y) == second.surface->GetPixel(x, y);
            }
        return count ? same / double(count) : -1;
    }

    bool DumpExists(const std::string& dump) { return fs::exists(root_ + "/" + dump + ".png"); }

    // The run's save folder: its data home (XDG_DATA_HOME) is the test's own folder.
    std::string SaveFolder() const { return root_ + "/Quellora/"; }

    std::string root_;
};

}  // namespace gamerun
