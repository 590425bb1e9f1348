// The free-play board: its page and selection as clicks, page buttons and arrow keys move them,
// and the board over a puzzle list of its own (where it opens, the strip's text, what OK keeps).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuFixture.h"
#include "base/RegistryKey.h"
#include "menu/PuzzleBoard.h"
#include "menu/ThumbSlot.h"
#include "platform/Keys.h"
#include "ui/Button.h"

namespace {

using platform::VkDown;
using platform::VkLeft;
using platform::VkRight;
using platform::VkUp;

// One row of the table below: the page and selection before, the list length, the key, and the
// page and selection expected after. The rows are filled by position, so the order of these fields
// matters. Indices count from 0 and a page holds nine entries, so page starts are multiples of
// nine.
struct PageCase {
    int pageStart, selected, count;
    // 0 equals none of the arrow keys' codes, so it can stand for a row without a key.
    int key;  // 0: no key, only the clamp
    int wantPage, wantSelected;
    const char* what;
};

TEST(PuzzlePageTest, KeysAndPageTurnsMoveThePageWithTheSelection)
{
    // For example, Down from 7 gives 7 + 3 = 10, which is past the first page's last index 8, so
    // the page starts at 9. Down from 17 of 20 would give 20, one past the last index 19, so
    // nothing moves.
    const PageCase cases[] = {
        // Clamping after a click or a page button.
        {9, 3, 20, 0, 9, 9, "turning forward selects the first entry of the new page"},
        {0, 12, 20, 0, 0, 8, "turning back selects the last entry of the earlier page"},
        {9, 9, 10, 0, 9, 9, "a second page of one entry"},
        {18, 9, 10, 0, 9, 9, "the next-page button with nothing beyond keeps the page"},
        {-9, 0, 10, 0, 0, 0, "the previous-page button on the first page keeps it"},
        {0, 0, 0, 0, 0, -1, "an empty list selects nothing"},
        // The arrow keys.
        {0, 8, 20, VkRight, 9, 9, "right on the last thumbnail of a full page turns the page"},
        {18, 19, 20, VkRight, 18, 19, "right on the last puzzle does nothing"},
        {9, 9, 20, VkLeft, 0, 8, "left on the first thumbnail of a later page turns back"},
        {0, 0, 20, VkLeft, 0, 0, "left on the very first puzzle does nothing"},
        {0, 7, 20, VkDown, 9, 10, "down from the bottom row moves three on and turns the page"},
        {9, 17, 20, VkDown, 9, 17, "down with fewer than three entries after it does nothing"},
        {9, 10, 20, VkUp, 0, 7, "up from the top row turns back"},
        {0, 1, 20, VkUp, 0, 1, "up from the first row of the first page does nothing"},
        {0, -1, 0, VkRight, 0, -1, "keys on an empty list"},
    };
    for (const PageCase& c : cases) {
        // Names the row in a failure message, as the expectations below are shared by all rows.
        SCOPED_TRACE(c.what);
        PuzzlePage page{c.pageStart, c.selected};
        page = c.key ? MovePuzzleSelection(page, c.key, c.count) : ClampPuzzlePage(page, c.count);
        EXPECT_EQ(page.pageStart, c.wantPage);
        EXPECT_EQ(page.selected, c.wantSelected);
    }
}

// Builds a board over a list the test chooses, then reads its state directly or runs it frame by
// frame until it answers.
class PuzzleBoardTest : public menutest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Must follow the base SetUp, which prepares the test's own folder that this relative path
        // is written to.
        WriteTree("message.dat", "DESC_ONE = \"First puzzle\"\n");
    }
    void TearDown() override
    {
        // The board goes before the base class takes down what it was built on; left to the
        // member's destructor, it would outlive TearDown.
        board.reset();
        MenuTest::TearDown();
    }

    // A master-level list of count puzzles p1, p2, ...; the first one has a description.
    void OpenWithPuzzles(int count, const char* defaultPuzzle = nullptr)
    {
        std::string list;
        for (int i = 1; i <= count; ++i)
            list += std::string("p").append(std::to_string(i)) + " { type_ring = 0" + (i == 1 ? " TEXT_DESC = 0" : "") + " }\n";
        WriteTree("rotate.dat", list);
        // Written before the board is built, so that it opens on this puzzle. With nullptr the
        // stored choice stays as it was, which lets a second board open on what the first one
        // kept.
        if (defaultPuzzle) {
            RegistryKey key = GameSettingsKey();
            key.WriteString("default_puzzle", defaultPuzzle);
        }
        board = std::make_unique<PuzzleBoard>();
        board->Build();
    }
    // Returns the board's first non-zero answer, 1 for OK or 2 for Cancel, or 0 if it is still
    // open after limit frames.
    int RunUntilResult(int limit)
    {
        for (int frame = 0; frame < limit; ++frame) {
            NextFrame();
            if (const int result = board->Frame())
                return result;
        }
        return 0;
    }
    static std::string StoredPuzzle()
    {
        RegistryKey key = GameSettingsKey();
        // Preset so that a value never stored can be told from one that was.
        char name[256] = "(none)";
        key.ReadString("default_puzzle", name, sizeof name);
        return name;
    }
    static std::string RunText(const RichTextLine& line, int run)
    {
        // The cast is unchecked: run must be the index of a text run.
        return static_cast<const TextRun*>(line.runs[run])->text;
    }

    std::unique_ptr<PuzzleBoard> board;
};

TEST_F(PuzzleBoardTest, OpensOnTheStoredPuzzlesPage)
{
    OpenWithPuzzles(20, "p14");
    // p14 has index 13, which lies on the page of 9 to 17, in slot 13 - 9 = 4.
    EXPECT_EQ(board->pageStart, 9);
    EXPECT_EQ(board->selected, 13);
    EXPECT_TRUE(board->thumbnails[4]->selected);
    EXPECT_TRUE(board->previousPageButton->blinkOn);
    EXPECT_TRUE(board->nextPageButton->blinkOn);
}

TEST_F(PuzzleBoardTest, TheNextPageBlinksOnlyWithMoreThanTwoPagesLeft)
{
    // 18 puzzles fill exactly two pages, so nothing follows the page of 9 to 17.
    OpenWithPuzzles(18, "p14");
    EXPECT_TRUE(board->previousPageButton->blinkOn);
    EXPECT_FALSE(board->nextPageButton->blinkOn);
}

TEST_F(PuzzleBoardTest, AnUnknownStoredPuzzleOpensOnTheFirst)
{
    OpenWithPuzzles(10, "gone");
    EXPECT_EQ(board->pageStart, 0);
    EXPECT_EQ(board->selected, 0);
    EXPECT_FALSE(board->previousPageButton->blinkOn);
    EXPECT_TRUE(board->nextPageButton->blinkOn);
}

TEST_F(PuzzleBoardTest, TheSecondPageOfTenShowsOneThumbnailAndWipedSlots)
{
    OpenWithPuzzles(10, "p10");
    EXPECT_FALSE(board->thumbnails[0]->IsEmpty());
    for (int i = 1; i < 9; ++i)
        EXPECT_TRUE(board->thumbnails[i]->IsEmpty()) << i;
    // A click on a wiped slot keeps the selection.
    MoveMouse(157 + 186 + 10, 600 + 164 + 10);
    // The pointer was placed for this origin, so it lies 196 right and 174 down inside the board.
    board->MoveTo(157, 600);
    NextFrame();
    LeftDown();
    board->UpdateSelection();
    EXPECT_EQ(board->selected, 9);
    LeftUp();
}

TEST_F(PuzzleBoardTest, TheStripShowsTheNumberAndTheDescriptionOrTheName)
{
    OpenWithPuzzles(12);
    EXPECT_EQ(RunText(*board->entries[0], 0), " 1.  ");
    EXPECT_EQ(RunText(*board->entries[0], 1), "First puzzle");
    EXPECT_EQ(RunText(*board->entries[11], 0), " 12.  ");
    EXPECT_EQ(RunText(*board->entries[11], 1), "p12");
}

TEST_F(PuzzleBoardTest, OkKeepsTheChoiceAndCancelLeavesIt)
{
    OpenWithPuzzles(5, "p2");
    board->OnKeyDown(VkRight);
    board->okButton->pressed = true;
    EXPECT_EQ(RunUntilResult(200), 1);
    EXPECT_STREQ(board->SelectedName(), "p3");
    EXPECT_EQ(StoredPuzzle(), "p3");

    // Without this the second board would be built while the first still exists, since assigning
    // to the pointer destroys the old one last.
    board.reset();
    OpenWithPuzzles(5);
    // The board opened on the stored p3, so this selects p4; Cancel must leave p3 stored.
    board->OnKeyDown(VkRight);
    board->cancelButton->pressed = true;
    EXPECT_EQ(RunUntilResult(200), 2);
    EXPECT_EQ(StoredPuzzle(), "p3");
}

TEST_F(PuzzleBoardTest, TheSlideOutTakesNoArrowsAndNoClicks)
{
    // Twelve puzzles give the later input somewhere to go: Right would reach p2 and the click p5,
    // so an accepted one would show in the name.
    OpenWithPuzzles(12, "p1");
    board->MoveTo(157, 57);
    // Enter, and Right in the same frame before the board's frame sees the press.
    board->OnKeyDown(platform::VkReturn);
    board->OnKeyDown(VkRight);
    int result = 0;
    for (int frame = 0; frame < 200 && result == 0; ++frame) {
        NextFrame();
        // A click on the fifth thumbnail wherever the board is now.
        MoveMouse(board->x + kThumbSlotX[4] + 20, board->y + kThumbSlotY[4] + 20);
        LeftDown();
        // Runs a single frame, so each pass can give the board a fresh click and fresh keys while
        // it closes.
        result = RunUntilResult(1);
        LeftUp();
        for (const int key : {VkRight, VkDown, VkRight})
            board->OnKeyDown(key);
    }
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(board->SelectedName(), "p1");
    EXPECT_EQ(StoredPuzzle(), "p1");
}

TEST_F(PuzzleBoardTest, OkOnAnEmptyListIsACancel)
{
    OpenWithPuzzles(0);
    // With nothing selected there is no name to store, so OK answers 2 and the setting stays
    // unwritten.
    EXPECT_EQ(board->SelectedName(), nullptr);
    board->okButton->pressed = true;
    EXPECT_EQ(RunUntilResult(200), 2);
    EXPECT_EQ(StoredPuzzle(), "(none)");
}

}  // namespace
