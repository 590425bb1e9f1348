#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Files.h"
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
