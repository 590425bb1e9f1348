#include "puzzle/rules/RulesFixture.h"

#include "base/FatalCheck.h"

namespace rules {
namespace {

struct KickCase {
    int32_t min, max;
    bool dice, equalDestroys;
    int32_t cell, ball;
    int32_t cellAfter, ballAfter;
    bool destroyed;
};

class NumberKicks : public RulesTest, public testing::WithParamInterface<KickCase> {};

TEST_P(NumberKicks, KickAddsTheBallToTheRimCell)
{
    const KickCase& c = GetParam();
    // The task asks for a number no cell holds, so the kick only applies the rule.
    StartNumbers("min_number = " + std::to_string(c.min) + " max_number = " + std::to_string(c.max) +
                     " ConservationComponent = 0  task { type_task = 99 }",
                 5, c.dice);
    static_cast<NumberKind*>(kind.get())->SetEqualDestroys(c.equalDestroys);
    SetCells({c.cell});
    BallValue ball = N(c.ball);
    EXPECT_FALSE(kind->OnKick(&ball, 0));
    EXPECT_EQ(CellAt(0), c.cellAfter);
    EXPECT_EQ(static_cast<int32_t>(ball), c.ballAfter);
    EXPECT_EQ(hooks.destroyed, c.destroyed ? 1 : 0);
    EXPECT_EQ(kind->Moves(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberKicks,
                         testing::Values(
                             // numbers -6..6: a sum in range goes to cell and ball
                             KickCase{-6, 6, false, false, 2, 3, 5, 5, false},
                             KickCase{-6, 6, false, false, 3, -3, 0, 0, false},
                             // out of range: wrapped, clamped, the ball is lost and carries the cell
                             KickCase{-6, 6, false, false, 5, 3, 1, 1, true},
                             KickCase{-6, 6, false, false, -4, -4, -1, -1, true},
                             KickCase{-6, 6, false, false, 6, 1, 0, 0, true},
                             KickCase{-6, 6, false, false, -6, -1, 0, 0, true},
                             // dice 1..6 wrap round the die
                             KickCase{1, 6, true, false, 4, 5, 3, 3, false},
                             KickCase{1, 6, true, false, 1, 5, 6, 6, false},
                             // equal destroys: on the die only a 6 destroys
                             KickCase{1, 6, true, true, 6, 6, 6, 6, true},
                             KickCase{1, 6, true, true, 3, 3, 6, 6, false},
                             KickCase{-6, 6, false, true, 2, 2, 2, 2, true}));

TEST_F(RulesTest, KickOnASectorWithoutCellsChangesNothingButCountsTheMove)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 }");
    while (kind->CellCount(2) > 0)
        kind->RemoveFirstCell(2);
    BallValue ball = N(3);
    kind->OnKick(&ball, 2);
    EXPECT_EQ(ball, N(3));
    EXPECT_EQ(kind->Moves(), 1);
}

TEST_F(RulesTest, DealtCellsStayInTheRangeAndADealtDieNeverShowsSix)
{
    StartNumbers("min_number = 1 max_number = 6 task { type_task = 99 }", 10, true);
    for (int s = 0; s < 10; ++s) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_GE(CellAt(s, r), 1);
            EXPECT_LE(CellAt(s, r), 5);
        }
    }
    kind.reset();
    StartNumbers("min_number = -2 max_number = 2 task { type_task = 99 }", 10);
    bool sawTwo = false;
    for (int s = 0; s < 10; ++s) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_GE(CellAt(s, r), -2);
            EXPECT_LE(CellAt(s, r), 2);
            sawTwo = sawTwo || CellAt(s, r) == 2;
        }
    }
    EXPECT_TRUE(sawTwo);
}

TEST(NumberCompare, SpecialValuesStandForAClassOfNumbers)
{
    EXPECT_EQ(NumberCompare(3, kAnyOddNumber), 0);
    EXPECT_EQ(NumberCompare(-3, kAnyOddNumber), 0);
    EXPECT_EQ(NumberCompare(4, kAnyOddNumber), 2);
    EXPECT_EQ(NumberCompare(0, kAnyEvenNumber), 0);
    EXPECT_EQ(NumberCompare(-1, kAnyEvenNumber), 2);
    EXPECT_EQ(NumberCompare(-1, kAnyNegativeNumber), 0);
    EXPECT_EQ(NumberCompare(0, kAnyNegativeNumber), 2);
    EXPECT_EQ(NumberCompare(1, kAnyPositiveNumber), 0);
    EXPECT_EQ(NumberCompare(0, kAnyPositiveNumber), 2);
    EXPECT_EQ(NumberCompare(2, 3), -1);
    EXPECT_EQ(NumberCompare(3, 3), 0);
    EXPECT_EQ(NumberCompare(4, 3), 1);
}

TEST_F(RulesTest, ThreeEvenEntriesTakeTheFirstThreeEvenSectorsInOrder)
{
    StartNumbers("task { type_task = 10001 type_task = 10001 type_task = 10001 }", 6);
    SetCells({1, 2, 3, 4, 0, 6});
    const BallValue values[3] = {N(kAnyEvenNumber), N(kAnyEvenNumber), N(kAnyEvenNumber)};
    const uint8_t eligible[6] = {1, 1, 1, 1, 1, 1};
    int32_t targets[6] = {-1, -1, -1, -1, -1, -1};
    BallValue ball = N(5);
    BallValue working = N(5);
    EXPECT_TRUE(kind->MatchTask(nullptr, &ball, 3, &working, targets, values, 3, eligible));
    EXPECT_THAT(std::vector<int32_t>(targets, targets + 6), testing::ElementsAre(-1, 0, -1, 1, 2, -1));
    // The kicked sector 3 was counted: the ball's value is used up.
    EXPECT_EQ(working, N(0));
}

TEST_F(RulesTest, CompletedNumberTaskRemovesTheCountedCellsAndClearsTheBall)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 4 TEXTEND = 16 score = 3 } task { type_task = 99 }");
    SetCells({1, 0, 0, 0, 0});
    SetCells({-5, 1, 1, 1, 1}, 1);
    const int cellsBefore = kind->CellCount(0);
    BallValue ball = N(3);
    EXPECT_TRUE(kind->OnKick(&ball, 0));
    EXPECT_EQ(ball, N(0));
    EXPECT_EQ(kind->CellCount(0), cellsBefore - 1);
    EXPECT_EQ(kind->RemovedCells(), 1);
    EXPECT_EQ(GetScore(), 3);
    EXPECT_TRUE(hooks.HasPanelText("end"));
    EXPECT_EQ(hooks.taskBalls, 1);
    EXPECT_EQ(hooks.joyful, 1);
    EXPECT_EQ(kind->GoalCount(), 1);
}

TEST_F(RulesTest, NumberRulesReportABrokenSign)
{
    // Only negatives and the ball 0 left, the task asks for 3: no positive can come back.
    StartNumbers("task { type_task = 3 } task { type_task = 99 }", 5, false, 3);
    SetCells({-1, -2, -3, -4, -5});
    EXPECT_STREQ(kind->CheckRules(N(0)), "SYSTEM_IS_NOT_PLUS");
    SetCells({-2, -2, -4, -4, 2});
    EXPECT_STREQ(kind->CheckRules(N(0)), "SYSTEM_ODD_NOT_ODD");
    SetCells({-1, -2, -3, -4, 2});
    EXPECT_EQ(kind->CheckRules(N(0)), nullptr);
    EXPECT_TRUE(hooks.HasPanelText("SYSTEM_LAST_PLUS"));
    SetCells({-1, -2, -3, 4, 2});
    EXPECT_EQ(kind->CheckRules(N(0)), nullptr);
    EXPECT_FALSE(hooks.HasPanelText("SYSTEM_LAST_PLUS"));
}

TEST_F(RulesTest, DiceRulesReportAnEvenWheelForAnOddTask)
{
    StartNumbers("min_number = 1 max_number = 6 task { type_task = 3 } task { type_task = 99 }", 5, true);
    SetCells({2, 4, 2, 4, 2});
    EXPECT_STREQ(kind->CheckRules(N(2)), "SYSTEM_ODD_NOT_ODD");
    EXPECT_EQ(kind->CheckRules(N(1)), nullptr);
}

TEST_F(RulesTest, DiceRulesLookAtWhatTheBallCanStillRoll)
{
    // One die left and a task of 5: the ball 2 on the 3 rolls 5, the ball 1 cannot.
    StartNumbers("min_number = 1 max_number = 6 task { type_task = 5 }", 2, true);
    while (kind->CellCount(1) > 0)
        kind->RemoveFirstCell(1);
    SetCells({3});
    EXPECT_EQ(kind->CheckRules(N(2)), nullptr);
    EXPECT_TRUE(hooks.HasPanelText("SYSTEM_LAST_ODD_DOMINO"));
    EXPECT_STREQ(kind->CheckRules(N(1)), "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN");
    // Two sixes wanted on two even dice with an even ball: no six can come from 2 and 4.
    kind.reset();
    StartNumbers("min_number = 1 max_number = 6 task { type_task = 6 type_task = 6 }", 2, true);
    SetCells({2, 4});
    EXPECT_STREQ(kind->CheckRules(N(2)), "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN");
}

// A wheel of five sectors for the rule checks: the task's value asked count times, the ring-0
// cells and the ball; the key and the warnings shown.
struct NumberRuleCase {
    int32_t task;
    int count;
    std::vector<int32_t> cells;
    int32_t ball;
    const char* key;
    bool lastPlus, lastMinus;
};

// The puzzle's only task: the value asked for count times.
std::string TaskOf(int32_t task, int count)
{
    std::string entries = "task {";
    for (int i = 0; i < count; ++i)
        entries += " type_task = " + std::to_string(task);
    return entries + " }";
}

TEST_F(RulesTest, NumberRulesTable)
{
    const NumberRuleCase cases[] = {
        // a task of 0 with one sign left once at most: it cannot be balanced out
        {0, 1, {0, 0, 0, 0, 1}, 0, "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN", false, false},
        {0, 1, {0, 0, 0, 1, -1}, 0, nullptr, false, false},
        // nothing odd left for an odd task
        {kAnyOddNumber, 1, {2, -2, 0, 4, 4}, 0, "SYSTEM_ODD_NOT_ODD", false, false},
        {3, 1, {2, -2, 0, 4, 4}, 0, "SYSTEM_ODD_NOT_ODD", false, false},
        {kAnyEvenNumber, 1, {2, -2, 0, 4, 4}, 0, nullptr, false, true},
        // a sign task already met by a one-signed wheel: no check and no warning
        {kAnyNegativeNumber, 1, {-1, 0, 0, 0, 0}, 0, nullptr, false, false},
        {kAnyPositiveNumber, 1, {1, 0, 0, 0, 0}, 0, nullptr, false, false},
        {kAnyPositiveNumber, 1, {1, -1, 0, 0, 0}, 0, nullptr, true, false},
        // the sign the task needs has gone
        {3, 1, {-1, -2, -3, -4, -5}, 0, "SYSTEM_IS_NOT_PLUS", false, false},
        {-2, 1, {1, 2, 3, 0, 0}, 0, "SYSTEM_IS_NOT_MINUS", false, false},
        {kAnyNegativeNumber, 1, {1, 2, 3, 0, 0}, 0, "SYSTEM_IS_NOT_MINUS", false, false},
        // a task outside the range counts as neither sign
        {7, 1, {1, 2, 3, 0, 0}, 0, "SYSTEM_IS_NOT_MINUS", false, false},
        // the last of a sign, the ball counted
        {3, 1, {-1, -2, -3, -4, 2}, 0, nullptr, true, false},
        {3, 1, {-1, -2, -3, -4, 0}, 2, nullptr, true, false},
        {-3, 1, {1, 2, 3, -1, 0}, 0, nullptr, false, true},
        {3, 1, {-1, -2, -3, 4, 2}, 0, nullptr, false, false},
    };
    for (const NumberRuleCase& c : cases) {
        StartNumbers(TaskOf(c.task, c.count));
        SetCells(c.cells);
        const char* key = kind->CheckRules(N(c.ball));
        const std::string label = std::to_string(c.task) + " ball " + std::to_string(c.ball);
        EXPECT_STREQ(key ? key : "(none)", c.key ? c.key : "(none)") << label;
        EXPECT_EQ(hooks.HasPanelText("SYSTEM_LAST_PLUS"), c.lastPlus) << label;
        EXPECT_EQ(hooks.HasPanelText("SYSTEM_LAST_MINUS"), c.lastMinus) << label;
        kind.reset();
        hooks.panel.clear();
    }
}

// On the die the sectors after the listed faces are empty; a broken rule shows no warning.
struct DiceRuleCase {
    int32_t task;
    int count;
    std::vector<int32_t> faces;
    int32_t ball;
    const char* key;
    bool lastOdd;
};

TEST_F(RulesTest, DiceRulesTable)
{
    const char* const kBroken = "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN";
    const DiceRuleCase cases[] = {
        // parity tasks
        {kAnyEvenNumber, 1, {1, 3}, 1, nullptr, false},
        {kAnyOddNumber, 1, {2, 4}, 2, "SYSTEM_ODD_NOT_ODD", false},
        {kAnyOddNumber, 1, {2, 3}, 2, nullptr, false},
        {3, 1, {2, 4, 2}, 4, "SYSTEM_ODD_NOT_ODD", false},
        // one die left: what the ball rolls on it
        {5, 1, {3}, 2, nullptr, true},
        {5, 1, {3}, 1, kBroken, false},
        {2, 1, {3}, 6, kBroken, false},
        {2, 1, {3}, 1, nullptr, false},
        {6, 1, {1}, 2, nullptr, false},
        {6, 1, {1}, 1, kBroken, false},
        {1, 1, {1}, 4, nullptr, true},
        // odd dice left
        {3, 1, {1, 2}, 2, nullptr, true},
        {3, 1, {1, 3}, 2, nullptr, false},
        {1, 1, {3, 2}, 1, kBroken, false},
        {5, 1, {3, 4}, 5, kBroken, false},
        {1, 1, {3, 3}, 3, kBroken, false},
        {1, 1, {3, 2}, 3, nullptr, true},
        // only even dice left
        {2, 1, {4, 6}, 6, nullptr, false},
        {2, 1, {6, 6}, 6, kBroken, false},
        {2, 1, {4, 4}, 4, nullptr, false},
        {2, 1, {2, 4}, 4, nullptr, false},
        {4, 1, {6, 2}, 2, nullptr, false},
        {4, 1, {2, 2}, 2, nullptr, false},
        {4, 1, {6, 6}, 6, kBroken, false},
        {6, 1, {2, 4}, 2, nullptr, false},
        {kAnyNegativeNumber, 1, {2, 4}, 2, kBroken, false},
        // as many dice as threes wanted: the one other die must roll a three or a six
        {3, 2, {1, 6}, 2, nullptr, true},
        {3, 2, {1, 6}, 5, kBroken, false},
        {3, 2, {1, 6}, 4, kBroken, false},
        {3, 2, {3, 6}, 3, nullptr, true},
        // as many dice as sixes wanted
        {6, 2, {1, 6}, 2, nullptr, false},
        {6, 2, {1, 6}, 5, nullptr, false},
        {6, 2, {1, 6}, 4, kBroken, false},
        {6, 2, {3, 3}, 3, nullptr, false},
        {6, 2, {1, 2}, 1, kBroken, false},
        {6, 2, {2, 4}, 2, kBroken, false},
    };
    for (const DiceRuleCase& c : cases) {
        StartNumbers("min_number = 1 max_number = 6 " + TaskOf(c.task, c.count), 5, true);
        for (int s = static_cast<int>(c.faces.size()); s < kind->SectorCount(); ++s) {
            while (kind->CellCount(s) > 0)
                kind->RemoveFirstCell(s);
        }
        SetCells(c.faces);
        const char* key = kind->CheckRules(N(c.ball));
        const std::string label = std::to_string(c.task) + " x" + std::to_string(c.count) + " ball " + std::to_string(c.ball);
        EXPECT_STREQ(key ? key : "(none)", c.key ? c.key : "(none)") << label;
        EXPECT_EQ(hooks.HasPanelText("SYSTEM_LAST_ODD_DOMINO"), c.lastOdd) << label;
        kind.reset();
        hooks.panel.clear();
    }
}

TEST_F(RulesTest, BrokenRuleLosesOnceTheEffectsHaveRunAndThreeTenthsPassed)
{
    StartNumbers("task { type_task = 3 } task { type_task = 99 }");
    SetCells({-1, -2, -3, -4, -5});
    SetCells({-1, -2, -3, -4, -5}, 1);
    SetCells({-1, -2, -3, -4, -5}, 2);
    BallValue ball = N(-1);
    kind->OnKick(&ball, 1);
    ASSERT_EQ(hooks.statuses.back(), "SYSTEM_IS_NOT_PLUS");
    EXPECT_TRUE(hooks.frozen);
    hooks.effects = true;
    Advance(0.5);
    kind->Update();
    EXPECT_FALSE(kind->IsEnded());
    hooks.effects = false;
    kind->Update();
    EXPECT_TRUE(kind->IsEnded());
    EXPECT_TRUE(kind->IsLost());
}

TEST_F(RulesTest, DealingSuppliesAMissingPositiveAndOddNumber)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 }", 5);
    SetCells({-2, -4, -6, -2, -4});
    kind->FillTargets();
    int positives = 0, odds = 0;
    for (int s = 0; s < 5; ++s) {
        positives += CellAt(s) > 0;
        odds += CellAt(s) % 2 != 0;
        EXPECT_EQ(kind->SectorOf(s)->CellValue(0), *kind->Cell(s, 0));
    }
    EXPECT_GE(positives, 1);
    EXPECT_GE(odds, 1);
}

TEST_F(RulesTest, AfterATaskTheNextRimCellsKeepAPositiveNumber)
{
    StartNumbers("ConservationComponent = 0  task { type_task = 99 }", 3);
    SetCells({-2, -2, -2});
    SetCells({-4, -4, -4}, 1);
    const int32_t targets[3] = {0, -1, -1};
    kind->AfterTaskCheck(targets);
    // Sector 0's ring 1 comes to the rim: it is made an odd positive; the others stay.
    EXPECT_GT(CellAt(0, 1), 0);
    EXPECT_NE(CellAt(0, 1) % 2, 0);
    EXPECT_EQ(CellAt(1, 1), -4);
    EXPECT_EQ(CellAt(2, 1), -4);
}

TEST_F(RulesTest, TubeBallOfANumberTaskMustBeAnInt)
{
    StartNumbers("task { type_task = 99 }");
    const ParamBlock* task = Tree("type_task { k = 1 }");
    EXPECT_EXIT(kind->TubeBallValue(task->Entry(0)), testing::ExitedWithCode(kFatalExitCode), "OneParam::MustInt");
}

TEST_F(RulesTest, RangeThatCannotBeDealtIsRefused)
{
    EXPECT_EXIT(NumberKind(Puzzle("min_number = 5 max_number = 1"), false), testing::ExitedWithCode(kFatalExitCode),
                "range 5..1");
}

}  // namespace
}  // namespace rules
