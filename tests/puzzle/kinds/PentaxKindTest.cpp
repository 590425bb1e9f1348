/*
 * Pins down the values and rules of the pentagon-drawing puzzle. A drawing and its pen corner
 * share one ball value: the lines are bits in the low part and the corner sits in field 7. The two
 * helpers build such values, and the tests feed them to the free functions or to a PentaxKind
 * started on a test wheel. Cells are written by hand after the start, because starting deals the
 * wheel. Results are read back from the rim cells, the ball and the counters in hooks.
 */
#include "puzzle/kinds/PentaxKind.h"

#include "base/FatalCheck.h"
#include "image/PixelFormats.h"
#include "puzzle/kinds/PentaxSector.h"
#include "puzzle/rules/RulesFixture.h"

namespace rules {
namespace {

// A drawing of lines {a, b} with a pen corner (-1: none).
BallValue Drawing(std::initializer_list<std::pair<int, int>> lines, int pen)
{
    BallValue v = 0;
    for (const auto& [a, b] : lines)
        v = PentaxSetEdge(v, a, b, true);
    // Field 7 is the top four bits: pen 2 adds 0x20000000, and -1 fills them to 0xF0000000.
    return WithBallValueField(v, 7, pen);
}

// A ball that holds a corner but no lines yet.
BallValue Corner(int c)
{
    return WithBallValueField(0, 7, c);
}

TEST(PentaxDrawings, EdgeBitsAndClosedPolygons)
{
    // The order of the two corners does not matter. Five corners give ten pairs, so the bits run
    // from 0 to 9 and a task of 1023 has every line set.
    EXPECT_EQ(PentaxEdgeBit(0, 1), 0);
    EXPECT_EQ(PentaxEdgeBit(2, 0), 1);
    EXPECT_EQ(PentaxEdgeBit(3, 4), 9);
    // The result is the number of corners, or 0 when the lines are not exactly one ring: a gap
    // fails, and so does a stray line beside a closed triangle.
    EXPECT_EQ(PentaxIsClosedPolygon(Drawing({{0, 1}, {1, 3}, {0, 3}}, 0)), 3);
    EXPECT_EQ(PentaxIsClosedPolygon(Drawing({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}, 0)), 5);
    // the five-pointed star visits its corners out of order
    EXPECT_EQ(PentaxIsClosedPolygon(Drawing({{0, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 0}}, 0)), 0);
    EXPECT_EQ(PentaxIsClosedPolygon(Drawing({{0, 1}, {1, 2}}, 0)), 0);
    EXPECT_EQ(PentaxIsClosedPolygon(Drawing({{0, 1}, {1, 2}, {0, 2}, {3, 4}}, 0)), 0);
}

TEST(PentaxDrawings, HighlightBlinksFromWhiteToTheLineColourAndBack)
{
    EXPECT_EQ(PentaxHighlightColour(0.0), 0xffffffu);
    EXPECT_EQ(PentaxHighlightColour(0.45), 0x1818d7u);
    // One blink lasts 0.9. The time 1.125 is 0.225 into the second blink, as far from white as
    // 0.675, which is 0.225 before the end of the first.
    EXPECT_EQ(PentaxHighlightColour(0.9 + 0.225), PentaxHighlightColour(0.675));
    const uint32_t half = PentaxHighlightColour(0.225);
    // Each channel is blended by itself: the low byte gives (255 + 215) / 2 = 235, the high one
    // (255 + 24) / 2 = 139 with the half dropped.
    EXPECT_EQ(half & 0xFF, (255 + 0xd7) / 2u);
    EXPECT_EQ(half >> 16 & 0xFF, (255 + 0x18) / 2u);
}

struct PentaxKickCase {
    int typeRing;
    BallValue cell, ball;
    BallValue cellAfter, ballAfter;
    bool destroyed;
};

class PentaxKicks : public RulesTest, public testing::WithParamInterface<PentaxKickCase> {};

TEST_P(PentaxKicks, KickDrawsTheLineBetweenPenAndBallAndSwapsTheCorners)
{
    const PentaxKickCase& c = GetParam();
    WriteLayout("wheel", 5, 4);
    const ParamBlock* puzzle = Puzzle("ConservationComponent = 0  task { type_task = 1023 }");
    // The first flag permits diagonals and the second sides, so ring type 7 leaves just the five
    // sides.
    if (c.typeRing == 7)
        kind = std::make_unique<Bare<PentaxKind>>(puzzle, false, true);
    else
        kind = std::make_unique<Bare<PentaxKind>>(puzzle, true, true);
    ASSERT_TRUE(kind->Start(3, "wheel"));
    *kind->Cell(0, 0) = c.cell;
    BallValue ball = c.ball;
    kind->OnKick(&ball, 0);
    EXPECT_EQ(*kind->Cell(0, 0), c.cellAfter);
    EXPECT_EQ(ball, c.ballAfter);
    EXPECT_EQ(hooks.destroyed, c.destroyed ? 1 : 0);
}

// In the sides-only rows 0-4 is accepted because corners 4 and 0 are neighbours round the
// pentagon. The refused diagonal leaves even the pen and the ball's corner as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, PentaxKicks,
    testing::Values(
        // a ball without a corner takes the pen corner; the cell stays
        PentaxKickCase{5, Drawing({{0, 1}}, 2), kNoBallValue, Drawing({{0, 1}}, 2), 0x20000000u, false},
        // the line 0-2 is drawn, the pen moves to 2, the ball gets corner 0 and the drawing
        PentaxKickCase{5, Drawing({{0, 1}}, 0), Corner(2), Drawing({{0, 1}, {0, 2}}, 2), Drawing({{0, 1}, {0, 2}}, 0),
                       false},
        // a drawn line is erased
        PentaxKickCase{5, Drawing({{0, 1}, {1, 3}}, 1), Corner(3), Drawing({{0, 1}}, 3), Drawing({{0, 1}}, 1), false},
        // the ball at the pen corner draws nothing and goes
        PentaxKickCase{5, Drawing({{0, 1}}, 1), Corner(1), Drawing({{0, 1}}, 1), Drawing({{0, 1}}, 1), true},
        // sides only: a diagonal kick changes nothing
        PentaxKickCase{7, Drawing({{0, 1}}, 0), Corner(2), Drawing({{0, 1}}, 0), Corner(2), false},
        PentaxKickCase{7, Drawing({{0, 1}}, 0), Corner(4), Drawing({{0, 1}, {0, 4}}, 4), Drawing({{0, 1}, {0, 4}}, 0),
                       false}));

TEST_F(RulesTest, PentaxTaskPathsAreReadLineByLine)
{
    StartKind<PentaxKind>("ConservationComponent = 0  task { type_task = 1023 }", 5, 3, true, true);
    EXPECT_EQ(kind->BallValueFromParam(Tree("t { from = 0 to = 1 to = 2 }")->Entry(0)),
              0xF0000000u | Drawing({{0, 1}, {1, 2}}, 0));
    // A second "from" lifts the pen: no line joins 0 to 1 here.
    EXPECT_EQ(kind->BallValueFromParam(Tree("t { from = 3 to = 0 from = 1 to = 2 }")->Entry(0)),
              0xF0000000u | Drawing({{0, 3}, {1, 2}}, 0));
    EXPECT_EQ(kind->BallValueFromParam(Tree("t = 10201")->Entry(0)), 10201u);
    const auto exits = testing::ExitedWithCode(kFatalExitCode);
    // The message names from=1, not 0, because the first "to" has already moved the start on.
    EXPECT_EXIT(kind->BallValueFromParam(Tree("t { from = 0 to = 1 to = 1 }")->Entry(0)), exits,
                "Unlogic typetask from=1 to=1");
    EXPECT_EXIT(kind->BallValueFromParam(Tree("t { from = 0 to = 5 }")->Entry(0)), exits,
                "Unlogic typetask from=0 to=5");
}

TEST_F(RulesTest, PentaxLinesTheKindForbidsAreFatalInTasks)
{
    WriteLayout("wheel", 5, 4);
    // Diagonals only. The bare task number 1 is bit 0, the side 0-1, and the start still succeeds;
    // the refusal below comes from reading a from/to path.
    kind = std::make_unique<Bare<PentaxKind>>(Puzzle("task { type_task = 1 }"), true, false);
    ASSERT_TRUE(kind->Start(3, "wheel"));
    EXPECT_EXIT(kind->BallValueFromParam(Tree("t { from = 0 to = 1 }")->Entry(0)),
                testing::ExitedWithCode(kFatalExitCode), "Unlogic typetask from=0 to=1");
    EXPECT_EQ(kind->BallValueFromParam(Tree("t { from = 0 to = 2 }")->Entry(0)), 0xF0000000u | Drawing({{0, 2}}, 0));
}

TEST_F(RulesTest, PentaxTasksMatchDrawingsOrAnyClosedPolygon)
{
    StartKind<PentaxKind>("ConservationComponent = 0  task { type_task = 1023 }", 3, 3, true, true);
    *kind->Cell(0, 0) = Drawing({{0, 1}, {1, 2}}, 4);
    *kind->Cell(1, 0) = Drawing({{0, 1}, {1, 3}, {0, 3}}, 2);
    *kind->Cell(2, 0) = Drawing({{0, 1}, {1, 2}}, 0);
    const uint8_t eligible[3] = {1, 1, 1};
    BallValue ball = 0, working = 0;
    // The same drawing is asked for twice, so two different sectors have to supply it.
    const BallValue path[2] = {0xF0000000u | Drawing({{0, 1}, {1, 2}}, 0), 0xF0000000u | Drawing({{0, 1}, {1, 2}}, 0)};
    int32_t targets[3] = {-1, -1, -1};
    EXPECT_TRUE(kind->MatchTask(nullptr, &ball, 0, &working, targets, path, 2, eligible));
    // Targets are indexed by sector and hold the number of the entry met, -1 for none. Sectors 0
    // and 2 both match although their pens stand at 4 and 0.
    EXPECT_THAT(targets, testing::ElementsAre(0, -1, 1));
    const BallValue polygon[1] = {static_cast<BallValue>(kAnyClosedPolygon)};
    int32_t polygonTargets[3] = {-1, -1, -1};
    EXPECT_TRUE(kind->MatchTask(nullptr, &ball, 0, &working, polygonTargets, polygon, 1, eligible));
    EXPECT_THAT(polygonTargets, testing::ElementsAre(-1, 0, -1));
}

TEST_F(RulesTest, PentaxDealsPenCornersSoThatEveryCornerIsHeld)
{
    StartKind<PentaxKind>("ConservationComponent = 0  task { type_task = 1023 }", 10, 3, true, true);
    auto* pentax = static_cast<PentaxKind*>(kind.get());
    int held[5] = {};
    for (int s = 0; s < 10; ++s)
        ++held[BallValueField(*kind->Cell(s, 0), 7)];
    // Ten sectors over five corners give two pens each.
    EXPECT_THAT(held, testing::ElementsAre(2, 2, 2, 2, 2));
    EXPECT_EQ(kind->CheckRules(kNoBallValue), nullptr);
    // A corner nobody holds, not even the ball, can never be drawn from again.
    for (int s = 0; s < 10; ++s)
        if (BallValueField(*kind->Cell(s, 0), 7) == 3)
            *kind->Cell(s, 0) = WithBallValueField(*kind->Cell(s, 0), 7, 1);
    EXPECT_STREQ(kind->CheckRules(kNoBallValue), "SYSTEM_DESTROY_CORNER");
    // The ball counts as a holder, so corner 3 in the ball alone keeps the rule whole.
    EXPECT_EQ(kind->CheckRules(Corner(3)), nullptr);
    EXPECT_EQ(pentax->Corners(), 5);
}

TEST_F(RulesTest, PentaxCornerCountOutsideOneToFiveIsFatal)
{
    WriteLayout("wheel", 5, 4);
    const ParamBlock* puzzle = Puzzle("XSECTOR = 6  task { type_task = 1 }");
    // Construction and start both run inside the death test, so it passes whichever of them
    // refuses the count.
    EXPECT_EXIT(
        {
            Bare<PentaxKind> broken(puzzle, true, true);
            broken.Start(3, "wheel");
        },
        testing::ExitedWithCode(kFatalExitCode), "XSECTOR>0 && XSECTOR<6");
}

TEST_F(RulesTest, PentaxWithOneCornerDealsTheBarePenAndKicksDestroy)
{
    StartKind<PentaxKind>("XSECTOR = 1  ConservationComponent = 0  task { type_task = 1 }", 5, 3, true, true);
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(*kind->Cell(s, 0), Corner(0));
    // With a single corner the ball can only match the pen, so no line can be drawn and the kick
    // loses the ball.
    BallValue ball = Corner(0);
    kind->OnKick(&ball, 0);
    EXPECT_EQ(hooks.destroyed, 1);
}

TEST_F(RulesTest, PentaxSectorPictureShowsTheDrawnLinesInTheLineColour)
{
    StartKind<PentaxKind>("ConservationComponent = 0  task { type_task = 1023 }", 5, 3, true, true);
    auto* pentax = static_cast<PentaxKind*>(kind.get());
    Image picture;
    ASSERT_TRUE(picture.CreateSurface(58, 58));
    // corner 0 at the top (29, 5), corner 1 upper right
    pentax->Render(Drawing({{0, 1}}, -1), false, &picture);
    const platform::Surface* s = picture.surface;
    // Colours are packed in the surface's own format, otherwise they could not be compared with
    // GetPixel.
    const uint32_t drawn = PackColorRef(s->Format(), 0x1818d7);
    const uint32_t free = PackColorRef(s->Format(), 0x101010);
    int drawnPixels = 0, freePixels = 0;
    for (int y = 0; y < 58; ++y) {
        for (int x = 0; x < 58; ++x) {
            drawnPixels += s->GetPixel(x, y) == drawn;
            freePixels += s->GetPixel(x, y) == free;
        }
    }
    // one drawn side of about 28 pixels, two pixels wide; nine free lines
    EXPECT_GT(drawnPixels, 40);
    EXPECT_LT(drawnPixels, 90);
    EXPECT_GT(freePixels, 300);
    // An empty value has to wipe the earlier drawing from the same picture.
    pentax->Render(kNoBallValue, false, &picture);
    EXPECT_EQ(s->GetPixel(29, 29), 0u);
}

}  // namespace
}  // namespace rules
