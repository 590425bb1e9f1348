/*
 * Drives a Slider on a small WidgetScreen frame by frame, with simulated mouse input and a clock
 * that moves 0.01 s a frame. Frame advances the clock first, delivers the events next and runs the
 * screen last. A press passed to Frame is therefore new to the slider, while LeftDown called
 * before Frame reaches it only as a button already held. The tests use this difference to tell
 * arrow clicks from dragging.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ToolkitFixture.h"
#include "base/GameClock.h"
#include "ui/Slider.h"
#include "ui/WidgetScreen.h"

using toolkit::ToolkitTest;

namespace {

// Arrows 6 x 6, a track of 20 x 4, a thumb of 4 x 8 and gaps of 2: the slider is 36 wide, its
// left arrow at x 0..6, the right one at 30..36, the values on the columns 8 to 28.
class SliderTest : public ToolkitTest {
protected:
    // The pictures have to exist before LoadImages reads them by their shared prefix.
    void SetUp() override
    {
        ToolkitTest::SetUp();
        MakeScreen(40, 12);
        for (const char* part : {"left_up", "left_down", "left_select", "right_up", "right_down", "right_select"})
            WritePicture(std::string("sl_") + part, 6, 6, 0x4080C0);
        WritePicture("sl_left", 20, 4, 0x00FF00);
        WritePicture("sl_right", 20, 4, 0x0000FF);
        WritePicture("sl_bar", 4, 8, 0xFFFFFF);
        screen.background = new Image;
        screen.background->CreateSurface(40, 12);
        screen.background->surface->Fill(nullptr, 0);
        slider = new Slider(2);
        slider->LoadImages(0, 0, "sl");
        screen.AddChild(slider);
        screen.RefreshAll();
    }
    // One frame: the clock and the one-frame mouse bits move on, then the events of the frame
    // arrive, then the slider runs.
    template <typename Events>
    void Frame(Events events)
    {
        NextFrame();
        events();
        screen.Frame();
    }
    void Frame()
    {
        Frame([] {});
    }
    WidgetScreen screen;
    Slider* slider = nullptr;
};

}  // namespace

TEST_F(SliderTest, LaysOutArrowsTrackAndThumb)
{
    // The width is 6 + 2 + 20 + 2 + 6 = 36, and the thumb, as the tallest part, sets the height of
    // 8. The arrows are centred on it: (8 - 6) / 2 = 1.
    EXPECT_EQ(slider->width, 36);
    EXPECT_EQ(slider->height, 8);
    EXPECT_EQ(slider->trackStart, 8);
    EXPECT_EQ(slider->trackEnd, 28);
    EXPECT_EQ(slider->left.rect.top, 1);
    EXPECT_EQ(slider->right.rect.left, 30);
}

TEST_F(SliderTest, ArrowsStepAndClampToTheRange)
{
    slider->min = 0;
    slider->max = 255;
    slider->step = 2;
    // With a step of 2, 254 would reach 256 and is held at 255, and 1 would reach -1 and is held
    // at 0.
    struct Case {
        int x;
        int from;
        int to;
    } cases[] = {{32, 254, 255}, {32, 255, 255}, {32, 10, 12}, {2, 1, 0}, {2, 0, 0}, {2, 10, 8}};
    for (const Case& c : cases) {
        slider->value = c.from;
        MoveMouse(c.x, 4);
        // Lets the arrow notice the pointer before the button goes down.
        Frame();
        Frame(LeftDown);
        EXPECT_EQ(slider->value, c.to) << "from " << c.from << " at x " << c.x;
        Frame(LeftUp);
        // Leaves the slider entirely, so the next case begins with no arrow under the pointer.
        MoveMouse(-100, -100);
        Frame();
    }
}

TEST_F(SliderTest, HoldingAnArrowStepsAtOnceThenAfterAPauseThenQuickly)
{
    slider->max = 1000;
    // Starting mid-range leaves room for every step, as a clamped step would not change the value
    // and would go unrecorded.
    slider->value = 500;
    MoveMouse(33, 4);
    Frame();
    std::vector<double> steps;
    // The first Frame of the loop moves the clock by 0.01 s, so the first step is expected at time
    // 0.
    const double start = GameTime() + 0.01;
    int last = slider->value;
    for (int frame = 0; frame < 100; ++frame) {  // one second
        // The button is pressed on the first frame only and then stays down, so later steps come
        // from repeating.
        Frame(frame == 0 ? LeftDown : [] {});
        if (slider->value != last)
            steps.push_back(GameTime() - start);
        last = slider->value;
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 0.0, 1e-9);
    EXPECT_NEAR(steps[1], 0.66, 0.015);  // repeating starts after 0.6 s, the next step 0.05 s on
    // Steps can fall only on frames 0.01 s apart, so the gap is 0.05 or 0.06 s; the tolerance
    // admits both.
    for (size_t i = 2; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i] - steps[i - 1], 0.055, 0.01);  // more than 0.05 s since the last step
}

TEST_F(SliderTest, DraggingOnTheTrackMapsTheColumnToTheNearestValue)
{
    slider->min = 0;
    slider->max = 5;
    // The value is (x - 8) * 5 / 20, rounded: column 18 gives 2.5 and becomes 3, column 17 gives
    // 2.25 and becomes 2. Columns 6 and 29 lie in the gaps and are held to the ends of the range.
    struct Case {
        int x;
        int value;
    } cases[] = {{6, 0}, {8, 0}, {18, 3}, {17, 2}, {28, 5}, {29, 5}};
    // Pressed once for all cases, so the slider follows a held button from column to column.
    LeftDown();
    for (const Case& c : cases) {
        MoveMouse(c.x, 4);
        Frame();
        EXPECT_EQ(slider->value, c.value) << "x " << c.x;
    }
    Frame(LeftUp);
    MoveMouse(18, 20);  // below the slider: no drag
    slider->value = 1;
    Frame(LeftDown);
    EXPECT_EQ(slider->value, 1);
}

TEST_F(SliderTest, AnEmptyRangeOrATrackWithoutLengthDividesByNothing)
{
    // With max equal to min there is no range to divide by, and the thumb rests at the track
    // start.
    slider->min = slider->max = slider->value = 3;
    Frame();
    EXPECT_EQ(slider->thumbX, slider->trackStart);
    slider->max = 9;
    // A track of zero length yields min for any column, whether asked directly or through a drag.
    slider->trackEnd = slider->trackStart;
    EXPECT_EQ(slider->ValueAtColumn(slider->trackStart + 5), 3);
    LeftDown();
    MoveMouse(15, 4);
    Frame();
    EXPECT_EQ(slider->value, 3);
}

TEST_F(SliderTest, EnteringAnArrowPlaysItsSoundOnce)
{
    ListenForSounds();
    MoveMouse(2, 4);
    Frame();
    // Neither resting on the arrow nor moving within it may repeat the sound.
    Frame();
    MoveMouse(3, 3);
    Frame();
    EXPECT_EQ(HeardSounds(), "menu_toggle");
    ListenForSounds();
    // Crossing the track is silent, so the single sound belongs to the right arrow.
    MoveMouse(15, 4);
    Frame();
    MoveMouse(33, 4);
    Frame();
    EXPECT_EQ(HeardSounds(), "menu_toggle");
}

TEST_F(SliderTest, TrackPicturesOfTwoSizesEndTheProgram)
{
    WritePicture("bad_left", 20, 4, 0x00FF00);
    WritePicture("bad_right", 21, 4, 0x0000FF);
    // The arrow pictures are supplied so that the 20 against 21 width is what ends the program,
    // not a missing file.
    for (const char* part : {"left_up", "left_down", "left_select", "right_up", "right_down", "right_select"})
        WritePicture(std::string("bad_") + part, 6, 6, 0x4080C0);
    EXPECT_EXIT(
        {
            Slider bad;
            bad.LoadImages(0, 0, "bad");
        },
        testing::ExitedWithCode(2), "SIZE\\(bad_left\\)!=SIZE\\(bad_right\\)");
}
