#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/DataFiles.h"

// A save folder and a settings file of the test's own: SavePath points into a fresh folder
// (with the game's trailing backslash) and QUELLORA_SETTINGS at a file beside it.
class SaveFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = testing::TempDir() + "quest_" + testing::UnitTest::GetInstance()->current_test_info()->name() +
                 "_" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::snprintf(SavePath, sizeof(SavePath), "%s\\", folder.c_str());
        ScoreFileName = "highscore.dat";
        setenv("QUELLORA_SETTINGS", (folder + "/settings.conf").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("QUELLORA_SETTINGS");
        std::snprintf(SavePath, sizeof(SavePath), ".\\");
        std::filesystem::remove_all(folder);
    }

    std::string folder;
};
