/*
 * Drives the rules in PuzzleKind through a number kind that loads no pictures. StartNumbers
 * compiles a puzzle text and starts the kind, SetCells puts known values in a ring, and OnKick
 * adds the ball to a sector and tests the current task, so a cell of 3 hit by a 1 meets type_task
 * = 4. Results are read from the kind's counters, the sectors, the score and the calls recorded in
 * hooks. Removals take game time, so several tests call Settle to let the sectors come to rest
 * before the next kick.
 */
#include "RulesFixture.h"

namespace rules {
namespace {

int MarkedSectors(const PuzzleKind& kind)
{
    int n = 0;
    for (int s = 0; s < kind.SectorCount(); ++s)
        n += kind.SectorOf(s)->IsTargetMarked() ? 1 : 0;
    return n;
}

TEST_F(RulesTest, UnchangedMinusOneMarksOneTargetPerValueAndOnlyMarkedSectorsCount)
{
    // Three type_task entries ask for three sectors at once. The second task keeps the puzzle open
    // once the first is met.
    StartNumbers("ConservationComponent = 0  task { type_task = 4 type_task = 4 type_task = 4 unchanged = -1 } task { type_task = 99 }",
                 8);
    ASSERT_EQ(MarkedSectors(*kind), 3);
    EXPECT_EQ(kind->SectorOf(0)->CellState(0) == kCellTarget, kind->SectorOf(0)->IsTargetMarked());
    // Fours everywhere: only the three marked sectors count, and they satisfy the task.
    std::vector<int32_t> fours(8, 4);
    SetCells(fours);
    std::vector<int> marked;
    for (int s = 0; s < 8; ++s) {
        if (kind->SectorOf(s)->IsTargetMarked())
            marked.push_back(s);
    }
    // Eight sectors of three cells make 24. A ball of 0 leaves the fours unchanged, and one cell
    // gone from each marked sector gives 21 in total and 2 in each of those sectors.
    const int before = kind->TotalCells();
    BallValue ball = 0;
    EXPECT_TRUE(kind->OnKick(&ball, 0));
    EXPECT_EQ(kind->TotalCells(), before - 3);
    for (int s : marked)
        EXPECT_EQ(kind->CellCount(s), 2);
}

TEST_F(RulesTest, UnchangedZeroMarksNothingAndEverySectorIsEligible)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 4 } task { type_task = 99 }", 6);
    EXPECT_EQ(MarkedSectors(*kind), 0);
    SetCells({0, 0, 0, 0, 0, 3});
    // Sector 5 holds 3, and 3 + 1 is the 4 the task wants. It carries no mark, yet it counts.
    BallValue ball = N(1);
    EXPECT_TRUE(kind->OnKick(&ball, 5));
}

TEST_F(RulesTest, TheLastTaskOnTwoSectorsMarksTheSectorThatSortedSecond)
{
    // Equal cell counts sort in sector order; the shuffle of two always exchanges them.
    StartNumbers("ConservationComponent = 0  task { type_task = 99 unchanged = 1 }", 2);
    EXPECT_FALSE(kind->SectorOf(0)->IsTargetMarked());
    EXPECT_TRUE(kind->SectorOf(1)->IsTargetMarked());
    // With more tasks pending the fullest sector is marked, whatever its place.
    kind.reset();
    // The old kind is reset first because the assignment in StartNumbers would otherwise construct
    // the new kind while the old one still existed.
    StartNumbers("ConservationComponent = 0  task { type_task = 99 } task { type_task = 99 }", 2);
    // Leaves two cells in sector 0 against three in sector 1, so the cell counts decide and not
    // the sector order.
    kind->RemoveFirstCell(0);
    EXPECT_TRUE(kind->ChooseTargets(1));
    EXPECT_FALSE(kind->SectorOf(0)->IsTargetMarked());
    EXPECT_TRUE(kind->SectorOf(1)->IsTargetMarked());
}

TEST_F(RulesTest, TooFewFilledSectorsForTheTargetsLoseThePuzzle)
{
    // The second task wants two marked sectors. With sectors 0 and 1 emptied, sector 2 is the one
    // place left for them, so the loss comes as soon as that task is taken up.
    StartNumbers("ConservationComponent = 0  task { type_task = 5 } task { type_task = 99 type_task = 99 unchanged = -1 }", 3);
    for (int s = 0; s < 2; ++s) {
        while (kind->CellCount(s) > 0)
            kind->RemoveFirstCell(s);
    }
    Settle();
    SetCells({0, 0, 4});
    // 4 + 1 meets the first task. Sector 2 still has cells afterwards, so it is the shortage of
    // filled sectors that loses.
    BallValue ball = N(1);
    kind->OnKick(&ball, 2);
    EXPECT_TRUE(kind->IsLost());
    EXPECT_EQ(hooks.statuses.back(), "SYSTEM_IS_DELETE_ALL");
}

TEST_F(RulesTest, AnInterminableTaskIsTakenAgainWithMoreMoves)
{
    // TEXTBEGIN = 14 is the position, counted from 0, of TEXT_BEGIN in the fixture's message tree.
    // Inserting a message before it there would make this test show another text.
    StartNumbers("ConservationComponent = 0  task { type_task = 3 interminable = 1 reverse_count = 4 TEXTBEGIN = 14 }");
    // The budget starts one above reverse_count: 4 + 1 = 5.
    EXPECT_EQ(kind->TaskBudget(), 5);
    SetCells({2, 0, 0, 0, 0});
    BallValue ball = N(1);
    EXPECT_TRUE(kind->OnKick(&ball, 0));
    EXPECT_FALSE(kind->IsEnded());
    EXPECT_EQ(kind->PendingTasks(), 1);
    EXPECT_NE(kind->CurrentTask(), nullptr);
    // 4 after the kick, then 4 - 1 + 4 + 1.
    EXPECT_EQ(kind->TaskBudget(), 8);
    // Taking the same task again releases no task ball, but its opening text is shown a second
    // time.
    EXPECT_EQ(hooks.taskBalls, 0);
    EXPECT_EQ(std::count(hooks.statuses.begin(), hooks.statuses.end(), "begin"), 2);
}

TEST_F(RulesTest, ABackgroundBlockWithMaxDeleteCellWinsOnceEnoughCellsAreGone)
{
    StartNumbers("ConservationComponent = 0  taskfone { max_delete_cell = 2 }  task { type_task = 99 }");
    kind->RemoveFirstCell(0);
    kind->RemoveFirstCell(1);
    // Two cells are gone, which is the limit, yet the removals alone do not end the puzzle. The
    // check is made on the next kick, even one that meets no task.
    EXPECT_FALSE(kind->IsEnded());
    BallValue ball = 0;
    kind->OnKick(&ball, 3);
    EXPECT_TRUE(kind->IsEnded());
    EXPECT_FALSE(kind->IsLost());
    EXPECT_EQ(GetScore(), 1);
}

TEST_F(RulesTest, AForegroundBlockWithMinEndCellIsSatisfiedWhenTheWheelEmpties)
{
    // Five sectors of three rings start with 15 cells, above the limit of 14, so the first kick
    // changes nothing. Two removals leave 13, and the kick after them wins with the type 99 task
    // still unmet.
    StartNumbers("ConservationComponent = 0  task { type_task = 99 min_end_cell = 14 }");
    BallValue ball = 0;
    kind->OnKick(&ball, 1);
    EXPECT_FALSE(kind->IsEnded());
    kind->RemoveFirstCell(0);
    kind->RemoveFirstCell(0);
    Settle();
    kind->OnKick(&ball, 1);
    EXPECT_TRUE(kind->IsEnded());
    EXPECT_FALSE(kind->IsLost());
}

TEST_F(RulesTest, RemovingANeededSectorsLastCellBreaksTheRule)
{
    // ConservationComponent is not switched off here, so the kind's rule check is active. Two more
    // tasks are waiting when sector 2 gives up its last cell to the sum 4 + 1 = 5.
    StartNumbers("task { type_task = 5 } task { type_task = 99 } task { type_task = 98 }");
    while (kind->CellCount(2) > 1)
        kind->RemoveFirstCell(2);
    Settle();
    SetCells({0, 0, 4, 0, 0});
    BallValue ball = N(1);
    kind->OnKick(&ball, 2);
    EXPECT_EQ(hooks.statuses.front(), "SYSTEM_DELETE_NECESSARY_SECTOR");
    EXPECT_TRUE(kind->RuleMessageShown());
    // The message comes at once, while the loss is looked for after half a second of game time and
    // further Update calls from Settle.
    Advance(0.5);
    Settle();
    EXPECT_TRUE(kind->IsLost());
}

TEST_F(RulesTest, TheBaseRuleCheckSimulatesTheTasksStillToCome)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 type_task = 99 } task { type_task = 98 }", 3);
    // The qualified call runs the base class check itself, whatever NumberKind does in its own
    // version.
    EXPECT_EQ(kind->PuzzleKind::CheckRules(0), nullptr);
    while (kind->CellCount(0) > 1)
        kind->RemoveFirstCell(0);
    // The first task takes sectors 1 and 2 once each; sector 0 still has its one cell.
    EXPECT_EQ(kind->PuzzleKind::CheckRules(0), nullptr);
    while (kind->CellCount(1) > 1)
        kind->RemoveFirstCell(1);
    // Sector 2 gives one, then the fuller of 0 and 1, which empties.
    EXPECT_STREQ(kind->PuzzleKind::CheckRules(0), "SYSTEM_IS_DELETE_NEXT");
    // Leaves one cell in sector 0 and none elsewhere. The first task needs two sectors at the same
    // time, so it already fails now and not at a later task.
    while (kind->CellCount(1) > 0)
        kind->RemoveFirstCell(1);
    while (kind->CellCount(2) > 0)
        kind->RemoveFirstCell(2);
    EXPECT_STREQ(kind->PuzzleKind::CheckRules(0), "SYSTEM_IS_DELETE_ALL");
}

TEST_F(RulesTest, DealingTheTargetsRedealsEverySectorThatAlreadySatisfiesTheFirstTask)
{
    StartNumbers("min_number = 0 max_number = 2 task { type_task = 1 } task { type_task = 2 }", 5);
    SetCells({1, 1, 0, 1, 2});
    uint8_t hits[5];
    // Sectors 0, 1 and 3 hold the wanted 1, so the task would be met before any kick. hits has one
    // byte for each of the five sectors.
    ASSERT_TRUE(kind->TestTask(kind->PendingTask(0), 0, 0, false, hits));
    kind->PuzzleKind::FillTargets();
    EXPECT_FALSE(kind->TestTask(kind->PendingTask(0), 0, 0, false, hits));
    EXPECT_EQ(CellAt(2), 0);
    EXPECT_EQ(CellAt(4), 2);
    // A redealt value must reach the drawn cell as well as the kind's own, or the wheel would show
    // the old number.
    EXPECT_EQ(kind->SectorOf(0)->CellValue(0), *kind->Cell(0, 0));
}

TEST_F(RulesTest, TwoRemovalsInOneSectorRunOneAfterTheOther)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 }");
    // Lets the start of the puzzle finish first, so that the time measured below belongs to the
    // two removals.
    Settle();
    const double start = GameTime();
    kind->RemoveFirstCell(0);
    kind->RemoveFirstCell(0);
    // The second removal waits: its break is not announced until the first has run, which is why
    // one entry stands here and two at the end.
    EXPECT_EQ(hooks.breaks, std::vector<int>{0});
    CurrentWheel->Frame();
    EXPECT_TRUE(CurrentWheel->busy);
    while (kind->AnySectorBusy()) {
        FakeMilliseconds += 50;
        UpdateClock();
        CurrentWheel->Frame();
    }
    // Two removals of about 0.7 seconds each. The tolerance allows for two frames of 50 ms.
    EXPECT_NEAR(GameTime() - start, 1.4, 0.11);
    EXPECT_EQ(hooks.breaks, (std::vector<int>{0, 0}));
    // The drawn cells followed the kind's: one cell left at ring 0.
    EXPECT_EQ(kind->SectorOf(0)->CellValue(0), *kind->Cell(0, 0));
    EXPECT_EQ(kind->SectorOf(0)->CellState(1), kCellEmpty);
}

TEST_F(RulesTest, ClearingTheWonWheelRemovesEveryCellAtTheSlowerPace)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 }");
    kind->RemoveFirstCell(3);
    kind->ClearAllCells();
    EXPECT_EQ(kind->TotalCells(), 0);
    EXPECT_EQ(LeadSector, 0);
    EXPECT_EQ(SectorRemovalSpeed, 1.0);
    // Of the 15 cells one was removed singly. The 14 taken by ClearAllCells do not add to this
    // count.
    EXPECT_EQ(kind->RemovedCells(), 1);
}

TEST_F(RulesTest, EveryPendingTaskGetsATubePictureOfTheRimCell)
{
    StartNumbers("task { type_task = 1 } task { type_task = 2 unchanged = 1 } task { type_task = 3 }");
    // One picture for each pending task, with or without marked targets.
    ASSERT_EQ(kind->TaskPictures().count, 3);
    Rect box;
    CurrentWheel->CellRegion(0, 0)->BoundingBox(&box);
    for (const Image* picture : kind->TaskPictures()) {
        EXPECT_EQ(picture->width, box.right - box.left);
        EXPECT_EQ(picture->height, box.bottom - box.top);
        ASSERT_NE(picture->surface, nullptr);
        EXPECT_TRUE(picture->surface->HasColorKey());
    }
    // Sector 0 shows its own cell again.
    EXPECT_EQ(kind->SectorOf(0)->CellValue(0), *kind->Cell(0, 0));
}

}  // namespace
}  // namespace rules
