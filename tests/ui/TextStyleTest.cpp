/*
 * Follows styled text from parameter tree to pixels. ParseTextStyle and ParseTextItems turn tree
 * entries into styles and texts, ColourAt picks a style's colour for a given clock time, and
 * RichTextLine splits each text into letter and picture runs that it measures and draws. The
 * colour tests need no fixture. The parsing and layout tests use ToolkitTest for trees, pictures
 * and a screen, and the failures that end the program run in a child process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ToolkitFixture.h"
#include "draw/BitmapFont.h"
#include "ui/RichText.h"
#include "ui/TextStyle.h"

using toolkit::ToolkitTest;

namespace {

// Style colours keep red in the lowest byte and blue in the third, so a tree entry of [1, 2, 3]
// reads 0x030201.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;

TextStyle Style(uint32_t colour, uint32_t flip, double time, bool hard)
{
    TextStyle style;
    style.colour = colour;
    style.flipColour = flip;
    style.flipTime = time;
    style.hard = hard;
    return style;
}

}  // namespace

TEST(TextStyleColour, HardStyleSwitchesEveryFlipTimeInPhaseWithTheClock)
{
    // The colour shows while the count of whole flip times is even: 0.41 / 0.4 gives 1 and the
    // flip colour, 0.81 / 0.4 gives 2 and the colour again. The times avoid the exact switching
    // points, where rounding could decide.
    const TextStyle hard = Style(kRed, kBlue, 0.4, true);
    EXPECT_EQ(hard.ColourAt(0.0), kRed);
    EXPECT_EQ(hard.ColourAt(0.39), kRed);
    EXPECT_EQ(hard.ColourAt(0.41), kBlue);
    EXPECT_EQ(hard.ColourAt(0.79), kBlue);
    EXPECT_EQ(hard.ColourAt(0.81), kRed);
    EXPECT_EQ(hard.ColourAt(100.1), kRed);  // 100.1 = 125 periods + 0.1
}

TEST(TextStyleColour, BlendedStyleRunsATriangleFromTheFlipColourToTheColourAndBack)
{
    // Unlike a hard style, a blended one starts from the flip colour. Halfway, at 0.5, red is (200
    // + 100) / 2 = 150, or 0x96; after 1.0 the blend runs back, so 1.5 gives the same value.
    const TextStyle pulse = Style(0x0000C8, 0x000064, 1.0, false);  // red 200 against red 100
    EXPECT_EQ(pulse.ColourAt(0.0), 0x000064u);
    EXPECT_EQ(pulse.ColourAt(0.5), 0x000096u);
    EXPECT_EQ(pulse.ColourAt(1.0), 0x0000C8u);
    EXPECT_EQ(pulse.ColourAt(1.5), 0x000096u);
    EXPECT_EQ(pulse.ColourAt(0.25), 0x00007Du);  // trunc(200 * 0.25 + 100 * 0.75)
}

TEST(TextStyleColour, FlipTimeOfZeroOrLessShowsTheColourSteadily)
{
    // A flip time that is not positive cannot serve as a period, so the flip colour must not show
    // at any time, hard or blended.
    for (double time : {0.0, -1.0}) {
        for (bool hard : {false, true}) {
            const TextStyle style = Style(kRed, kBlue, time, hard);
            EXPECT_EQ(style.ColourAt(0.0), kRed);
            EXPECT_EQ(style.ColourAt(0.7), kRed);
        }
    }
}

TEST(TextStyleColour, DefaultsArePureGreenWithAFlipOfPointFourSeconds)
{
    const TextStyle style;
    EXPECT_EQ(style.colour, kGreen);
    EXPECT_EQ(style.flipColour, kGreen);
    EXPECT_DOUBLE_EQ(style.flipTime, 0.4);
    EXPECT_FALSE(style.hard);
    // Both ends of the blend are the same green, so a default style looks steady although its flip
    // time is not zero.
    EXPECT_EQ(style.ColourAt(0.3), kGreen);
}

class TextStyleParse : public ToolkitTest {};

TEST_F(TextStyleParse, EntriesOverwriteOnlyWhatTheyName)
{
    // COLOR without FLIP_COLOR sets both colours, which makes the text steady, while FLIP_COLOR
    // alone leaves the colour as it was. In the out-of-range case 300.7 becomes 300 and keeps its
    // low byte 0x2C, -1 becomes 0xFF and 16.9 becomes 0x10, giving 0x10FF2C.
    struct Case {
        const char* tree;
        uint32_t colour;
        uint32_t flip;
        float time;
        bool hard;
    } cases[] = {
        {"COLOR = [255, 0, 0]", kRed, kRed, 0.4f, false},                  // steady
        {"FLIP_COLOR = [0, 0, 255]", kGreen, kBlue, 0.4f, false},          // pulses from green
        {"COLOR = [255] FLIP_TIME = 2", kRed, kRed, 2.0f, false},          // short array: 0 for the rest
        {"COLOR = [300.7, -1, 16.9]", 0x10FF2C, 0x10FF2C, 0.4f, false},    // truncated, cut to 8 bits
        {"HARD = 0 FLIP_TIME = 0.25", kGreen, kGreen, 0.25f, true},        // any value makes it hard
        {"COLOR = []", 0, 0, 0.4f, false},
    };
    for (const Case& c : cases) {
        TextStyle style;
        // Starts as true so that the cases expecting false prove the parser clears it when HARD is
        // absent.
        style.hard = true;
        ParseTextStyle(Tree(c.tree), &style);
        EXPECT_EQ(style.colour, c.colour) << c.tree;
        EXPECT_EQ(style.flipColour, c.flip) << c.tree;
        // Compared as floats because 0.4f and the double 0.4 are not equal.
        EXPECT_FLOAT_EQ(static_cast<float>(style.flipTime), c.time) << c.tree;
        EXPECT_EQ(style.hard, c.hard) << c.tree;
    }
}

TEST_F(TextStyleParse, MessageEntriesOfEveryForm)
{
    TextItems items;
    // Even without an entry the list gets one item with an empty text, so a caller finds something
    // at index 0.
    ParseTextItems(nullptr, &items);
    ASSERT_EQ(items.items.count, 1);
    EXPECT_STREQ(items.items[0]->text, "");

    const ParamBlock* root = Tree(R"(
        plain = "Hello"
        rich {
            COLOR = [255, 0, 0]  FLIP_COLOR = [0, 0, 255]
            FONE_COLOR = [1, 2, 3]
            TEXT = "first"
            TEXT { COLOR = [0, 0, 255] HARD = 1 TEXT = "second" }
            TEXT { COLOR = [9, 9, 9] }
            TEXT { TEXT = "third" }
            other = "ignored"
        }
    )");
    ParseTextItems(FindParam(root, "plain"), &items);
    // The list still held the item of the null parse, so a count of 1 shows that parsing starts by
    // emptying it.
    ASSERT_EQ(items.items.count, 1);
    EXPECT_STREQ(items.items[0]->text, "Hello");
    EXPECT_EQ(items.items[0]->style.colour, kGreen);

    ParseTextItems(FindParam(root, "rich"), &items);
    ASSERT_EQ(items.items.count, 3);  // the sub-block without TEXT adds nothing
    EXPECT_EQ(items.backgroundColour, 0x030201u);
    // FONE_COLOR on its own sets the flip colour too, just as COLOR does for text.
    EXPECT_EQ(items.backgroundFlipColour, 0x030201u);
    EXPECT_FLOAT_EQ(static_cast<float>(items.backgroundFlipTime), 0.4f);

    EXPECT_STREQ(items.items[0]->text, "first");
    EXPECT_EQ(items.items[0]->style.colour, kRed);
    // A plain string in the block takes the block's style whole, flip colour included.
    EXPECT_EQ(items.items[0]->style.flipColour, kBlue);

    EXPECT_STREQ(items.items[1]->text, "second");
    EXPECT_EQ(items.items[1]->style.colour, kBlue);
    // The sub-block names its own COLOR, so its flip colour follows that blue, not the block's.
    EXPECT_EQ(items.items[1]->style.flipColour, kBlue);
    EXPECT_TRUE(items.items[1]->style.hard);

    // Neither colour of its own: the block's colour, steadily (the block's flip colour is lost).
    EXPECT_STREQ(items.items[2]->text, "third");
    EXPECT_EQ(items.items[2]->style.colour, kRed);
    EXPECT_EQ(items.items[2]->style.flipColour, kRed);
}

TEST_F(TextStyleParse, ResetEmptiesTheListAndBlackensTheBackground)
{
    TextItems items;
    // The background is given a colour other than black first, so that the reset has something to
    // undo.
    ParseTextItems(FindParam(Tree("m { FONE_COLOR = [5, 5, 5] TEXT = \"x\" }"), "m"), &items);
    items.Reset();
    EXPECT_EQ(items.items.count, 0);
    EXPECT_EQ(items.backgroundColour, 0u);
    EXPECT_DOUBLE_EQ(items.backgroundFlipTime, 0.4);
}

TEST_F(TextStyleParse, ATextOfAnotherTypeEndsTheProgram)
{
    // TEXT may be a string or a block; a number is neither.
    const ParamBlock* root = Tree("m { TEXT = 5 }");
    EXPECT_EXIT(
        {
            TextItems items;
            ParseTextItems(FindParam(root, "m"), &items);
        },
        testing::ExitedWithCode(2), "MustParamBlock");
}

class RichText : public ToolkitTest {
protected:
    void SetUp() override
    {
        // The base class comes first, since WritePicture needs its folder. The cases below count
        // on letters 3 wide and 5 high and on a picture of 4 x 7.
        ToolkitTest::SetUp();
        toolkit::MakeFont(&font);
        WritePicture("pic", 4, 7, 0xFF0000);
    }
    BitmapFont font;
};

TEST_F(RichText, RunsFromTextPicturesAndEscapes)
{
    // Widths add up and the tallest run sets the height: "ab<pic>cd" is 6 + 4 + 6 = 16 wide and 7
    // high. A bracket that is never closed drops the rest of the text, so "ab <pic" keeps three
    // characters, 9 wide, and a lone "<" leaves no run.
    struct Case {
        const char* text;
        std::vector<int> kinds;
        int width;
        int height;
    } cases[] = {
        {"a<<b", {RichTextRun::kText}, 9, 5},                                               // "a<b"
        {"ab<pic>cd", {RichTextRun::kText, RichTextRun::kImage, RichTextRun::kText}, 16, 7},
        {"<pic>", {RichTextRun::kImage}, 4, 7},
        {"ab <pic", {RichTextRun::kText}, 9, 5},                                            // unclosed: "ab "
        {"", {}, 0, 0},
        {"<", {}, 0, 0},
    };
    for (const Case& c : cases) {
        RichTextLine line(&font);
        line.Append(c.text, TextStyle());
        std::vector<int> kinds;
        for (const RichTextRun* run : line.runs)
            kinds.push_back(run->Kind());
        EXPECT_EQ(kinds, c.kinds) << c.text;
        EXPECT_EQ(line.width, c.width) << c.text;
        EXPECT_EQ(line.height, c.height) << c.text;
    }
    RichTextLine line(&font);
    // Each pair of brackets stands for one, so four become two, and the escape does not split the
    // run.
    line.Append("x<<<<y", TextStyle());
    ASSERT_EQ(line.runs.count, 1);
    EXPECT_STREQ(static_cast<const TextRun*>(line.runs[0])->text, "x<<y");
}

TEST_F(RichText, AppendItemsKeepsEveryPartsStyle)
{
    RichTextLine line(&font);
    // The second text breaks into a letter run and a picture run, so two entries make three runs.
    line.AppendItems(FindParam(Tree("m { TEXT = \"ab\" TEXT { COLOR = [255, 0, 0] TEXT = \"c<pic>\" } }"), "m"));
    ASSERT_EQ(line.runs.count, 3);
    EXPECT_EQ(static_cast<const TextRun*>(line.runs[0])->style.colour, kGreen);
    EXPECT_EQ(static_cast<const TextRun*>(line.runs[1])->style.colour, kRed);
    // Three letters of 3 and one picture of 4 make 13.
    EXPECT_EQ(line.width, 3 * 3 + 4);
}

TEST_F(RichText, RunsHangFromOneTopEdgeAndStayInsideTheClip)
{
    MakeScreen(40, 20);
    RichTextLine line(&font);
    // The letter takes columns 2 to 4, so the picture begins at 5 and would reach column 8; the
    // clip, whose right edge is exclusive, removes that last column.
    line.Append("a<pic>", Style(0xFFFFFF, 0xFFFFFF, 0.4, false));
    // A clip reaching outside the target is kept inside it.
    line.Draw(&BackImage, 2, 3, Rect{-50, -50, 8, 500}, 255);
    EXPECT_NE(BackImage.surface->GetPixel(2, 3), 0u);                  // the text
    // The picture after it, from the same top (blended at 255, which comes just short of a copy).
    EXPECT_EQ(BackImage.surface->GetPixel(5, 3), 0xF000u);
    EXPECT_EQ(BackImage.surface->GetPixel(7, 9), 0xF000u);
    EXPECT_EQ(BackImage.surface->GetPixel(8, 3), 0u);                  // clipped at 8
    EXPECT_EQ(BackImage.surface->GetPixel(5, 10), 0u);                 // the picture is 7 high
}

TEST_F(RichText, AMissingInlinePictureEndsTheProgram)
{
    // The line is built inside the statement because Append itself loads the picture and ends the
    // process.
    EXPECT_EXIT(
        {
            RichTextLine line(&font);
            line.Append("<nothing>", TextStyle());
        },
        testing::ExitedWithCode(2), "Cannot load bitmap - nothing");
}
