/*
 * Checks how a player's name becomes a folder under the save folder, and how the saves in it are
 * numbered, listed, rotated and deleted. The name encoding, the slot parsing and the message for a
 * failed load are tested on strings alone, while the PlayerFolderTest fixture works on real
 * folders and files. The game's paths use backslashes and the tests reach the disk with slashes,
 * so paths from SlotSavePath go through Native before a file is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QuestTestFolder.h"
#include "base/FatalCheck.h"
#include "quest/QuestRunner.h"
#include "quest/files/PlayerFolder.h"

namespace {

TEST(FolderNameTest, EncodingKeepsCapitalsAndDigitsAndEscapesEverythingElse)
{
    struct Case {
        const char* name;
        const char* folder;
    };
    // Capitals and digits stay, a small letter gets a "!" before it, and each other byte becomes
    // "%" with two capital hex digits. Ann gives A!n!n and ANN gives ANN, so the two stay apart
    // even on a file system that ignores case.
    const Case cases[] = {
        {"Blue fox", "B!l!u!e%20!f!o!x"},
        {"FOX 2", "FOX%202"},
        {"\xC0", "%C0"},
        {"\xFF\x7F\x01", "%FF%7F%01"},
        {"", ""},
        {"!%", "%21%25"},
        {"..", "%2E%2E"},
        {"../../etc", "%2E%2E%2F%2E%2E%2F!e!t!c"},
        {"a\\b:c", "!a%5C!b%3A!c"},
        {"AZaz09", "AZ!a!z09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeFolderName(c.name), c.folder);
        // The old text shows that decoding replaces the output, also when the name is empty.
        std::string back = "untouched";
        ASSERT_TRUE(DecodeFolderName(c.folder, &back));
        EXPECT_EQ(back, c.name);
    }
}

TEST(FolderNameTest, NoNameLeavesTheSaveFolder)
{
    // Every byte value, and every pair, encodes to the safe characters only.
    for (int a = 1; a < 256; ++a) {
        // With b at 0 the NUL ends the string after one byte, so this loop covers the 255 one-byte
        // names as well as the pairs.
        for (int b = 0; b < 256; ++b) {
            const char name[3] = {static_cast<char>(a), static_cast<char>(b), 0};
            const std::string folder = EncodeFolderName(name);
            // The allowed set has no dot, slash, backslash or colon, so an encoded name can
            // neither climb out of the folder nor name a drive.
            ASSERT_EQ(folder.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz!%"),
                      std::string::npos)
                << a << " " << b;
            ASSERT_NE(folder, ".");
            std::string back;
            ASSERT_TRUE(DecodeFolderName(folder.c_str(), &back));
            ASSERT_EQ(back, name);
        }
    }
}

TEST(FolderNameTest, DecodingTakesEitherCaseAndRejectsBrokenEscapes)
{
    struct Case {
        const char* folder;
        bool valid;
        const char* name;
    };
    // Decoding accepts more than encoding produces: bare small letters, "!" before a capital, hex
    // digits of either case. So several folders can decode to one name. "!" must be followed by a
    // letter itself, which rules out "!1" and "!%41", and "%00" is refused because a NUL would cut
    // the name short.
    const Case cases[] = {
        {"!a%4b", true, "aK"}, {"!a%4B", true, "aK"}, {"!A!B", true, "ab"}, {"abc", true, "abc"},
        {"", true, ""},        {"!1", false, ""},     {"abc%", false, ""},  {"%4", false, ""},
        {"%G0", false, ""},    {"!", false, ""},      {"x!", false, ""},    {"!%41", false, ""},
        {"A%00B", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string name = "untouched";
        EXPECT_EQ(DecodeFolderName(c.folder, &name), c.valid);
        // A failed decoding leaves the caller's string as it was.
        EXPECT_EQ(name, c.valid ? c.name : "untouched");
    }
}

class PlayerFolderTest : public SaveFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first because the next line needs its folder to be in place.
        SaveFolderTest::SetUp();
        std::filesystem::create_directory(folder + "/save");
    }

    // Where only the slash separates folders, a backslash is an ordinary character, and an
    // unconverted path would name one oddly called file instead of a file inside the folder.
    std::string Native(const std::string& gamePath) const
    {
        std::string path = gamePath;
        for (char& c : path)
            c = c == '\\' ? '/' : c;
        return path;
    }

    // One byte is no readable save, so the listing tests pass only if players are found by file
    // names and not by contents.
    void Touch(const std::string& path) const { std::ofstream(path) << "x"; }

    std::vector<std::string> Players() const
    {
        DynArray<StringHolder> list(5, true);
        EXPECT_TRUE(ScanPlayerFolders(&list));
        std::vector<std::string> names;
        for (const StringHolder* h : list)
            names.push_back(h->text);
        return names;
    }
};

TEST_F(PlayerFolderTest, FoldersArePathsUnderTheSaveFolder)
{
    std::string path;
    EXPECT_FALSE(PlayerFolderPath(nullptr, &path));
    ASSERT_TRUE(PlayerFolderPath("Blue fox", &path));
    EXPECT_EQ(path, std::string(SavePath) + "save\\B!l!u!e%20!f!o!x");

    // The dots and the slash are encoded, so the folder lands inside the save folder and not
    // beside it.
    EXPECT_TRUE(CreatePlayerFolder("../Blue fox"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/save/%2E%2E%2FB!l!u!e%20!f!o!x"));
    EXPECT_FALSE(CreatePlayerFolder("../Blue fox"));  // already there
    EXPECT_FALSE(CreatePlayerFolder(nullptr));
}

TEST_F(PlayerFolderTest, OnlyPlayersWithSavedGamesAreListedInByteOrder)
{
    const char* names[] = {"zed", "Ann", "\xC0\xED\xFF", "Bob", "empty"};
    for (const char* name : names)
        ASSERT_TRUE(CreatePlayerFolder(name));
    for (const char* name : {"zed", "Ann", "\xC0\xED\xFF", "Bob"})
        Touch(Native(SlotSavePath(name, 0)));
    Touch(Native(SlotSavePath("empty", 0)) + ".bak");
    // The capital extension counts as a save too, and Bob with two saves must still be listed
    // once.
    Touch(folder + "/save/B!o!b/01.SAV");
    Touch(folder + "/save/loose.sav");                               // a file, not a folder
    std::filesystem::create_directories(folder + "/save/!1");         // not a player's folder
    Touch(folder + "/save/!1/00.sav");

    // Capitals come before small letters, and the name starting with byte C0 comes last. Bytes
    // must compare as unsigned for this; as signed ones C0 would be negative and come first.
    EXPECT_EQ(Players(), (std::vector<std::string>{"Ann", "Bob", "zed", "\xC0\xED\xFF"}));
    EXPECT_TRUE(PlayerExists("Bob"));
    EXPECT_FALSE(PlayerExists("bob"));
    EXPECT_FALSE(PlayerExists("empty"));
    EXPECT_FALSE(PlayerExists(nullptr));
}

TEST(SaveSlotTest, OnlyTwoDecimalDigitsNameASlot)
{
    // A slot is exactly two characters from 0 to 9 before the extension, which may be in either
    // case, in the last part of a path with either separator. Everything else gives -1. 99 is
    // accepted, so the parser sets no limit of its own beyond the two digits.
    struct Case {
        const char* path;
        int slot;
    } const cases[] = {
        {"00.sav", 0},  {"05.sav", 5},       {"12.SAV", 12},       {"save\\K\\08.sav", 8}, {"x/99.sav", 99},
        {"-1.sav", -1}, {" 5.sav", -1},      {"5.sav", -1},        {"005.sav", -1},          {"abc.sav", -1},
        {"0x.sav", -1}, {"05.sav.bak", -1},  {"05.sa", -1},        {".sav", -1},             {"", -1},
        {"+5.sav", -1}, {"\xB2\xB3.sav", -1}, {"05 .sav", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveSlotOfPath(c.path), c.slot) << c.path;
}

TEST_F(PlayerFolderTest, FoldersOfOneNameAreListedEachWithItsFolder)
{
    // Made by hand: "K" and "%4B" both decode to K; a folder with no two-digit save is no player.
    for (const char* name : {"K", "%4B", "L"})
        std::filesystem::create_directories(folder + "/save/" + name);
    Touch(folder + "/save/K/00.sav");
    Touch(folder + "/save/%4B/03.sav");
    // Both names have two characters before the extension, and a lenient number parser would read
    // them as -1 and 5.
    Touch(folder + "/save/L/-1.sav");
    Touch(folder + "/save/L/ 5.sav");
    std::vector<SavedPlayer> players;
    ASSERT_TRUE(ListSavedPlayers(&players));
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "K");
    EXPECT_EQ(players[1].name, "K");
    // Equal names are ordered by folder, and "%" sorts before "K".
    EXPECT_EQ(players[0].folder, std::string(SavePath) + "save\\%4B");
    EXPECT_EQ(players[1].folder, std::string(SavePath) + "save\\K");
    EXPECT_FALSE(HasSavedGames((std::string(SavePath) + "save\\L").c_str()));
}

TEST(SaveSlotTest, ASaveThatCannotLoadIsNamedAsThePlayerKnowsIt)
{
    std::string player;
    int slot = -1;
    ASSERT_TRUE(SaveOfPath("C:\\game\\save\\%D1!e!r\\04.sav", &player, &slot));
    // The literal is split because "e" is a hex digit and would otherwise be taken into the
    // escape.
    EXPECT_EQ(player, "\xD1" "er");
    EXPECT_EQ(slot, 4);
    // Slots count from 0 in file names and from 1 in what the player reads, so 04.sav is saved
    // game 5.
    EXPECT_EQ(CannotLoadQuestText("save\\%D1!e!r\\04.sav"), "Cannot load saved game 5 of player \xD1" "er");
    // No player folder, no slot file: the path as it is.
    for (const char* path : {"ted\\quest.ted", "save\\!1\\00.sav", "00.sav", "save\\K\\x.sav"})
        EXPECT_EQ(CannotLoadQuestText(path), std::string("Cannot load quest ") + path) << path;
}

TEST_F(PlayerFolderTest, ScanningCreatesTheSaveFolder)
{
    // This works only because the folder is still empty, as SetUp left it.
    std::filesystem::remove(folder + "/save");
    EXPECT_EQ(Players(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/save"));
}

TEST_F(PlayerFolderTest, DeletingRemovesTheSavesAndTheFolder)
{
    ASSERT_TRUE(CreatePlayerFolder("ANN"));
    Touch(Native(SlotSavePath("ANN", 0)));
    Touch(Native(SlotSavePath("ANN", 5)));
    EXPECT_TRUE(HasSavedGames((std::string(SavePath) + "save\\ANN").c_str()));
    EXPECT_TRUE(DeletePlayerFolder("ANN"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/save/ANN"));
    EXPECT_FALSE(DeletePlayerFolder("ANN"));

    // A folder holding a sub-folder keeps it and stays.
    ASSERT_TRUE(CreatePlayerFolder("Bob"));
    Touch(Native(SlotSavePath("Bob", 0)));
    std::filesystem::create_directory(folder + "/save/B!o!b/inner");
    // Deletion is not all or nothing: the save is gone although the call reports failure, because
    // the sub-folder keeps the player's folder from being removed.
    EXPECT_FALSE(DeletePlayerFolder("Bob"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/save/B!o!b/inner"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/save/B!o!b/00.sav"));
}

TEST_F(PlayerFolderTest, AutomaticSavesRotateThroughNineSlots)
{
    struct Case {
        const char* lastFile;
        const char* file;
    };
    // The next slot is the number in the last file plus one, and 8 or more starts again at 0.
    // Unlike SaveSlotOfPath this takes a single digit, so 3.sav leads to 04.sav. A number too long
    // for an integer and a name that is no number both give 00.sav. The folder comes from the
    // player name, not from the last file: save/Ann still leads to ANN.
    const Case cases[] = {
        {"ted\\quest.ted", "00.sav"},
        {"save\\ANN\\00.sav", "01.sav"},
        {"save\\ANN\\05.sav", "06.sav"},
        {"save\\ANN\\07.sav", "08.sav"},
        {"save\\ANN\\08.sav", "00.sav"},
        {"save\\ANN\\09.sav", "00.sav"},
        {"save/Ann/3.sav", "04.sav"},
        {"99999999999999999999.sav", "00.sav"},
        {"save\\ANN\\x5.sav", "00.sav"},
        {"", "00.sav"},
        {nullptr, "00.sav"},
    };
    const std::string ann = std::string(SavePath) + "save\\ANN\\";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastFile ? c.lastFile : "null");
        EXPECT_EQ(NextSavePath("ANN", c.lastFile), ann + c.file);
    }
    EXPECT_EQ(SlotSavePath("ANN", 2), ann + "02.sav");  // a save box of slot 3
    // A save made by hand moves the rotation too: after slot 2 the next automatic save goes to
    // 03.sav.
    EXPECT_EQ(AutoSavePath("ANN", (ann + "02.sav").c_str()), ann + "03.sav");

    std::filesystem::remove(folder + "/save");
    // Called for its side effect alone: asking for the next path creates the save folder when it
    // is gone.
    NextSavePath("ANN", nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/save"));
}

TEST_F(PlayerFolderTest, AnAutomaticSaveWithoutAPlayerNameIsFatal)
{
    // The call runs in a child process, so its exit does not end the test run; the text is matched
    // against what the child writes to stderr.
    EXPECT_EXIT(AutoSavePath("", nullptr), testing::ExitedWithCode(kFatalExitCode), "Empty username");
    EXPECT_EXIT(AutoSavePath(nullptr, nullptr), testing::ExitedWithCode(kFatalExitCode), "Empty username");
}

}  // namespace

TEST_F(PlayerFolderTest, LinksAreNeitherPlayersNorDeletedThrough)
{
    // A folder elsewhere, with a saved game, reached by a link in the save folder.
    const std::string elsewhere = folder + "/elsewhere";
    std::filesystem::create_directory(elsewhere);
    Touch(elsewhere + "/00.sav");
    std::filesystem::create_directory_symlink(elsewhere, folder + "/save/LINK");
    // LINK decodes to a valid name and holds a 00.sav, so nothing but its being a link keeps it
    // off the list.
    EXPECT_TRUE(Players().empty());
    EXPECT_FALSE(DeletePlayerFolder("LINK"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/00.sav"));

    // A link inside a player's folder stays, and so does the file it leads to.
    ASSERT_TRUE(CreatePlayerFolder("ANN"));
    Touch(Native(SlotSavePath("ANN", 0)));
    std::filesystem::create_symlink(elsewhere + "/00.sav", folder + "/save/ANN/01.sav");
    // The real save is deleted, but the link, though named like a save, is left alone. The folder
    // is therefore not empty and the call reports failure.
    EXPECT_FALSE(DeletePlayerFolder("ANN"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/00.sav"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/save/ANN/00.sav"));
}
