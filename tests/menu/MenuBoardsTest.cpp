// The credits text and the new-game board: what the credits show for a missing, an empty or a
// long-lined file, and what OK and Cancel of the new-game board make and store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "base/DataFiles.h"
#include "base/GameValues.h"
#include "base/RegistryKey.h"
#include "draw/BitmapFont.h"
#include "menu/CreditsBoard.h"
#include "menu/FameBoard.h"
#include "menu/NewGameBoard.h"
#include "platform/Keys.h"
#include "quest/files/HighScore.h"
#include "quest/files/PlayerFolder.h"
#include "ui/Button.h"
#include "ui/EditField.h"

namespace {

namespace fs = std::filesystem;

class MenuBoardsTest : public menutest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        toolkit::MakeFont(&FontArial18);
        std::snprintf(SavePath, sizeof SavePath, "%s", "");
        fs::create_directories("save");
        WriteTree("message.dat", "SYSTEM_CANNOT_CREATE_PLAYER = \"no folder\"\n");
        WriteTree("message_beginner.dat", "SYSTEM_CANNOT_CREATE_PLAYER = \"no folder\"\n");
        WriteTree("rotate.dat", "");
        WriteTree("rotate_beginner.dat", "");
    }
    void TearDown() override
    {
        FontArial18.Clear();
        std::snprintf(SavePath, sizeof SavePath, ".\\");
        MenuTest::TearDown();
    }

    static std::string Lines(const CreditsText& text)
    {
        std::string all;
        for (const StringHolder* line : text.lines)
            all += std::string(line->text) + "|";
        return all;
    }
    // Frames of a board until it answers, at most limit; 0 when it stays open.
    template <class BoardType>
    static int RunUntilResult(BoardType& board, int limit)
    {
        for (int frame = 0; frame < limit; ++frame) {
            NextFrame();
            if (const int result = board.Frame())
                return result;
        }
        return 0;
    }
    static std::string Stored(const char* name)
    {
        RegistryKey key = GameSettingsKey();
        char text[128] = "(none)";
        key.ReadString(name, text, sizeof text);
        return text;
    }
};

TEST_F(MenuBoardsTest, TheCreditsReadTheirFileLineByLine)
{
    // A missing file says so in one line.
    CreditsText missing;
    missing.Read(40, 136, 442, 415);
    EXPECT_EQ(Lines(missing), "\xD4\xE0\xE9\xEB credits.txt \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED|");

    // Line ends of either kind; a line longer than 254 characters is read as several.
    std::ofstream("credits.txt", std::ios::binary) << "One\r\nTwo\n\n" << std::string(300, 'x') << "\n";
    CreditsText text;
    text.Read(40, 136, 442, 415);
    EXPECT_EQ(Lines(text), "One|Two||" + std::string(254, 'x') + "|" + std::string(46, 'x') + "|");
}

TEST_F(MenuBoardsTest, AnEmptyCreditsFileOrAnEmptyFontShowNothingAndScrollOn)
{
    std::ofstream("credits.txt", std::ios::binary) << "";
    Image picture;
    ASSERT_TRUE(picture.CreateSurface(486, 530));
    picture.surface->Fill(nullptr, 0);
    CreditsText empty;
    empty.Read(40, 136, 442, 415);
    EXPECT_EQ(empty.lines.count, 0);
    for (int frame = 0; frame < 5; ++frame) {
        NextFrame();
        empty.Update(&picture);
    }

    std::ofstream("credits.txt", std::ios::binary) << "Line\n";
    FontArial18.Clear();
    CreditsText noFont;
    noFont.Read(40, 136, 442, 415);
    for (int frame = 0; frame < 20; ++frame) {
        NextFrame();
        noFont.Update(&picture);
    }
    // 20 frames of 10 ms: 4 pixels at 20 a second.
    EXPECT_EQ(noFont.scroll, 4);
}

TEST_F(MenuBoardsTest, NewGameOkWithANameThatShowsNothingStaysOpen)
{
    // Empty, spaces, no-break spaces and a soft hyphen: nothing to see in the list of players.
    for (const char* name : {"", "   ", "\xA0 \xA0", " \xAD "}) {
        NewGameBoard board;
        board.Build();
        board.nameField->SetText(name);
        board.okButton->pressed = true;
        EXPECT_EQ(RunUntilResult(board, 150), 0) << name;
        EXPECT_FALSE(board.IsClosing());
    }
    EXPECT_TRUE(fs::is_empty("save"));
}

TEST_F(MenuBoardsTest, NewGameOkMakesThePlayerAndStoresTheNameAndLevel)
{
    // A folder without saved games is no player: confirmed without a question.
    ASSERT_TRUE(CreatePlayerFolder("Fox"));
    NewGameBoard board;
    board.Build();
    board.nameField->SetText("Fox");
    board.SelectLevel(NewGameBoard::kBeginner);
    board.okButton->pressed = true;
    EXPECT_EQ(RunUntilResult(board, 150), 1);
    EXPECT_STREQ(board.Name(), "Fox");
    EXPECT_EQ(Stored("NewGamePlayerName"), "Fox");
    EXPECT_EQ(GameSettingsKey().ReadInt("BeginnerMaster", -1), 0);
    EXPECT_TRUE(IsBeginnerMode());
    EXPECT_TRUE(fs::is_directory("save/F!o!x"));
    SetBeginnerMode(false);
}

TEST_F(MenuBoardsTest, NewGameTakesTheNameAsItStoodAtOk)
{
    NewGameBoard board;
    board.Build();
    board.nameField->SetText("");
    for (const char c : std::string("Fox"))
        board.OnChar(c, 0);
    // Enter presses OK; the keys after it in the same frame come before the board's frame.
    board.OnKeyDown(platform::VkReturn);
    board.OnKeyDown(platform::VkBack);
    board.OnChar('!', 0);
    int result = 0;
    for (int frame = 0; frame < 150 && result == 0; ++frame) {
        NextFrame();
        result = board.Frame();
        // The slide-out: editing keys and typing reach nothing.
        board.OnKeyDown(platform::VkBack);
        board.OnKeyDown(platform::VkHome);
        board.OnChar('a', 0);
        board.OnKeyDown(platform::VkTab);
    }
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(board.Name(), "Fox");
    EXPECT_EQ(board.level, NewGameBoard::kMaster);
    EXPECT_EQ(Stored("NewGamePlayerName"), "Fox");
    EXPECT_TRUE(fs::is_directory("save/F!o!x"));
}

TEST_F(MenuBoardsTest, NewGameCancelChangesNothing)
{
    NewGameBoard board;
    board.Build();
    board.nameField->SetText("Fox");
    board.OnKeyDown(9);  // Tab: the other level
    EXPECT_EQ(board.level, NewGameBoard::kBeginner);
    board.cancelButton->pressed = true;
    EXPECT_EQ(RunUntilResult(board, 150), 2);
    EXPECT_EQ(Stored("NewGamePlayerName"), "(none)");
    EXPECT_EQ(GameSettingsKey().ReadInt("BeginnerMaster", -1), -1);
    EXPECT_FALSE(IsBeginnerMode());
}

TEST_F(MenuBoardsTest, AFolderThatCannotBeMadeKeepsTheBoardOpen)
{
    // No "save" folder there to make the player's folder in.
    std::snprintf(SavePath, sizeof SavePath, "%s", "nowhere\\");
    NewGameBoard board;
    board.Build();
    board.nameField->SetText("Fox");
    board.okButton->pressed = true;
    EXPECT_EQ(RunUntilResult(board, 150), 0);
    EXPECT_EQ(Stored("NewGamePlayerName"), "(none)");
}

// The level buttons switch the table shown, not the game's level (its texts and score file stay);
// from the menu the game goes on at the level last shown, a quest at its own.
TEST_F(MenuBoardsTest, TheFameBoardShowsEitherTableWithoutSwitchingTheGame)
{
    WritePicture("interface\\doska_fame", 486, 530, 0x303850, true);
    for (const char* state : {"_up", "_select", "_down"})
        for (const char* level : {"Beginner", "Master"})
            WritePicture(std::string("interface\\fame\\") + level + state, 240, 58, 0x304060, true);
    for (const bool beginner : {false, true}) {
        HighScoreTable table;
        table.Add(500, beginner ? "Novice" : "Expert", 0);
        SetBeginnerMode(beginner);
        ASSERT_TRUE(table.Save());
    }
    SetBeginnerMode(false);
    {
        toolkit::ScreenUnder quest;
        FameBoard board(&quest);
        board.Build();
        EXPECT_STREQ(board.list->table.records[0]->name, "Expert");
        board.SelectLevel(FameBoard::kBeginner);
        EXPECT_STREQ(board.list->table.records[0]->name, "Novice");
        EXPECT_FALSE(IsBeginnerMode());
        EXPECT_STREQ(ScoreFileName, "highscore.dat");
    }
    EXPECT_FALSE(IsBeginnerMode());
    EXPECT_EQ(GameSettingsKey().ReadInt("BeginnerMaster", -1), 0);
    {
        FameBoard board;
        board.Build();
        EXPECT_STREQ(board.list->table.records[0]->name, "Novice");
        EXPECT_FALSE(IsBeginnerMode());
    }
    EXPECT_TRUE(IsBeginnerMode());
    SetBeginnerMode(false);
}

TEST_F(MenuBoardsTest, TheStoredNameIsCappedAtTheFieldsLength)
{
    GameSettingsKey().WriteString("NewGamePlayerName", std::string(100, 'A').c_str());
    NewGameBoard board;
    board.Build();
    // Too long for the field's 64 bytes: the stored name is not taken.
    EXPECT_STREQ(board.Name(), "");
    GameSettingsKey().WriteString("NewGamePlayerName", std::string(63, 'A').c_str());
    NewGameBoard again;
    again.Build();
    EXPECT_EQ(std::string(again.Name()), std::string(63, 'A'));
}

}  // namespace
