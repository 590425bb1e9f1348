// The boards of continue and the high scores: the load board's slots and arrows over saved
// games of the test's own, the name list's selection, and the fame table's lines and marks.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "base/ChunkFile.h"
#include "base/DataFiles.h"
#include "base/RegistryKey.h"
#include "draw/BitmapFont.h"
#include "menu/FameBoard.h"
#include "menu/LoadGameBoard.h"
#include "menu/NameListBoard.h"
#include "menu/ThumbSlot.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "quest/files/PlayerFolder.h"
#include "quest/files/SavedGame.h"

namespace {

namespace fs = std::filesystem;

class ContinueBoardsTest : public menutest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        std::snprintf(SavePath, sizeof SavePath, "%s", "");
        fs::create_directories("save");
        toolkit::MakeFont(&FontArial18);
    }
    void TearDown() override
    {
        FontArial18.Clear();
        std::snprintf(SavePath, sizeof SavePath, ".\\");
        MenuTest::TearDown();
    }

    static std::string FolderOf(const char* player)
    {
        std::string folder;
        PlayerFolderPath(player, &folder);
        return folder;
    }

    // A saved game with a thumbnail of one colour (none when colour is 0), under a file name.
    static void WriteSave(const char* player, const std::string& file, uint32_t colour)
    {
        std::string folder;
        PlayerFolderPath(player, &folder);
        fs::create_directories(platform::NativePath(folder.c_str()));
        Image screen;
        if (colour) {
            ASSERT_TRUE(screen.CreateSurface(800, 600));
            screen.surface->Fill(nullptr, colour);
        }
        ChunkWriter writer((folder + "\\" + file).c_str());
        WriteSaveHeader(&writer, player, &screen);
    }
};

TEST_F(ContinueBoardsTest, SavesGoToTheSlotsTheirNamesNumber)
{
    WriteSave("ANN", "00.sav", 0x800000);
    WriteSave("ANN", "01.sav", 0x008000);
    WriteSave("ANN", "05.sav", 0x000080);
    WriteSave("ANN", "09.sav", 0x808000);  // beyond the nine slots: not offered
    // Only two decimal digits name a slot: the others are no saved games.
    for (const char* file : {"abc.sav", "-1.sav", " 5.sav", "5.sav"})
        WriteSave("ANN", file, 0x008080);
    LoadGameBoard board;
    ASSERT_TRUE(board.Build("ANN", FolderOf("ANN").c_str()));
    ASSERT_EQ(board.saves.count, 3);
    EXPECT_EQ(board.saves[0]->path, "save\\ANN\\00.sav");
    EXPECT_EQ(board.saves[2]->slot, 5);
    EXPECT_TRUE(board.slots[0]->selected);
    EXPECT_TRUE(board.slots[3]->IsEmpty());

    // Right goes 0 -> 1 -> 5 and stops; down from slot 1 finds slot 4 empty; up from 5 finds 2 empty.
    const int rights[] = {1, 2, 2};
    for (int want : rights) {
        board.OnKeyDown(platform::VkRight);
        EXPECT_EQ(board.selected, want);
    }
    EXPECT_TRUE(board.slots[5]->selected);
    board.OnKeyDown(platform::VkUp);
    EXPECT_EQ(board.selected, 2);
    board.OnKeyDown(platform::VkLeft);
    board.OnKeyDown(platform::VkDown);
    EXPECT_EQ(board.selected, 1);
    EXPECT_EQ(std::string(board.SelectedSavePath()), "save\\ANN\\01.sav");

    // A click on an empty slot keeps the selection; one on a save selects it.
    board.MoveTo(157, 57);
    for (const auto& [slot, want] : {std::pair{4, 1}, std::pair{5, 2}}) {
        MoveMouse(157 + kThumbSlotX[slot] + 120, 57 + kThumbSlotY[slot] + 90);
        NextFrame();
        LeftDown();
        board.UpdateSelection();
        EXPECT_EQ(board.selected, want) << slot;
        LeftUp();
    }
}

// After OK the slide-out takes no arrow and no click: the save and the player confirmed stay.
TEST_F(ContinueBoardsTest, TheSlideOutsOfTheLoadAndNameBoardsKeepTheChoice)
{
    for (const char* file : {"00.sav", "01.sav", "02.sav"})
        WriteSave("ANN", file, 0x808080);
    WriteSave("Bob", "00.sav", 0x808080);
    const auto slideOut = [](SlidingBoard& board, const std::function<int()>& frame) {
        int result = 0;
        for (int i = 0; i < 200 && result == 0; ++i) {
            NextFrame();
            MoveMouse(board.x + kThumbSlotX[2] + 20, board.y + kThumbSlotY[2] + 20);
            LeftDown();
            result = frame();
            LeftUp();
            for (const int key : {platform::VkRight, platform::VkDown})
                board.OnKeyDown(key);
        }
        return result;
    };
    LoadGameBoard saves;
    ASSERT_TRUE(saves.Build("ANN", FolderOf("ANN").c_str()));
    saves.MoveTo(157, 57);
    saves.OnKeyDown(platform::VkReturn);
    saves.OnKeyDown(platform::VkRight);
    EXPECT_EQ(slideOut(saves, [&] { return saves.Frame(); }), 1);
    EXPECT_EQ(std::string(saves.SelectedSavePath()), "save\\ANN\\00.sav");

    WritePicture("interface\\doska_namelist", 486, 530, 0x303850, true);
    for (const char* button : {"trash", "up", "down"})
        for (const char* state : {"_up", "_select", "_down"})
            WritePicture(std::string("interface\\") + button + state, 40, 40, 0x40A040, true);
    NameListBoard names;
    names.Build();
    names.MoveTo(157, 57);
    ASSERT_STREQ(names.SelectedPlayer(), "ANN");
    names.OnKeyDown(platform::VkReturn);
    EXPECT_EQ(slideOut(names, [&] { return names.Frame(); }), 1);
    EXPECT_STREQ(names.SelectedPlayer(), "ANN");
}

TEST_F(ContinueBoardsTest, SavesWithoutAThumbnailAreNoSavedGames)
{
    WriteSave("ANN", "00.sav", 0);
    LoadGameBoard board;
    EXPECT_FALSE(board.Build("ANN", FolderOf("ANN").c_str()));
    EXPECT_EQ(board.SelectedSavePath(), nullptr);
}

TEST_F(ContinueBoardsTest, TheNameListOpensOnTheStoredNameAndHandsOnWholeNames)
{
    const std::string longName(200, 'W');  // 1200 pixels in the test font: far wider than the list
    for (const std::string& name : {std::string("ANN"), std::string("Bob"), longName})
        WriteSave(name.c_str(), "00.sav", 0x808080);
    {
        RegistryKey key = GameSettingsKey();
        key.WriteString("DefaultNameList", "Bob");
    }
    {
        PlayerNameList list;
        ASSERT_TRUE(list.SetRect(40, 171, 443, 396));
        ASSERT_EQ(list.Count(), 3);
        EXPECT_STREQ(list.SelectedName(), "Bob");
        EXPECT_EQ(list.visibleLines, (396 - 171) / 5);
        list.SelectNext();
        EXPECT_EQ(list.SelectedName(), longName);
        EXPECT_LE(FontArial18.TextExtent(list.shown[2]->text, -1).width, 403);
        list.SelectNext();
        EXPECT_EQ(list.selected, 2);
    }
    // Leaving stores the selection.
    RegistryKey key = GameSettingsKey();
    char stored[256] = "";
    key.ReadString("DefaultNameList", stored, sizeof stored);
    EXPECT_EQ(stored, longName);
}

TEST_F(ContinueBoardsTest, AStoredNameNoLongerThereSelectsTheFirst)
{
    WriteSave("ANN", "00.sav", 0x808080);
    WriteSave("Bob", "00.sav", 0x808080);
    GameSettingsKey().WriteString("DefaultNameList", "Gone");
    PlayerNameList list;
    list.SetRect(40, 171, 443, 396);
    EXPECT_STREQ(list.SelectedName(), "ANN");
}

TEST_F(ContinueBoardsTest, DeletingAPlayerTakesTheirLineAndSavedGames)
{
    for (const char* name : {"ANN", "Bob", "Cid"})
        WriteSave(name, "00.sav", 0x808080);
    WritePicture("rus\\QuestionDeleteName", 310, 150, 0x405070, true);
    Open(false, "2 keydown RETURN\n");
    {
        PlayerNameList list;
        list.SetRect(40, 171, 443, 396);
        list.SelectNext();
        list.DeleteSelected();
        ASSERT_EQ(list.Count(), 2);
        ASSERT_EQ(list.shown.count, 2);
        EXPECT_EQ(list.players[1].name, "Cid");
        EXPECT_STREQ(list.shown[1]->text, "Cid");
        EXPECT_STREQ(list.SelectedName(), "Cid");
    }
    PlayerNameList again;
    again.SetRect(40, 171, 443, 396);
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.players[0].name, "ANN");
    EXPECT_EQ(again.players[1].name, "Cid");
}

// Two folders that decode to one name (made by hand): each line loads and deletes its own.
TEST_F(ContinueBoardsTest, EachLineActsOnItsOwnFolder)
{
    WriteSave("K", "00.sav", 0x800000);
    fs::create_directories("save/%4B");
    fs::copy_file("save/K/00.sav", "save/%4B/04.sav");
    WritePicture("rus\\QuestionDeleteName", 310, 150, 0x405070, true);
    Open(false, "2 keydown RETURN\n");
    PlayerNameList list;
    list.SetRect(40, 171, 443, 396);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_STREQ(list.SelectedName(), "K");
    EXPECT_STREQ(list.SelectedFolder(), "save\\%4B");
    {
        LoadGameBoard saves;
        ASSERT_TRUE(saves.Build(list.SelectedName(), list.SelectedFolder()));
        EXPECT_EQ(std::string(saves.SelectedSavePath()), "save\\%4B\\04.sav");
    }
    list.DeleteSelected();
    EXPECT_FALSE(fs::exists("save/%4B"));
    EXPECT_TRUE(fs::exists("save/K/00.sav"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_STREQ(list.SelectedFolder(), "save\\K");
}

// A delete at the end of a scrolled list pulls the view back: no empty line at the bottom
// while names above it are out of view.
TEST_F(ContinueBoardsTest, ADeleteAtTheEndPullsTheViewBack)
{
    WritePicture("rus\\QuestionDeleteName", 310, 150, 0x405070, true);
    Open(false, "2 keydown RETURN\n");
    PlayerNameList list;
    // Room for three lines of 5 pixels.
    for (const char* name : {"A1", "A2", "A3", "A4", "A5"})
        WriteSave(name, "00.sav", 0x808080);
    list.SetRect(40, 171, 443, 186);
    ASSERT_EQ(list.visibleLines, 3);
    for (int i = 0; i < 4; ++i)
        list.SelectNext();
    EXPECT_EQ(list.firstVisible, 2);
    list.DeleteSelected();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.selected, 3);
    EXPECT_EQ(list.firstVisible, 1);
}

TEST_F(ContinueBoardsTest, TheFameTableFillsItsLinesAndMarksTheLastGame)
{
    WritePicture("interface\\fame\\Beginner_up", 240, 58, 0x304060, true);
    {
        HighScoreTable table;
        table.Add(900, "Hare", 1);
        table.Add(900, "Hare", 0);
        table.Add(500, std::string(100, 'W').c_str(), 0);
        // A name of a megabyte (a table made by hand) shows at once, shortened like any other.
        table.Add(400, std::string(1 << 20, 'W').c_str(), 0);
        ASSERT_TRUE(table.Save());
        RegistryKey key = GameSettingsKey();
        key.WriteString("LastGamePlayerName", "Hare");
        key.WriteInt("LastGameScore", 900);
    }
    FameList list;
    list.SetRect(46, 140, 436, 375);
    ASSERT_EQ(list.table.records.count, 4);
    Image picture;
    ASSERT_TRUE(picture.CreateSurface(486, 530));
    picture.surface->Fill(nullptr, 0);
    list.Draw(&picture);
    // Both entries of the last game in one colour (light blue), the others in another (green),
    // each line 5 pixels; the empty lines go on to the bottom of the list.
    const auto at = [&](int x, int y) { return picture.surface->GetPixel(x, y); };
    const int lastLine = 140 + (375 - 5 - 140 - 1) / 5 * 5;
    EXPECT_EQ(at(46 + 13, 141), at(46 + 13, 146));
    EXPECT_NE(at(46 + 13, 141), at(46 + 13, 151));
    EXPECT_EQ(at(46 + 13, 151), at(435, lastLine + 1));
    EXPECT_NE(at(435, lastLine + 1), 0u);
    EXPECT_EQ(at(435, lastLine + 6), 0u);
    // The long names are shortened on the screen until they, at least one dot's room and the
    // score fit: the score still stands at the right edge of its line.
    for (const int line : {2, 3})
        EXPECT_NE(at(435, 140 + 5 * line + 1), 0u) << line;
    // The table keeps the whole names.
    EXPECT_EQ(std::strlen(list.table.records[3]->name), size_t{1} << 20);
}

TEST_F(ContinueBoardsTest, TheMarkOfALongNameSurvivesARedraw)
{
    const std::string longName(100, 'W');
    {
        HighScoreTable table;
        table.Add(900, "Hare", 1);
        table.Add(500, longName.c_str(), 0);
        ASSERT_TRUE(table.Save());
        RegistryKey key = GameSettingsKey();
        key.WriteString("LastGamePlayerName", longName.c_str());
        key.WriteInt("LastGameScore", 500);
    }
    FameList list;
    list.SetRect(46, 140, 436, 375);
    Image picture;
    ASSERT_TRUE(picture.CreateSurface(486, 530));
    for (int draw = 0; draw < 2; ++draw) {
        picture.surface->Fill(nullptr, 0);
        list.Draw(&picture);
        // The number of the marked line in another colour than the first line's.
        EXPECT_NE(picture.surface->GetPixel(46 + 13, 146), picture.surface->GetPixel(46 + 13, 141)) << draw;
    }
}

TEST_F(ContinueBoardsTest, AFameListTooNarrowForAnyNameShowsNoneAndKeepsIt)
{
    {
        HighScoreTable table;
        table.Add(12345678, "Hare", 1);
        ASSERT_TRUE(table.Save());
    }
    FameList list;
    list.SetRect(46, 140, 60, 375);
    Image picture;
    ASSERT_TRUE(picture.CreateSurface(486, 530));
    list.Draw(&picture);
    EXPECT_STREQ(list.table.records[0]->name, "Hare");
}

}  // namespace
