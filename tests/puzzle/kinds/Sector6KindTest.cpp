/*
 * Exercises a wheel rule whose ball values pack up to six slices and are combined with a cell
 * slice by slice. Slices() builds such values. The kick, match and rule tests start a kind from
 * puzzle text, overwrite its rim cells, then call OnKick, MatchTask or CheckRules and compare
 * cells, ball and hook counters. The kind has to be started first, since its cells are what they
 * overwrite.
 */
#include "puzzle/kinds/Sector6Kind.h"

#include "base/FatalCheck.h"
#include "puzzle/rules/RulesFixture.h"

namespace rules {
namespace {

constexpr int O = kEmptySlice, P = kSliceP, R = kSliceR, S = kSliceS;

BallValue Slices(std::initializer_list<int> slices)
{
    BallValue v = 0;
    int p = 0;
    for (const int s : slices)
        v = WithBallValueField(v, p++, s);
    return v;
}

// Table 0 gives the winning kind, table 1 the kind that is neither: P with R gives P in the first
// and S in the second. In both, an empty slice yields the other value.
TEST(Sector6Outcomes, WinnerAndThirdKindTables)
{
    // {table, cell, ball, outcome}
    const int cases[][4] = {
        {0, P, R, P}, {0, R, P, P}, {0, R, S, R}, {0, S, P, S}, {0, O, S, S}, {0, R, O, R}, {0, S, S, S},
        {1, P, R, S}, {1, R, P, S}, {1, P, S, R}, {1, R, S, P}, {1, S, S, S}, {1, O, P, P}, {1, P, O, P},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sector6Outcome(c[0], c[1], c[2]), c[3]) << c[0] << ": " << c[1] << " + " << c[2];
}

TEST_F(RulesTest, Sector6KickCombinesSliceBySliceAndTheBallTakesTheCell)
{
    StartKind<Sector6Kind>("ConservationComponent = 0  task { type_task = 0x333333 }", 5, 3, false);
    *kind->Cell(0, 0) = Slices({P, R, S, O, P, R});
    BallValue ball = Slices({R, R, P, S, S, O});
    kind->OnKick(&ball, 0);
    // Cell with ball, from the first slice: P+R=P, R+R=R, S+P=S, O+S=S, P+S=S, R+O=R. Both end up
    // equal, but they differed before the kick, so no ball is destroyed.
    EXPECT_EQ(*kind->Cell(0, 0), Slices({P, R, S, S, S, R}));
    EXPECT_EQ(ball, Slices({P, R, S, S, S, R}));
    EXPECT_EQ(hooks.destroyed, 0);
}

TEST_F(RulesTest, Sector6BallEqualInEverySliceGoesAfterTheTasksUnlessItsCellWasRemoved)
{
    // The second task keeps the puzzle open once the last kick below has completed the first.
    StartKind<Sector6Kind>("ConservationComponent = 0  task { type_task = 0x333333 } task { type_task = 0x333333 }", 5, 3, false);
    const BallValue same = Slices({P, R, S, O, P, R});
    *kind->Cell(0, 0) = same;
    BallValue ball = same;
    kind->OnKick(&ball, 0);
    EXPECT_EQ(*kind->Cell(0, 0), same);
    EXPECT_EQ(hooks.destroyed, 1);

    // The same kick completing a task on that cell: the ball survives.
    const BallValue full = Slices({S, S, S, S, S, S});
    *kind->Cell(1, 0) = full;
    kind->SectorOf(1)->LoadCell(0);
    BallValue fullBall = full;
    EXPECT_TRUE(kind->OnKick(&fullBall, 1));
    EXPECT_EQ(hooks.destroyed, 1);
}

TEST_F(RulesTest, Sector6SliceCountIsLimitedToOneToSix)
{
    // 9 is cut to 6 slices and 0 is raised to 1; at 4 bits a slice the masks are 24 and 4 bits
    // wide.
    StartKind<Sector6Kind>("XSECTOR = 9  task { type_task = 1 }", 5, 3, false);
    EXPECT_EQ(static_cast<Sector6Kind*>(kind.get())->Slices(), 6);
    EXPECT_EQ(static_cast<Sector6Kind*>(kind.get())->SliceMask(), 0xFFFFFFu);
    kind.reset();
    StartKind<Sector6Kind>("XSECTOR = 0  task { type_task = 1 }", 5, 3, false);
    EXPECT_EQ(static_cast<Sector6Kind*>(kind.get())->Slices(), 1);
    EXPECT_EQ(static_cast<Sector6Kind*>(kind.get())->SliceMask(), 0xFu);
}

TEST_F(RulesTest, Sector6DeckGivesEightSectorsTwoOfEachKindPerSlice)
{
    // (No dealt rim cell holds the task's six S, so none is dealt again.)
    StartKind<Sector6Kind>("ConservationComponent = 0  task { type_task = 0x333333 }", 8, 3, false);
    for (int p = 0; p < 6; ++p) {
        int count[4] = {};
        for (int s = 0; s < 8; ++s)
            ++count[BallValueField(*kind->Cell(s, 0), p)];
        EXPECT_THAT(count, testing::ElementsAre(2, 2, 2, 2)) << "slice " << p;
    }
}

TEST_F(RulesTest, Sector6TaskMatchesTheMaskedSlices)
{
    StartKind<Sector6Kind>("XSECTOR = 3  task { type_task { k = 1 k = 2 k = 3 } }", 3, 3, false);
    *kind->Cell(0, 0) = Slices({P, R, O});
    *kind->Cell(1, 0) = 0x7000000u | Slices({P, R, S});
    *kind->Cell(2, 0) = Slices({P, R, S});
    const BallValue wanted[2] = {Slices({P, R, S}), Slices({P, R, S})};
    const uint8_t eligible[3] = {1, 1, 1};
    int32_t targets[3] = {-1, -1, -1};
    BallValue ball = 0, working = 0;
    // Sector 1 matches although bits 24 to 26 are set, as they lie outside the three slices;
    // sector 0 fails on its empty third slice. Equal wanted values still need a sector each, so
    // indices 0 and 1 go to sectors 1 and 2.
    EXPECT_TRUE(kind->MatchTask(nullptr, &ball, 0, &working, targets, wanted, 2, eligible));
    EXPECT_THAT(targets, testing::ElementsAre(-1, 0, 1));
}

TEST_F(RulesTest, Sector6RuleBreaksWhenAllRimCellsAreAlike)
{
    StartKind<Sector6Kind>("task { type_task = 0x333333 }", 3, 3, false);
    for (int s = 0; s < 3; ++s)
        *kind->Cell(s, 0) = Slices({P, R, S, O, P, R});
    EXPECT_STREQ(kind->CheckRules(0), "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN");
    *kind->Cell(2, 0) = Slices({P, R, S, O, P, P});
    EXPECT_EQ(kind->CheckRules(0), nullptr);
}

TEST_F(RulesTest, Sector6TaskSlicesOutsideTheKindsAreFatalAtLoad)
{
    WriteLayout("wheel", 5, 4);
    // 4 lies past the largest kind, 3. The entries pack from the low end into 0x41, and the top
    // digit is F because no eigenvalue is given.
    const ParamBlock* puzzle = Puzzle("task { type_task { k = 1 k = 4 } }");
    EXPECT_EXIT(
        {
            Bare<Sector6Kind> broken(puzzle, false);
            broken.SetName("slices_9");
            broken.Start(3, "wheel");
        },
        testing::ExitedWithCode(kFatalExitCode), "Task value 0xF0000041 of puzzle slices_9");
}

}  // namespace
}  // namespace rules
