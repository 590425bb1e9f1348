/*
 * Checks where saved games and highscore tables are kept. FindSavePath writes the folder to the
 * global SavePath, creates it under the user's data home and moves in what lies in the working
 * folder. The working folder, the environment and SavePath belong to the whole process, so the
 * fixture sets them before each test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/DataFiles.h"
#include "base/FatalCheck.h"

namespace fs = std::filesystem;

namespace {

// Runs FindSavePath from inside a folder of its own, with the data home pointed at another.
class SaveFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps tests that run side by side apart. Ids are reused, so leftovers
        // under the same name are removed first.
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
        // Leaves the folder before deleting it, or the process would be left in a working folder
        // that no longer exists.
        fs::current_path(previous);
        fs::remove_all(root);
        unsetenv("XDG_DATA_HOME");
        std::snprintf(SavePath, sizeof(SavePath), ".\\");
    }

    static std::string ReadText(const fs::path& file)
    {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root;
    fs::path previous;
};

}  // namespace

TEST_F(SaveFolder, IsTheUsersDataFolderEvenWhenTheWorkingFolderIsWritable)
{
    FindSavePath();
    // The path ends in a backslash, although the part before it uses forward slashes.
    EXPECT_EQ(std::string(SavePath), (root / "data").string() + "/Quellora\\");
    EXPECT_TRUE(fs::is_directory(root / "data" / "Quellora"));
    // Nothing is probed or left behind in the working folder.
    EXPECT_TRUE(fs::is_empty(root / "work"));
}

TEST_F(SaveFolder, SavesOfTheWorkingFolderMoveOnceAndNeverReplaceNewerOnes)
{
    fs::create_directories(root / "work" / "save" / "ANN");
    std::ofstream(root / "work" / "save" / "ANN" / "00.sav") << "ann's game";
    std::ofstream(root / "work" / "highscore.dat") << "old table";
    std::ofstream(root / "work" / "highscore_beginner.dat") << "old beginners";
    // A table already in the data folder is the one the player has been using since.
    fs::create_directories(root / "data" / "Quellora");
    std::ofstream(root / "data" / "Quellora" / "highscore_beginner.dat") << "new beginners";

    // Each item is decided by itself: the save folder and highscore.dat move, while the beginners'
    // table exists on both sides and both copies stay as they are.
    FindSavePath();
    const fs::path saves = root / "data" / "Quellora";
    EXPECT_EQ(ReadText(saves / "save" / "ANN" / "00.sav"), "ann's game");
    EXPECT_EQ(ReadText(saves / "highscore.dat"), "old table");
    EXPECT_FALSE(fs::exists(root / "work" / "save"));
    EXPECT_FALSE(fs::exists(root / "work" / "highscore.dat"));
    EXPECT_EQ(ReadText(saves / "highscore_beginner.dat"), "new beginners");
    EXPECT_EQ(ReadText(root / "work" / "highscore_beginner.dat"), "old beginners");

    // Once moved, a later start finds nothing more to move.
    FindSavePath();
    EXPECT_EQ(ReadText(saves / "save" / "ANN" / "00.sav"), "ann's game");
}

TEST_F(SaveFolder, NoDataHomeAndNoHomeIsFatal)
{
    unsetenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may not outlive unsetenv.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");
    EXPECT_EXIT(FindSavePath(), testing::ExitedWithCode(kFatalExitCode), "Cannot find path to save");
    setenv("HOME", home.c_str(), 1);
}
