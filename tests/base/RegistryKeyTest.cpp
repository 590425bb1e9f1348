/*
 * Checks the settings store behind RegistryKey, a text file with one typed and quoted entry per
 * line. The fixture points QUELLORA_SETTINGS at a path of its own, and GameSettingsKey then opens
 * that file, creating it if needed. Reads that find no usable value give the default or leave the
 * caller's buffer alone. The environment belongs to the whole process, so the variables set here
 * are removed again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "base/RegistryKey.h"

namespace {

// Each test has a settings file of its own, named through QUELLORA_SETTINGS.
class RegistryKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test name and process id keep the folders of tests running at the same time apart.
        folder =
            testing::TempDir() + "settings_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(getpid());
        path = folder + "/user/settings.conf";
        setenv("QUELLORA_SETTINGS", path.c_str(), 1);
    }
    void TearDown() override
    {
        // Goes from the inside out, because std::remove deletes a folder only when it is empty. In
        // the test that puts a plain file in the folder's place, the last call deletes that file.
        std::remove(path.c_str());
        std::remove((folder + "/user").c_str());
        std::remove(folder.c_str());
        unsetenv("QUELLORA_SETTINGS");
    }

    void WriteSettings(const std::string& text)
    {
        RegistryKey create = GameSettingsKey();  // makes the folders
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before a test opens its own key.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    std::string SettingsText() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string folder;
    std::string path;
};

TEST_F(RegistryKeyTest, NewStoreIsCreatedAndGivesDefaults)
{
    RegistryKey key = GameSettingsKey();
    EXPECT_TRUE(key.IsOpen());
    EXPECT_TRUE(std::ifstream(path).good());  // folder and file made on first open
    EXPECT_EQ(key.ReadInt("FullScreen", 1), 1);
    EXPECT_EQ(key.ReadInt("MusicVolume", 100), 100);
    EXPECT_EQ(key.ReadInt("SoundVolume", 255), 255);
    EXPECT_EQ(key.ReadInt("LastGameScore", -1), -1);
    // ReadString takes no default; the buffer's previous content serves as one, so callers must
    // fill it first.
    char name[16] = "unchanged";
    key.ReadString("LastGamePlayerName", name, sizeof(name));
    EXPECT_STREQ(name, "unchanged");
}

TEST_F(RegistryKeyTest, ValuesRoundTripAcrossKeys)
{
    // Opened before the writes below, so it can show their values only by looking beyond what it
    // saw on opening.
    RegistryKey longLived = GameSettingsKey();
    {
        RegistryKey key = GameSettingsKey();
        key.WriteInt("FullScreen", 0);
        key.WriteInt("LastGameScore", -12345);
        key.WriteString("LastGamePlayerName", "\xc2\xee\xeb\xea \"x\\y\"\n");  // raw Windows-1251
        key.WriteString("default_puzzle", "");
    }
    RegistryKey key = GameSettingsKey();
    EXPECT_EQ(key.ReadInt("FullScreen", 1), 0);
    EXPECT_EQ(longLived.ReadInt("LastGameScore", -1), -12345);  // a key already open sees it too
    char name[64] = "";
    key.ReadString("LastGamePlayerName", name, sizeof(name));
    EXPECT_STREQ(name, "\xc2\xee\xeb\xea \"x\\y\"\n");
    char puzzle[8] = "old";
    // An empty string is a stored value, not a missing one, so it replaces "old".
    key.ReadString("default_puzzle", puzzle, sizeof(puzzle));
    EXPECT_STREQ(puzzle, "");

    // A key that wrote back its own old copy of the file would lose the LastGameScore set through
    // the other key.
    longLived.WriteInt("FullScreen", 1);  // the long-lived key does not undo the other writes
    EXPECT_EQ(key.ReadInt("FullScreen", 7), 1);
    EXPECT_EQ(key.ReadInt("LastGameScore", -1), -12345);
}

TEST_F(RegistryKeyTest, StringsAreReadOnlyWhenTheyFitWithTheirNul)
{
    RegistryKey key = GameSettingsKey();
    key.WriteString("NewGamePlayerName", "Wolf");
    char exact[5] = "....";
    key.ReadString("NewGamePlayerName", exact, sizeof(exact));  // length + 1 bytes
    EXPECT_STREQ(exact, "Wolf");
    char small[4] = "abc";
    key.ReadString("NewGamePlayerName", small, sizeof(small));
    EXPECT_STREQ(small, "abc");  // too long: left as it was
    // With size 0 there is no room even for the NUL, so nothing may be written.
    key.ReadString("NewGamePlayerName", small, 0);
    EXPECT_STREQ(small, "abc");
}

TEST_F(RegistryKeyTest, ValuesOfTheOtherTypeGiveDefaults)
{
    RegistryKey key = GameSettingsKey();
    // The type is stored with the value, and the string "1" is not converted when an int is asked
    // for.
    key.WriteString("FullScreen", "1");
    key.WriteInt("DefaultNameList", 5);
    EXPECT_EQ(key.ReadInt("FullScreen", 9), 9);
    char list[8] = "keep";
    key.ReadString("DefaultNameList", list, sizeof(list));
    EXPECT_STREQ(list, "keep");
}

TEST_F(RegistryKeyTest, VolumesAreClampedOnRead)
{
    // The range 0 to 255 depends on the name: 1000 becomes 255 for MusicVolume but stays 1000 for
    // LastGameScore.
    WriteSettings("int \"MusicVolume\" 1000\nint \"SoundVolume\" -4\nint \"LastGameScore\" 1000\n");
    RegistryKey key = GameSettingsKey();
    EXPECT_EQ(key.ReadInt("MusicVolume", 100), 255);
    EXPECT_EQ(key.ReadInt("SoundVolume", 255), 0);
    EXPECT_EQ(key.ReadInt("LastGameScore", -1), 1000);
}

TEST_F(RegistryKeyTest, UnreadableLinesAreSkipped)
{
    // A bad line costs only itself. The number for "B" does not fit in 32 bits and is dropped, not
    // clamped. Leading spaces are accepted, and so is a last line without a newline.
    WriteSettings("# a comment\n"
                  "garbage line\n"
                  "int \"A\" x12\n"
                  "int \"B\" 99999999999\n"
                  "string \"C\" \"unterminated\n"
                  "string \"D\" \"bad \\q escape\"\n"
                  "int \"Good\" 42\n"
                  "  string \"Text\" \"\\xc2\\xee\"\n"
                  "int \"NoNewline\" 7");
    RegistryKey key = GameSettingsKey();
    for (const char* name : {"A", "B"})
        EXPECT_EQ(key.ReadInt(name, -1), -1) << name;
    char text[8] = "x";
    key.ReadString("C", text, sizeof(text));
    key.ReadString("D", text, sizeof(text));
    // Both reads above share this buffer, so the surviving "x" shows that neither of them wrote to
    // it.
    EXPECT_STREQ(text, "x");
    EXPECT_EQ(key.ReadInt("Good", 0), 42);
    EXPECT_EQ(key.ReadInt("NoNewline", 0), 7);
    key.ReadString("Text", text, sizeof(text));
    EXPECT_STREQ(text, "\xc2\xee");
}

TEST_F(RegistryKeyTest, UnopenableStoreGivesDefaultsAndDropsWrites)
{
    // A plain file where the folder should be: nothing can be created below it.
    std::ofstream(folder) << "not a folder";
    RegistryKey key = GameSettingsKey();
    EXPECT_FALSE(key.IsOpen());
    // The write is dropped without an error, so the read after it still gets its default of 1 and
    // not 0.
    key.WriteInt("FullScreen", 0);
    EXPECT_EQ(key.ReadInt("FullScreen", 1), 1);
    char name[8] = "same";
    key.WriteString("LastGamePlayerName", "x");
    key.ReadString("LastGamePlayerName", name, sizeof(name));
    EXPECT_STREQ(name, "same");

    RegistryKey machineWide("Harlune", "Quellora", false);
    EXPECT_FALSE(machineWide.IsOpen());
}

TEST(SettingsFilePath, FollowsTheXdgConfigFolder)
{
    const char* home = std::getenv("HOME");
    // Copied now because the pointer from getenv may become invalid once setenv changes HOME.
    const std::string savedHome = home ? home : "";
    unsetenv("QUELLORA_SETTINGS");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::SettingsFilePath("Harlune", "Quellora"), "/cfg/Harlune/Quellora.conf");
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(platform::SettingsFilePath("Harlune", "Quellora"), "/home/ann/.config/Harlune/Quellora.conf");
    // This variable names the file itself and wins over both folders.
    setenv("QUELLORA_SETTINGS", "/tmp/s.conf", 1);
    EXPECT_EQ(platform::SettingsFilePath("Harlune", "Quellora"), "/tmp/s.conf");
    unsetenv("QUELLORA_SETTINGS");
    unsetenv("XDG_CONFIG_HOME");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
