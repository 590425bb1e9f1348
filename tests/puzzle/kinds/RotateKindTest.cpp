/*
 * Tests a puzzle whose cells are short queues of three components, with an optional class in field
 * 7. Slots builds the cell values, which are written over the dealt rim cells once the kind has
 * started. The tests then kick, match a task or check the rules, and compare the cell, the ball or
 * the returned key. The dealing test and the load failure test work without hand-made cells.
 */
#include "puzzle/kinds/RotateKind.h"

#include "base/FatalCheck.h"
#include "puzzle/rules/RulesFixture.h"

namespace rules {
namespace {

// The same numbers are used for k in the tasks: k = 0 asks for A and k = 2 for C.
constexpr int A = 0, B = 1, C = 2, E = kEmptySlot;

// A plain cell of three slots.
BallValue Slots(int s0, int s1, int s2, int cellClass = -1)
{
    // Slots 0 to 2 go into fields 0 to 2; a class of -1 marks a plain cell.
    BallValue v = WithBallValueField(0, 0, s0);
    v = WithBallValueField(v, 1, s1);
    v = WithBallValueField(v, 2, s2);
    return WithBallValueField(v, 7, cellClass);
}

struct RotateKickCase {
    BallValue cell;
    int ball;
    BallValue cellAfter;
    int ballAfter;
};

class RotateKicks : public RulesTest, public testing::WithParamInterface<RotateKickCase> {};

TEST_P(RotateKicks, KickPushesTheBallIntoTheFirstSlot)
{
    const RotateKickCase& c = GetParam();
    StartKind<RotateKind>("ConservationComponent = 0  task { type_task { k = 2 k = 2 k = 2 eigenvalue = 2 } }");
    *kind->Cell(0, 0) = c.cell;
    BallValue ball = N(c.ball);
    kind->OnKick(&ball, 0);
    EXPECT_EQ(*kind->Cell(0, 0), c.cellAfter);
    EXPECT_EQ(static_cast<int32_t>(ball), c.ballAfter);
}

// The ball takes the last filled slot as it was before the kick. In a full cell that component is
// pushed out: A into A, B, C leaves A, A, B and the ball C. With room left it is only copied: B
// into A, E, E leaves B, A, E and the ball A. An empty cell has nothing to give, so the ball keeps
// its own component.
INSTANTIATE_TEST_SUITE_P(Table, RotateKicks,
                         testing::Values(RotateKickCase{Slots(A, B, C), A, Slots(A, A, B), C},
                                         RotateKickCase{Slots(A, E, E), B, Slots(B, A, E), A},
                                         RotateKickCase{Slots(A, B, E), C, Slots(C, A, B), B},
                                         RotateKickCase{Slots(E, E, E), B, Slots(B, E, E), B},
                                         // the class stays with the cell
                                         RotateKickCase{Slots(C, E, E, 1), A, Slots(A, C, E, 1), C}));

TEST_F(RulesTest, RotateTasksMatchSlotsAndAClassOnlyAgainstAClass)
{
    StartKind<RotateKind>("ConservationComponent = 0  task { type_task = 0 }", 4);
    *kind->Cell(0, 0) = Slots(A, B, C, 1);
    *kind->Cell(1, 0) = Slots(A, B, C);
    *kind->Cell(2, 0) = Slots(A, B, C, 2);
    *kind->Cell(3, 0) = Slots(A, B, E);
    const uint8_t eligible[4] = {1, 1, 1, 1};
    BallValue ball = 0, working = 0;
    const BallValue wanted[3] = {Slots(A, B, C, 2), Slots(A, B, C, 2), Slots(A, B, C, 2)};
    int32_t targets[4] = {-1, -1, -1, -1};
    // Three entries meet only two fitting sectors, so the match fails, yet the partial matches
    // stay in targets.
    EXPECT_FALSE(kind->MatchTask(nullptr, &ball, 0, &working, targets, wanted, 3, eligible));
    // class 1 fails a value of class 2; a plain cell matches any class
    EXPECT_THAT(std::vector<int32_t>(targets, targets + 4), testing::ElementsAre(-1, 0, 1, -1));
}

TEST_F(RulesTest, RotateDealsNoSpecialCellsWithoutEigenvalue)
{
    StartKind<RotateKind>("ConservationComponent = 0  task { type_task = 0 }", 20, 4);
    for (int s = 0; s < 20; ++s) {
        for (int r = 0; r < 4; ++r) {
            // Every ring is looked at, not just the rim, because inner cells are dealt too.
            const BallValue cell = *kind->Cell(s, r);
            EXPECT_EQ(BallValueField(cell, 7), -1);
            for (int slot = 0; slot < 3; ++slot) {
                EXPECT_GE(BallValueField(cell, slot), -1);
                EXPECT_LE(BallValueField(cell, slot), 2);
            }
        }
    }
}

TEST_F(RulesTest, RotateRuleBreaksWhenAComponentTheTaskNeedsIsGone)
{
    StartKind<RotateKind>("task { type_task { k = 2 k = 0 k = -1 } }", 3);
    *kind->Cell(0, 0) = Slots(A, B, E);
    *kind->Cell(1, 0) = Slots(B, E, E);
    *kind->Cell(2, 0) = Slots(A, A, B);
    // The task needs C and A. The rim holds only A and B, so C can come from nowhere but the ball.
    EXPECT_STREQ(kind->CheckRules(N(B)), "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN");
    EXPECT_EQ(kind->CheckRules(N(C)), nullptr);
    // No ball on the wheel is not a ball of component A.
    *kind->Cell(2, 0) = Slots(C, C, B);
    *kind->Cell(0, 0) = Slots(C, B, E);
    EXPECT_EQ(kind->CheckRules(N(A)), nullptr);
    // A is component 0, so a missing ball must not be read as the value 0; with no A on the rim
    // the rule is then broken.
    EXPECT_STREQ(kind->CheckRules(kNoBallValue), "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN");
}

TEST_F(RulesTest, RotateTaskSlotsOutsideTheComponentsAreFatalAtLoad)
{
    WriteLayout("wheel", 5, 4);
    const ParamBlock* puzzle = Puzzle("task { type_task { k = 3 } }");
    // The components end at 2. In the reported value the 3 is slot 0 and the leading F is class
    // -1. The name is set before Start, where the task is refused, so that the message can show
    // it.
    EXPECT_EXIT(
        {
            Bare<RotateKind> broken(puzzle);
            broken.SetName("rotate_9");
            broken.Start(3, "wheel");
        },
        testing::ExitedWithCode(kFatalExitCode), "Task value 0xF0000003 of puzzle rotate_9");
}

}  // namespace
}  // namespace rules
