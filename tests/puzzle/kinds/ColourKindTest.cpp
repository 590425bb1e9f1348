/*
 * Checks how the colour puzzle kind mixes colours, deals cells, matches tasks and warns about
 * colours running out. Free functions such as MixColours are called directly, while the RulesTest
 * cases start a ColourKind from parameter text, overwrite the cells through SetCells and then call
 * one rule method. Results come back three ways: as a return value, as changed cells or ball
 * values, and through the hooks object, which records destroyed balls and panel texts and supplies
 * the ball seen by the hint markers. SetCells works on the current kind, so StartKind has to come
 * first.
 */
#include "puzzle/kinds/ColourKind.h"

#include "base/FatalCheck.h"
#include "puzzle/rules/RulesFixture.h"

namespace rules {
namespace {

struct MixCase {
    int cell, ball, mixed;
};

TEST(ColourMixing, ComponentsCombineByExclusiveOrAndWhiteIsNeutral)
{
    // Red and cyan share no component and join to white, while cyan and magenta share blue, which
    // cancels and leaves yellow. Two equal colours are the exception: exclusive or would leave
    // nothing, but red on red stays red.
    const MixCase cases[] = {
        {kRed, kCyan, kWhite},    {kWhite, kGreen, kGreen},    {kRed, kRed, kRed},        {kRed, kGreen, kYellow},
        {kGreen, kBlue, kCyan},   {kBlue, kRed, kMagenta},     {kCyan, kMagenta, kYellow}, {kYellow, kBlue, kWhite},
        {kMagenta, kGreen, kWhite}, {kCyan, kYellow, kMagenta}, {kYellow, kRed, kGreen},   {kCyan, kWhite, kCyan},
    };
    for (const MixCase& c : cases)
        EXPECT_EQ(MixColours(c.cell, c.ball), c.mixed) << c.cell << " + " << c.ball;
}

TEST(ColourMixing, TaskCodesNameColoursAndEveryOtherCodeIsWhite)
{
    // Each pair is a task code and its expected colour. 10106 lies between the codes for magenta
    // and yellow yet gives white, and so does 3, which is no colour code.
    const int codes[][2] = {{10101, kRed},  {10102, kGreen},   {10103, kBlue},  {10104, kCyan},
                            {10105, kMagenta}, {10107, kYellow}, {10106, kWhite}, {3, kWhite}};
    for (const auto& c : codes)
        EXPECT_EQ(ColourOfTaskCode(c[0]), c[1]) << c[0];
}

// One kick: the equal-destroys setting and the plain flag passed to OnKick, the colours before it,
// and the cell, ball and destruction expected after it.
struct ColourKickCase {
    bool equalDestroys, ballPlain;
    int cell, ball;
    int cellAfter, ballAfter;
    bool destroyed;
};

class ColourKicks : public RulesTest, public testing::WithParamInterface<ColourKickCase> {};

TEST_P(ColourKicks, KickMixesTheBallIntoTheRimCell)
{
    const ColourKickCase& c = GetParam();
    StartKind<ColourKind>("ConservationComponent = 0  task { type_task = 10104 type_task = 10104 "
                          "type_task = 10104 type_task = 10104 type_task = 10104 }");
    // SetEqualDestroys is called through ColourKind, so the base pointer is cast; it has to be set
    // before the kick that depends on it.
    static_cast<ColourKind*>(kind.get())->SetEqualDestroys(c.equalDestroys);
    SetCells({c.cell});
    BallValue ball = N(c.ball);
    // The mixed colour goes to both sides: a blue ball on a red cell leaves magenta in the cell
    // and in the ball.
    kind->OnKick(&ball, 0, c.ballPlain);
    EXPECT_EQ(CellAt(0), c.cellAfter);
    EXPECT_EQ(static_cast<int32_t>(ball), c.ballAfter);
    // A destroyed ball shows only in this count, because red on red leaves the same cell and ball
    // values whether the ball is destroyed or not.
    EXPECT_EQ(hooks.destroyed, c.destroyed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourKicks,
                         testing::Values(ColourKickCase{false, false, kRed, kCyan, kWhite, kWhite, false},
                                         ColourKickCase{false, false, kWhite, kGreen, kGreen, kGreen, false},
                                         // equal destroys: a ball that shows its colour goes ...
                                         ColourKickCase{true, false, kRed, kRed, kRed, kRed, true},
                                         // ... a plain one mixes as usual
                                         ColourKickCase{true, true, kRed, kRed, kRed, kRed, false},
                                         ColourKickCase{true, false, kRed, kBlue, kMagenta, kMagenta, false}));

TEST_F(RulesTest, ColourDealingIsSevenTenthsPrimaryAndNeverWhite)
{
    StartKind<ColourKind>("ConservationComponent = 0  task { type_task = 10106 }", 40, 5);
    int primaries = 0, cells = 0;
    for (int s = 0; s < 40; ++s) {
        // Ring 0 is left out, so 40 sectors of 4 rings give 160 cells.
        for (int r = 1; r < 5; ++r) {
            const int colour = CellAt(s, r);
            EXPECT_GE(colour, kRed);
            EXPECT_LE(colour, kYellow);
            // Counting this way needs the three primaries to be numbered before the mixed colours.
            primaries += colour <= kBlue;
            ++cells;
        }
    }
    // For 160 independent draws at 0.7 the standard deviation is about 0.036, so the tolerance of
    // 0.1 is nearly three of them.
    EXPECT_NEAR(static_cast<double>(primaries) / cells, 0.7, 0.1);
}

TEST_F(RulesTest, ColourTaskCountsTheFirstSectorsOfEachColourAndUsesUpTheKickingBall)
{
    StartKind<ColourKind>("task { type_task = 10103 type_task = 10103 }", 6);
    SetCells({kRed, kBlue, kGreen, kBlue, kBlue, kCyan});
    const BallValue values[2] = {N(10103), N(10103)};
    const uint8_t eligible[6] = {1, 1, 1, 1, 1, 1};
    // A target of -1 means the sector is not used; otherwise it is the index of the task value the
    // sector fills.
    int32_t targets[6] = {-1, -1, -1, -1, -1, -1};
    BallValue ball = N(kBlue), working = N(kBlue);
    EXPECT_TRUE(kind->MatchTask(nullptr, &ball, 3, &working, targets, values, 2, eligible));
    // Blue lies in sectors 1, 3 and 4, but the task wants two, so the first two take values 0 and
    // 1 and sector 4 stays free.
    EXPECT_THAT(std::vector<int32_t>(targets, targets + 6), testing::ElementsAre(-1, 0, -1, 1, -1, -1));
    EXPECT_EQ(working, N(0));
}

// The key is the message CheckRules should return, or null when the task can still be met.
struct ColourRuleCase {
    const char* task;
    std::vector<int32_t> cells;
    int ball;
    const char* key;
};

TEST_F(RulesTest, ColourRulesNameTheMissingComponent)
{
    // For a primary task, having no primary left takes precedence over a missing component: an
    // all-white wheel gives SYSTEM_ALL_IS_COMPLEX for red but SYSTEM_NOT_RED for cyan.
    const ColourRuleCase cases[] = {
        {"10103", {kRed, kGreen, kYellow, kRed, kGreen}, kRed, "SYSTEM_NOT_BLUE"},
        // the first missing component, whether the task needs it or not
        {"10103", {kGreen, kGreen, kGreen, kGreen, kGreen}, kGreen, "SYSTEM_NOT_RED"},
        // white supplies no component
        {"10104", {kWhite, kWhite, kWhite, kWhite, kWhite}, kWhite, "SYSTEM_NOT_RED"},
        {"10101", {kWhite, kWhite, kWhite, kWhite, kWhite}, kWhite, "SYSTEM_ALL_IS_COMPLEX"},
        {"10101", {kCyan, kMagenta, kYellow, kCyan, kYellow}, kCyan, "SYSTEM_ALL_IS_COMPLEX"},
        // enough of the colour already on the wheel
        {"10101", {kRed, kWhite, kWhite, kWhite, kWhite}, kWhite, nullptr},
    };
    for (const ColourRuleCase& c : cases) {
        StartKind<ColourKind>(std::string("task { type_task = ") + c.task + " }");
        SetCells(c.cells);
        const char* key = kind->CheckRules(N(c.ball));
        EXPECT_STREQ(key ? key : "(none)", c.key ? c.key : "(none)") << c.task << " " << c.ball;
        kind.reset();
    }
}

struct ColourWarningCase {
    const char* task;
    std::vector<int32_t> cells;
    int ball;
    const char* warning;
};

TEST_F(RulesTest, ColourWarningsTable)
{
    // Two separate counts are tried here. With magenta as the sole holder of red, a red task warns
    // through the component count. In the green task every cell but the red one holds green, so
    // the warning comes from red being the only primary; the cyan task on the same cells gives
    // none.
    const ColourWarningCase cases[] = {
        // the one cell left that holds a component of the task's colour, the ball counted
        {"10101 type_task = 10101", {kMagenta, kGreen, kGreen, kBlue, kCyan}, kCyan, "SYSTEM_LAST_RED"},
        {"10101 type_task = 10101", {kGreen, kGreen, kGreen, kBlue, kCyan}, kMagenta, "SYSTEM_LAST_RED"},
        {"10101 type_task = 10101", {kMagenta, kYellow, kGreen, kBlue, kCyan}, kCyan, nullptr},
        // a white task of one value left: no component warning, and three primaries give no other
        {"10106", {kRed, kGreen, kBlue, kCyan, kCyan}, kCyan, nullptr},
        {"10106 type_task = 10106", {kRed, kGreen, kCyan, kCyan, kCyan}, kCyan, "SYSTEM_LAST_RED"},
        // the one primary left, when no component warning was shown
        {"10102", {kRed, kYellow, kYellow, kCyan, kCyan}, kYellow, "SYSTEM_LAST_RED"},
        {"10104", {kRed, kYellow, kYellow, kCyan, kCyan}, kYellow, nullptr},
        // enough of the colour already: nothing to warn of
        {"10101", {kRed, kGreen, kGreen, kBlue, kCyan}, kCyan, nullptr},
    };
    for (const ColourWarningCase& c : cases) {
        // The task text is spliced inside the first block, so "10101 type_task = 10101" makes one
        // task of two reds, followed by a separate white task.
        StartKind<ColourKind>(std::string("task { type_task = ") + c.task + " } task { type_task = 10106 }");
        SetCells(c.cells);
        // A warning is not a broken rule: CheckRules still returns null and the text goes to the
        // panel.
        EXPECT_EQ(kind->CheckRules(N(c.ball)), nullptr) << c.task;
        // All three texts are checked, so a warning for the wrong colour fails as well.
        for (const char* text : {"SYSTEM_LAST_RED", "SYSTEM_LAST_GREEN", "SYSTEM_LAST_BLUE"}) {
            const bool expected = c.warning && std::string(c.warning) == text;
            EXPECT_EQ(hooks.HasPanelText(text), expected) << c.task << " " << text;
        }
        kind.reset();
        // Panel texts are kept in the hooks, which outlive the kind, so they are emptied before
        // the next case.
        hooks.panel.clear();
    }
}

TEST_F(RulesTest, ColourWarnsWhenOneCellLeftHoldsAComponent)
{
    StartKind<ColourKind>("task { type_task = 10101 type_task = 10101 } task { type_task = 10106 }");
    SetCells({kMagenta, kGreen, kGreen, kBlue, kCyan});
    EXPECT_EQ(kind->CheckRules(N(kCyan)), nullptr);
    EXPECT_TRUE(hooks.HasPanelText("SYSTEM_LAST_RED"));
    SetCells({kMagenta, kYellow, kGreen, kBlue, kCyan});
    EXPECT_EQ(kind->CheckRules(N(kCyan)), nullptr);
    // The test does not clear the panel between the two checks, so the earlier warning must be
    // gone once yellow gives red a second holder.
    EXPECT_FALSE(hooks.HasPanelText("SYSTEM_LAST_RED"));
}

TEST_F(RulesTest, WithoutABallOnTheWheelTheRuleCountsNoBallColour)
{
    StartKind<ColourKind>("task { type_task = 10103 }");
    SetCells({kRed, kGreen, kYellow, kRed, kGreen});
    // No cell holds blue, so the blue ball alone satisfies the task; without it the same wheel
    // breaks the rule.
    EXPECT_STREQ(kind->CheckRules(N(kBlue)), nullptr);
    EXPECT_STREQ(kind->CheckRules(kNoBallValue), "SYSTEM_NOT_BLUE");
}

// The sectors a "last of a component" hint lights: the one rim cell with that component, and none
// when the ball in the wheel has it too or white (no component) is all that is left.
TEST_F(RulesTest, TheLastCellWithAComponentIsMarkedUnlessTheBallHasItToo)
{
    StartKind<ColourKind>("task { type_task = 10101 }");
    std::vector<int32_t> cells(kind->SectorCount(), kWhite);
    cells[0] = kMagenta;
    cells[1] = kGreen;
    cells[2] = kBlue;
    SetCells(cells);
    // Runs a marker on zeroed flags, one byte per sector, and returns the numbers of the sectors
    // it set.
    const auto marked = [this](HintMarker marker) {
        const Wheel& wheel = *kind->GetWheel();
        std::vector<uint8_t> flags(wheel.sectors.count, 0);
        marker(wheel, flags.data());
        std::vector<int> sectors;
        for (size_t s = 0; s < flags.size(); ++s)
            if (flags[s])
                sectors.push_back(static_cast<int>(s));
        return sectors;
    };
    // The marker takes only the wheel and the flags, so the ball reaches it through the hooks.
    hooks.firstBall = N(kWhite);
    EXPECT_EQ(marked(MarkLastRed), std::vector<int>{0});
    EXPECT_EQ(marked(MarkLastGreen), std::vector<int>{1});
    EXPECT_TRUE(marked(MarkLastBlue).empty());  // magenta and blue
    // Yellow holds red and green, so magenta and green are no longer the last holders of those
    // components.
    hooks.firstBall = N(kYellow);
    EXPECT_TRUE(marked(MarkLastRed).empty());
    EXPECT_TRUE(marked(MarkLastGreen).empty());
}

}  // namespace
}  // namespace rules
