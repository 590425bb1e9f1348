/*
 * Checks the rules a puzzle follows from start to end, using the number kind: move budgets,
 * winning and losing, reading of task values, fatal puzzle data, and bonus balls. A typical test
 * starts the kind from puzzle text, sets the rim cells, kicks with a ball value and then reads the
 * kind's state and what the hooks recorded. The cells are set after the start because they belong
 * to the started kind. Several tests destroy the kind before starting another or reading the game
 * result.
 */
#include "RulesFixture.h"

#include "base/FatalCheck.h"

namespace rules {
namespace {

// A kick that never completes the task: the wheel has no 99.
void KickMiss(PuzzleKind* kind, int sector = 0)
{
    // A fresh local for each call, so whatever OnKick writes into the ball does not carry over to
    // the next miss.
    BallValue ball = 0;
    kind->OnKick(&ball, sector);
}

TEST_F(RulesTest, WithoutAnyReverseCountMovesAreUnlimited)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 }");
    EXPECT_EQ(kind->PuzzleBudget(), kUnlimitedBudget);
    EXPECT_EQ(kind->TaskBudget(), kUnlimitedBudget);
    EXPECT_FALSE(hooks.countervisible);
    // Moves are still counted when no budget limits them; the index runs through all five sectors.
    for (int i = 0; i < 50; ++i)
        KickMiss(kind.get(), i % 5);
    EXPECT_FALSE(kind->IsEnded());
    EXPECT_EQ(kind->Moves(), 50);
}

TEST_F(RulesTest, PuzzleBudgetCountsDownWarnsAtThreeAndTimesOutAfterTheLastKick)
{
    // The budget is held as the count plus one, so 5 is stored as 6 and the moves left are the
    // budget minus one. The kicks take them through 4, 3, 2, 1 and 0: the warning comes at 3, the
    // loss at 0.
    StartNumbers("reverse_count = 5 ConservationComponent = 0  task { type_task = 99 }");
    EXPECT_TRUE(hooks.countervisible);
    EXPECT_EQ(hooks.movesLeft, 5);
    EXPECT_TRUE(hooks.movesImmediate);
    KickMiss(kind.get());
    EXPECT_EQ(hooks.movesLeft, 4);
    EXPECT_FALSE(hooks.movesImmediate);
    EXPECT_FALSE(hooks.HasPanelText("SYSTEM_REST_KICK"));
    KickMiss(kind.get());
    EXPECT_EQ(hooks.movesLeft, 3);
    EXPECT_TRUE(hooks.HasPanelText("SYSTEM_REST_KICK"));
    KickMiss(kind.get());
    KickMiss(kind.get());
    EXPECT_FALSE(kind->IsEnded());
    KickMiss(kind.get());
    EXPECT_EQ(hooks.movesLeft, 0);
    EXPECT_TRUE(kind->IsEnded());
    EXPECT_TRUE(kind->IsLost());
    EXPECT_EQ(hooks.statuses.back(), "SYSTEM_TIMEOUT");
    // After the end a kick changes nothing.
    SetCells({1});
    BallValue ball = N(2);
    EXPECT_FALSE(kind->OnKick(&ball, 0));
    EXPECT_EQ(CellAt(0), 1);
    EXPECT_EQ(ball, N(2));
    EXPECT_EQ(kind->Moves(), 5);
}

TEST_F(RulesTest, RisingAboveThreeTakesTheWarningBack)
{
    // Task budgets carry over: 4 left after the first task plus 5 granted by the second.
    StartNumbers("ConservationComponent = 0  task { type_task = 1 reverse_count = 4 } task { type_task = 99 reverse_count = 5 }");
    SetCells({0, 2, 2, 2, 2});
    // The miss goes to sector 1 so that sector 0 keeps its 0, which the next ball of 1 turns into
    // the wanted 1.
    KickMiss(kind.get(), 1);
    EXPECT_EQ(hooks.movesLeft, 3);
    EXPECT_TRUE(hooks.HasPanelText("SYSTEM_REST_KICK"));
    BallValue ball = N(1);
    EXPECT_TRUE(kind->OnKick(&ball, 0));
    // 3 - 1 + 5 + 1 = 8, seven moves left.
    EXPECT_EQ(kind->TaskBudget(), 8);
    EXPECT_EQ(hooks.movesLeft, 7);
    EXPECT_FALSE(hooks.HasPanelText("SYSTEM_REST_KICK"));
}

TEST_F(RulesTest, TheLastTaskCompletedOnTheLastMoveWins)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 3 reverse_count = 2 }");
    SetCells({0, 0, 0, 0, 1});
    KickMiss(kind.get(), 1);
    // One miss has used the first of two moves. This kick makes 1 + 2 = 3 and also uses up the
    // budget; the completed task must count before the timeout, or the puzzle would be lost.
    BallValue ball = N(2);
    EXPECT_TRUE(kind->OnKick(&ball, 4));
    EXPECT_TRUE(kind->IsEnded());
    EXPECT_FALSE(kind->IsLost());
    EXPECT_EQ(kind->GoalCount(), 1);
}

TEST_F(RulesTest, APuzzleBudgetOfOneNeverTimesOut)
{
    // A count of 0 is stored as a budget of 1, the value at which a counted-down puzzle ends.
    // Starting there must not end it, even after ten misses.
    StartNumbers("reverse_count = 0 ConservationComponent = 0  task { type_task = 99 }");
    for (int i = 0; i < 10; ++i)
        KickMiss(kind.get());
    EXPECT_FALSE(kind->IsEnded());
}

TEST_F(RulesTest, TheLargestReverseCountsHoldTheBudgetsAtTheLargestInt)
{
    // The puzzle's own count plus one.
    StartNumbers("reverse_count = 2147483647 ConservationComponent = 0  task { type_task = 99 }");
    // Adding one to 2147483647 would overflow an int, so the budget stays at the maximum; the
    // first kick then counts down from there.
    EXPECT_EQ(kind->PuzzleBudget(), INT32_MAX);
    EXPECT_TRUE(hooks.countervisible);
    KickMiss(kind.get());
    EXPECT_EQ(kind->PuzzleBudget(), INT32_MAX - 1);
    EXPECT_FALSE(kind->IsEnded());
    kind.reset();

    // A task's count plus one, then again on top of the moves it left when it is taken again.
    StartNumbers("ConservationComponent = 0  task { type_task = 3 interminable = 1 reverse_count = 2147483647 }");
    EXPECT_EQ(kind->TaskBudget(), INT32_MAX);
    SetCells({2, 0, 0, 0, 0});
    BallValue ball = N(1);
    // 2 + 1 = 3 completes the task, which is taken again at once. The moves left plus the new
    // count plus one would overflow, so the sum is held at the maximum too.
    EXPECT_TRUE(kind->OnKick(&ball, 0));
    EXPECT_EQ(kind->TaskBudget(), INT32_MAX);
    EXPECT_TRUE(hooks.countervisible);
    EXPECT_FALSE(kind->IsEnded());
}

TEST_F(RulesTest, APuzzleWithoutTasksIsWonAtTheStart)
{
    StartNumbers("num_ring = 3");
    EXPECT_TRUE(kind->IsEnded());
    EXPECT_FALSE(kind->IsLost());
    kind.reset();
    // The result is read after the kind is gone, so it must outlive it: 1 for a win, 0 for a loss.
    EXPECT_EQ(GetGameResult(), 1);
}

TEST_F(RulesTest, LosingTheLastBallWithoutReserveLosesThePuzzle)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 }");
    SetCells({6, 6});
    // With another ball still in transit, losing this one leaves the puzzle open; with none, the
    // next loss ends it.
    hooks.inTransit = 1;
    BallValue ball = N(1);
    kind->OnKick(&ball, 0);
    EXPECT_EQ(hooks.destroyed, 1);
    EXPECT_FALSE(kind->IsEnded());
    hooks.inTransit = 0;
    ball = N(1);
    kind->OnKick(&ball, 1);
    EXPECT_EQ(hooks.destroyed, 2);
    EXPECT_TRUE(kind->IsLost());
    EXPECT_EQ(hooks.statuses.back(), "SYSTEM_LOST_ALL_BALL");
    kind.reset();
    EXPECT_EQ(GetGameResult(), 0);
}

TEST_F(RulesTest, EndWithResultEndsOnlyOnce)
{
    StartNumbers("task { type_task = 99 }");
    kind->EndWithResult(false);
    kind->EndWithResult(true);
    EXPECT_TRUE(kind->IsLost());
    EXPECT_EQ(kind->CurrentTask(), nullptr);
    EXPECT_EQ(kind->PendingTasks(), 0);
}

TEST_F(RulesTest, BallValueFromParamPacksFieldsAndClass)
{
    StartNumbers("task { type_task = 99 }");
    const ParamBlock* tree = Tree("a { eigenvalue = 2 k = 1 k = 0 k = 7 }  b { k = 3 k = 5 }  c = 42  d { k = 1 x = 9 }");
    // The k entries fill 4-bit fields from the low end, zeros included: 1, 0, 7 give 0x701. The
    // eigenvalue goes into the top digit, which is F without one. A plain integer is taken as it
    // stands, and other entries such as x are ignored.
    EXPECT_EQ(kind->BallValueFromParam(tree->Entry(0)), 0x20000701u);
    EXPECT_EQ(kind->BallValueFromParam(tree->Entry(1)), 0xF0000053u);
    EXPECT_EQ(kind->BallValueFromParam(tree->Entry(2)), 42u);
    EXPECT_EQ(kind->BallValueFromParam(tree->Entry(3)), 0xF0000001u);
    const auto exits = testing::ExitedWithCode(kFatalExitCode);
    EXPECT_EXIT(kind->BallValueFromParam(Tree("e = \"x\"")->Entry(0)), exits, "OneParam::MustParamBlock");
    EXPECT_EXIT(kind->BallValueFromParam(Tree("f { k = 1.5 }")->Entry(0)), exits, "OneParam::MustInt");
}

TEST_F(RulesTest, BrokenTasksAreFatal)
{
    struct Case {
        const char* entries;
        const char* message;
    };
    const Case cases[] = {
        // A task entry that is no block.
        {"task = 3", "OneParam::MustParamBlock"},
        // Differing values in one task: the number kind reads the first task's value while it
        // deals the targets.
        {"task { type_task = 1 type_task = 2 }", "Задания должны быть одинаковыми"},
    };
    // The layout exists, so a missing wheel cannot be what stops the start.
    WriteLayout("wheel", 5, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const ParamBlock* puzzle = Puzzle(c.entries);
        // The kind is built inside the statement, which runs in a child process; the test itself
        // survives each fatal exit and goes on to the next case.
        EXPECT_EXIT(
            {
                BareNumberKind broken(puzzle, false);
                broken.Start(3, "wheel");
            },
            testing::ExitedWithCode(kFatalExitCode), c.message);
    }
}

TEST_F(RulesTest, NoneTaskEntriesCountAsTaskValues)
{
    StartNumbers("ConservationComponent = 0  task { none_task = 99 none_task = 99 }");
    EXPECT_EQ(kind->CountTaskValues(), 2);
}

TEST_F(RulesTest, LayoutThatCannotBeReadFailsTheStart)
{
    kind = std::make_unique<BareNumberKind>(Puzzle("task { type_task = 1 }"), false);
    // An unreadable layout is reported by the return value, not by a fatal exit.
    EXPECT_FALSE(kind->Start(3, "missing"));
}

TEST_F(RulesTest, VisibleRingsLimitTheDealtRings)
{
    WriteLayout("wheel", 5, 6);
    kind = std::make_unique<BareNumberKind>(Puzzle("visible_num_ring = 2 task { type_task = 99 }"), false);
    ASSERT_TRUE(kind->Start(5, "wheel"));
    // 2 visible rings load 3 radii: two rings in play, and 3 < 5 dealt rings.
    EXPECT_EQ(CurrentWheel->ringCount, 2);
    EXPECT_EQ(kind->ActiveRings(), 3);
    // 5 sectors times the 3 active rings, not the wheel's 2 rings in play.
    EXPECT_EQ(kind->TotalCells(), 15);
}

TEST_F(RulesTest, ASubGoalOnTheSecondKickAfterTheLastOneGivesABonusBall)
{
    // Three values: each reached value is a sub-goal; the task stays open.
    StartNumbers("ConservationComponent = 0  task { type_task = 5 type_task = 5 type_task = 5 TEXTSUB = 15 }", 6);
    // With every cell at 0, a ball of 5 reaches a wanted value in one kick, while the ball of 1
    // leaves sector 3 at 1 and unlit.
    SetCells({0, 0, 0, 0, 0, 0});
    BallValue ball = N(5);
    kind->OnKick(&ball, 0);  // first sub-goal: never a bonus
    EXPECT_EQ(hooks.bonus, 0);
    EXPECT_TRUE(hooks.HasPanelText("sub"));
    ball = N(1);
    kind->OnKick(&ball, 3);  // nothing reached
    ball = N(5);
    kind->OnKick(&ball, 1);  // second kick after the sub-goal
    EXPECT_EQ(hooks.bonus, 1);
    EXPECT_TRUE(kind->SectorOf(0)->IsHighlighted());
    EXPECT_TRUE(kind->SectorOf(1)->IsHighlighted());
    EXPECT_FALSE(kind->SectorOf(3)->IsHighlighted());
    EXPECT_EQ(kind->CountHighlightedSectors(), 2);
}

}  // namespace
}  // namespace rules
