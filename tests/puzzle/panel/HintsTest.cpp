// Hints on a running demo puzzle: the "last of a sort" marking counting the first ball in the
// wheel, a hint lighting its sectors only once its warning has entered the panel, the empty
// second ring on a one-ring wheel, and a manager that goes before its panel.

#include "../PuzzleScreenFixture.h"
#include "draw/BitmapFont.h"
#include "puzzle/panel/Hints.h"
#include "puzzle/panel/MessagePanel.h"
#include "puzzle/rules/HintMarkers.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"

namespace {

class HintsTest : public puzzlefix::PuzzleScreenTest {
protected:
    // Every ring-0 cell 2, sector 3's -1.
    void SetRimValues(PuzzleScreen* screen)
    {
        PuzzleKind* kind = screen->Kind();
        for (int s = 0; s < kind->SectorCount(); ++s) {
            *kind->Cell(s, 0) = s == 3 ? static_cast<BallValue>(-1) : 2;
            kind->SectorOf(s)->LoadCell(0);
        }
    }
    static std::vector<int> Marked(HintMarker marker)
    {
        std::vector<uint8_t> flags(CurrentWheel->sectorCount, 0);
        marker(*CurrentWheel, flags.data());
        std::vector<int> marked;
        for (size_t s = 0; s < flags.size(); ++s)
            if (flags[s])
                marked.push_back(static_cast<int>(s));
        return marked;
    }
};

const char* const kPuzzle = "type_ring = 0\n task { type_task = 10  reverse_count = 12 }";

TEST_F(HintsTest, TheLastOfASortIsMarkedUnlessItIsTheBallsOwn)
{
    PuzzleScreen* screen = Load(kPuzzle);
    SetRimValues(screen);
    EXPECT_EQ(Marked(MarkLastNegative), std::vector<int>{3});
    EXPECT_EQ(Marked(MarkLastOdd), std::vector<int>{3});
    EXPECT_TRUE(Marked(MarkLastPositive).empty());  // nine of them
    // The ball in the wheel carries a negative value too: the last one is not on the wheel.
    screen->BallAt(0)->value = static_cast<BallValue>(-4);
    EXPECT_TRUE(Marked(MarkLastNegative).empty());
    EXPECT_TRUE(Marked(MarkEmptySecondRing).empty());  // three full rings
    // With no ball in the wheel there is no ball's value to count: the sole negative sector is
    // the last one.
    screen->BallAt(0)->x = 200.0;
    ASSERT_EQ(screen->FirstBallInWheel(), kNoBallValue);
    EXPECT_EQ(Marked(MarkLastNegative), std::vector<int>{3});
}

TEST_F(HintsTest, OnAOneRingWheelNoSecondRingIsEmpty)
{
    Load("type_ring = 0\n num_ring = 1\n task { type_task = 10  reverse_count = 12 }");
    EXPECT_TRUE(Marked(MarkEmptySecondRing).empty());
}

TEST_F(HintsTest, AWarningsSectorLightsOnlyOnceItHasEnteredThePanel)
{
    ReloadTexts();
    ASSERT_TRUE(LoadFonts());
    PuzzleScreen* screen = Load(kPuzzle);
    SetRimValues(screen);
    // The intro ends, so that the warning's pause can start.
    OnMouseMessage(platform::MsgLButtonDown, 0, 0);
    NextFrame(screen);
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);
    ClearMouseEdges();
    HintManager* hints = screen->Hints();
    ASSERT_EQ(hints, CurrentHints);
    const uint32_t id = screen->AddPanelMessage(FindMessage("SYSTEM_LAST_MINUS"), kPanelWarning, 5);
    ASSERT_NE(id, 0u);
    screen->AddHint(id, MarkLastNegative);
    NextFrame(screen);
    EXPECT_EQ(hints->SectorFlags()[3], 0);  // still waiting: the panel slides in first
    for (int i = 0; i < 40 && hints->SectorFlags()[3] == 0; ++i)
        NextFrame(screen);
    EXPECT_EQ(hints->SectorFlags()[3], 1);
    EXPECT_EQ(hints->SectorFlags()[0], 0);
    // A warning entering pauses the wheel for 6 s.
    EXPECT_GT(screen->PauseEnd(), GameTime());
}

TEST_F(HintsTest, AManagerThatGoesFirstLeavesThePanelWithoutItsCallbacks)
{
    Load(kPuzzle);
    ASSERT_TRUE(LoadFonts());
    MessagePanel panel;
    panel.SetRect(0, 0, 100, 20, false);
    auto* hints = new HintManager(&panel, nullptr);
    hints->AddHint(1, nullptr);
    delete hints;
    TextItems items;
    items.items.Add(new TextItem("x", TextStyle()));
    panel.AddMessage(items, kPanelWarning, kPanelNoTag);
    panel.Draw(&BackImage);  // admits the message: no call into the deleted manager
    EXPECT_EQ(panel.Entries().count, 1);
}

}  // namespace
