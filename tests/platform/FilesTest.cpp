#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

TEST(NativePath, TranslatesBackslashesAndFindsFilesWhateverTheirCase)
{
    const fs::path root = fs::temp_directory_path() / ("quellora_files_test_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Bmp" / "rus");
    std::ofstream(root / "Bmp" / "rus" / "Logo.PNG") << "x";

    const std::string wanted = root.string() + "\\bmp\\RUS\\logo.png";
    EXPECT_EQ(platform::NativePath(wanted.c_str()), (root / "Bmp" / "rus" / "Logo.PNG").string());
    FILE* f = platform::OpenFile(wanted.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    // A file that does not exist keeps its name, so it can be created.
    const std::string fresh = root.string() + "\\bmp\\new.dat";
    EXPECT_EQ(platform::NativePath(fresh.c_str()), (root / "Bmp" / "new.dat").string());
    fs::remove_all(root);
}

TEST(Text, ConvertsWindows1251BothWays)
{
    const std::string cp1251 = "\xC4\xEE\xF0\xE2\xE0\xEB\xE8\xF1 \xA8";  // "Дорвалис Ё"
    const std::string utf8 = "\xD0\x94\xD0\xBE\xD1\x80\xD0\xB2\xD0\xB0\xD0\xBB\xD0\xB8\xD1\x81 \xD0\x81";
    EXPECT_EQ(platform::Cp1251ToUtf8(cp1251), utf8);
    EXPECT_EQ(platform::Utf8ToCp1251(utf8), cp1251);
    EXPECT_EQ(platform::ToUtf8(utf8), utf8);
    EXPECT_EQ(platform::ToUtf8(cp1251), utf8);
    EXPECT_EQ(platform::ToUtf8("plain"), "plain");
}

TEST(MoveTree, MovesAFolderWithItsFilesAndNeverOverwrites)
{
    const fs::path root = fs::temp_directory_path() / ("quellora_move_test_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "old" / "ANN");
    std::ofstream(root / "old" / "ANN" / "00.sav") << "game";
    fs::create_directories(root / "old" / "empty");
    // A link inside leads outside: it moves as a link, what it leads to stays.
    std::ofstream(root / "elsewhere") << "outside";
    fs::create_symlink(root / "elsewhere", root / "old" / "link");
    fs::create_directories(root / "taken");
    std::ofstream(root / "taken" / "mine") << "mine";

    // Nothing to move, or something already in the way: both places stay as they were.
    EXPECT_FALSE(platform::MoveTree((root / "missing").c_str(), (root / "new").c_str()));
    EXPECT_FALSE(platform::MoveTree((root / "old").c_str(), (root / "taken").c_str()));
    EXPECT_TRUE(fs::exists(root / "old" / "ANN" / "00.sav"));
    EXPECT_FALSE(fs::exists(root / "taken" / "ANN"));
    // A copy that cannot be made (its folder is missing) leaves the original.
    EXPECT_FALSE(platform::MoveTree((root / "old").c_str(), (root / "no" / "such" / "new").c_str()));
    EXPECT_TRUE(fs::exists(root / "old" / "ANN" / "00.sav"));

    EXPECT_TRUE(platform::MoveTree((root / "old").c_str(), (root / "new").c_str()));
    EXPECT_FALSE(fs::exists(root / "old"));
    std::ifstream in(root / "new" / "ANN" / "00.sav");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "game");
    EXPECT_TRUE(fs::is_directory(root / "new" / "empty"));
    EXPECT_TRUE(fs::is_symlink(root / "new" / "link"));
    EXPECT_TRUE(fs::exists(root / "elsewhere"));
    fs::remove_all(root);
}
