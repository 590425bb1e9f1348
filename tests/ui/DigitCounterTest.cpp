#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ToolkitFixture.h"
#include "base/GameClock.h"
#include "ui/DigitCounter.h"
#include "ui/WidgetScreen.h"

using toolkit::ToolkitTest;

namespace {

// Digit pictures 4 x 6, each in a grey of its own.
uint32_t DigitGrey(int digit)
{
    return 0x141414u * static_cast<uint32_t>(digit + 1);
}

class CounterTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        MakeScreen(40, 12);
        for (int i = 0; i < 10; ++i)
            WritePicture("d\\" + std::to_string(i), 4, 6, DigitGrey(i));
        screen.background = new Image;
        screen.background->CreateSurface(40, 12);
        screen.background->surface->Fill(nullptr, 0);
    }
    DigitCounter* Add(bool stepMode, int digits, int value)
    {
        auto* counter = new DigitCounter(stepMode);
        counter->Load("d\\", 2, 3, digits, value, 10);
        screen.AddChild(counter);
        return counter;
    }
    // The digit shown at a pixel of the screen, or -1.
    int DigitAt(int x, int y) const
    {
        const uint32_t pixel = BackImage.surface->GetPixel(x, y);
        for (int i = 0; i < 10; ++i) {
            if (pixel == PixelOf(DigitGrey(i)))
                return i;
        }
        return -1;
    }
    // The digits as they read from left to right.
    std::string Shown(const DigitCounter& counter) const
    {
        std::string digits;
        for (int p = 0; p < counter.digits; ++p)
            digits += static_cast<char>('0' + DigitAt(2 + 4 * p + 1, 3 + 3));
        return digits;
    }
    WidgetScreen screen;
};

}  // namespace

TEST_F(CounterTest, DigitsOfAnyNumberStayInsideThePictures)
{
    const DigitCounter* three = Add(false, 3, 0);
    struct Case {
        int64_t n;
        int d2, d1, d0;
    } cases[] = {{1234, 2, 3, 4}, {-1, 9, 9, 9}, {-998, 0, 0, 2}, {-1000, 0, 0, 0},
                 {-1001, 9, 9, 9}, {INT_MIN, 3, 5, 2}, {INT_MAX, 6, 4, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(three->DigitOf(c.n, 2), c.d2) << c.n;
        EXPECT_EQ(three->DigitOf(c.n, 1), c.d1) << c.n;
        EXPECT_EQ(three->DigitOf(c.n, 0), c.d0) << c.n;
    }
    // Ten places: the modulus does not fit 32 bits.
    const DigitCounter* ten = Add(false, 10, 0);
    EXPECT_EQ(ten->modulus, INT64_C(10000000000));
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(ten->DigitOf(-1, p), 9);
}

TEST_F(CounterTest, ShowsItsValueAndMinusOneAsNines)
{
    DigitCounter* counter = Add(false, 3, 42);
    screen.Frame();
    EXPECT_EQ(Shown(*counter), "042");
    counter->SetValue(-1);
    screen.Frame();
    EXPECT_EQ(Shown(*counter), "999");
    EXPECT_EQ(counter->GetRect().right, 2 + 12);
}

TEST_F(CounterTest, EachPlaceTurnsTheShorterWay)
{
    DigitCounter* counter = Add(false, 1, 9);
    counter->SetRollTime(1.0);
    // 9 to 1 goes forward through 0: halfway into the first step 9 has moved down by half a
    // picture and 0 comes in from above.
    counter->SetTarget(1);
    counter->rollStart = GameTime() - 0.05;
    counter->Draw(&BackImage);
    counter->DrawAt(&BackImage, 0, 0);
    EXPECT_EQ(DigitAt(3, 3), 0);
    EXPECT_EQ(DigitAt(3, 8), 9);
    // 1 to 9 goes backward through 0: 1 moves up, 0 comes from below.
    counter->SetValue(1);
    counter->SetTarget(9);
    counter->rollStart = GameTime() - 0.05;
    counter->DrawAt(&BackImage, 0, 0);
    EXPECT_EQ(DigitAt(3, 3), 1);
    EXPECT_EQ(DigitAt(3, 8), 0);
    // Two steps: after 0.2 s of a 1 s roll the place has arrived and the roll ends.
    counter->rollStart = GameTime() - 0.21;
    counter->DrawAt(&BackImage, 0, 0);
    EXPECT_EQ(counter->value, 9);
    EXPECT_FALSE(counter->Rolling());
}

TEST_F(CounterTest, TargetsQueueUpToThreeAndTheValueShownIsNoTarget)
{
    DigitCounter* counter = Add(false, 3, 5);
    ListenForSounds();
    counter->SetTarget(5);
    EXPECT_FALSE(counter->Rolling());
    screen.Frame();
    EXPECT_EQ(HeardSounds(), "");

    counter->SetTarget(10);
    counter->SetTarget(10);  // equal to the last queued: ignored
    counter->SetTarget(20);
    counter->SetTarget(30);
    EXPECT_EQ(counter->targets, (std::vector<int32_t>{10, 20, 30}));
    counter->SetTarget(40);
    EXPECT_EQ(counter->targets, (std::vector<int32_t>{10, 20, 40}));
    EXPECT_EQ(counter->nextValue, 10);

    // Rolled through: every target reached in turn, ending at the last.
    std::vector<int32_t> reached;
    for (int frame = 0; frame < 2000 && counter->Rolling(); ++frame) {
        NextFrame();
        screen.Frame();
        if (reached.empty() || reached.back() != counter->value)
            reached.push_back(counter->value);
    }
    EXPECT_EQ(reached, (std::vector<int32_t>{5, 10, 20, 40}));
    EXPECT_EQ(counter->rollStart, 0.0);
}

TEST_F(CounterTest, StepModeCountsOneUnitAtATimeWithAClickEachStep)
{
    DigitCounter* counter = Add(true, 3, 7);
    counter->SetRollTime(1.0);
    ListenForSounds();
    counter->SetTarget(12);
    EXPECT_EQ(counter->nextValue, 8);
    std::vector<int32_t> values;
    const double start = GameTime();
    double end = start;
    for (int frame = 0; frame < 1000 && counter->Rolling(); ++frame) {
        NextFrame();
        screen.Frame();
        if (values.empty() || values.back() != counter->value)
            values.push_back(counter->value);
        end = GameTime();
    }
    EXPECT_EQ(values, (std::vector<int32_t>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(HeardSounds(), "counter_hit counter_hit counter_hit counter_hit counter_hit");
    // Five steps of a tenth of the roll time each (a frame of slack per step).
    EXPECT_NEAR(end - start, 0.5, 0.06);
}

TEST_F(CounterTest, NoRollingWhileHeld)
{
    DigitCounter* counter = Add(false, 2, 0);
    counter->SetRollTime(0.1);
    counter->HoldFor(0.5);
    counter->SetTarget(3);
    for (int frame = 0; frame < 30; ++frame) {
        NextFrame();
        screen.Frame();
    }
    EXPECT_EQ(counter->value, 0);
    for (int frame = 0; frame < 40; ++frame) {
        NextFrame();
        screen.Frame();
    }
    EXPECT_EQ(counter->value, 3);
}

TEST_F(CounterTest, AnIconRowShowsItsCountClampedToItsRoom)
{
    WritePicture("heart", 3, 4, 0xFF0000);
    auto* row = new IconRow;
    row->Setup(2, 1, 4, "heart");
    screen.AddChild(row);
    EXPECT_EQ(row->GetRect().right, 2 + 12);
    row->SetCount(9);
    EXPECT_EQ(row->count, 4);
    screen.Frame();
    EXPECT_EQ(BackImage.surface->GetPixel(13, 1), PixelOf(0xFF0000));
    row->SetCount(-2);
    EXPECT_EQ(row->count, 0);
    screen.Frame();
    EXPECT_EQ(BackImage.surface->GetPixel(2, 1), 0u);
    EXPECT_EQ(BackImage.surface->GetPixel(13, 1), 0u);
}

TEST_F(CounterTest, ARepaintShowsTheRollWhereItStandsWithoutClicking)
{
    DigitCounter* counter = Add(false, 1, 0);
    counter->SetRollTime(1.0);
    ListenForSounds();
    counter->SetTarget(5);
    // Every frame advances the roll and is then repainted twice, as an owner's redraw does.
    for (int frame = 0; frame < 200 && counter->Rolling(); ++frame) {
        NextFrame();
        screen.Frame();
        const std::string shown = Shown(*counter);
        counter->Draw(&BackImage);
        EXPECT_EQ(Shown(*counter), shown) << frame;
        counter->Draw(&BackImage);
    }
    EXPECT_EQ(counter->value, 5);
    EXPECT_EQ(HeardSounds(), "counter_hit counter_hit counter_hit counter_hit counter_hit");
}
