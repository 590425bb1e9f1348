#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/DataFiles.h"

namespace fs = std::filesystem;

namespace {

// Runs FindSavePath from inside a folder of its own, with the data home pointed at another.
class SaveFolder : public testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("quellora_save_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "work");
        previous = fs::current_path();
        fs::current_path(root / "work");
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::snprintf(SavePath, sizeof(SavePath), ".\\");
    }

    void TearDown() override
    {
        fs::current_path(previous);
        fs::remove_all(root);
        unsetenv("XDG_DATA_HOME");
        std::snprintf(SavePath, sizeof(SavePath), ".\\");
    }

    fs::path root;
    fs::path previous;
};

}  // namespace

TEST_F(SaveFolder, WritableWorkingFolderStaysAndKeepsAnExistingProbeFile)
{
    std::ofstream(root / "work" / "x_file.xxx") << "precious";
    FindSavePath();
    EXPECT_STREQ(SavePath, ".\\");
    std::ifstream in(root / "work" / "x_file.xxx");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "precious");

    fs::remove(root / "work" / "x_file.xxx");
    FindSavePath();
    EXPECT_STREQ(SavePath, ".\\");
    EXPECT_FALSE(fs::exists(root / "work" / "x_file.xxx"));
}

TEST_F(SaveFolder, FolderWithoutRoomForAFileFallsBackToTheUsersDataFolder)
{
    // A folder that is not there takes no file, whoever runs the test (root writes anywhere).
    std::snprintf(SavePath, sizeof(SavePath), "missing\\");
    FindSavePath();
    EXPECT_EQ(std::string(SavePath), (root / "data").string() + "/Quellora\\");
    EXPECT_TRUE(fs::is_directory(root / "data" / "Quellora"));
}

