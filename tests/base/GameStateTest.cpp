/*
 * Checks the frame clock, two random generators, a spline and the score and lives counters against
 * worked values. The clock tests advance FakeMilliseconds by hand, and UpdateClock turns each
 * advance into a smoothed frame time. Clock, generators and counters are global, so the tests
 * reset, seed or restore them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/CatmullRom.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Random.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"

namespace {

class GameClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetClock();
        UseFakeClock();
    }
    void TearDown() override
    {
        UseRealClock();
        ResetClock();
    }

    // One update after ms milliseconds.
    void Step(uint32_t ms)
    {
        FakeMilliseconds += ms;
        UpdateClock();
    }
};

TEST_F(GameClockTest, FirstUpdateCountsHalfTheCap)
{
    FakeMilliseconds = 123456;
    UpdateClock();
    EXPECT_DOUBLE_EQ(FrameTime(), 0.05);
    EXPECT_DOUBLE_EQ(GameTime(), 0.05);
}

TEST_F(GameClockTest, SmoothedSteps)
{
    struct Case {
        const char* what;
        uint32_t start;
        std::vector<uint32_t> steps;  // after the first update
        double frameTime;
    };
    // The mean covers at most five steps, each capped at 0.1 s, so the pause gives (4 * 0.02 +
    // 0.1) / 5 = 0.036. In the wrapping case the counter goes from 0xFFFFFFF0 to 4, and the
    // difference modulo 2^32 is still 20 ms.
    const Case cases[] = {
        {"mean of the last five, not the last step", 1000, {20, 20, 20, 20, 30}, 0.022},
        {"a pause counts as 0.1 s", 1000, {20, 20, 20, 20, 5000}, 0.036},
        {"the capped step stays for five frames", 1000, {20, 20, 20, 20, 5000, 20, 20, 20, 20}, 0.036},
        {"and then leaves the mean", 1000, {20, 20, 20, 20, 5000, 20, 20, 20, 20, 20}, 0.02},
        {"steps within one millisecond do not count", 1000, {20, 0, 0}, 0.02},
        {"only zero steps give half the cap", 1000, {0, 0}, 0.05},
        {"the millisecond counter wraps", 0xFFFFFFF0u, {20, 20}, 0.02},
        {"a clock that starts at 0", 0, {20}, 0.02},
    };
    for (const Case& c : cases) {
        // Without this reset the steps of the previous case would still count in the mean.
        ResetClock();
        FakeMilliseconds = c.start;
        UpdateClock();
        for (uint32_t ms : c.steps)
            Step(ms);
        EXPECT_NEAR(FrameTime(), c.frameTime, 1e-12) << c.what;
    }
}

TEST_F(GameClockTest, GameTimeIsTheSumOfSmoothedSteps)
{
    FakeMilliseconds = 500;
    UpdateClock();   // 0.05
    Step(20);        // mean of {0.02}
    Step(40);        // mean of {0.02, 0.04}
    EXPECT_NEAR(GameTime(), 0.05 + 0.02 + 0.03, 1e-12);
}

TEST(Random, GameRandomFromAKnownSeed)
{
    SeedGameRandom(0);
    // The result is the state without its low 16 bits: 2531011 / 65536 is 38.6, so 38.
    EXPECT_EQ(GameRandom(), 38);  // state 2531011
    SeedGameRandom(1);
    EXPECT_EQ(GameRandom(), 41);
    EXPECT_EQ(GameRandom(), 18467);
    EXPECT_EQ(GameRandom(), 6334);
}

TEST(Random, CrtGeneratorIsSeparateAnd15Bit)
{
    CrtSrand(1);
    SeedGameRandom(1);
    EXPECT_EQ(CrtRand(), 41);
    for (int i = 0; i < 100; ++i)
        GameRandom();
    EXPECT_EQ(CrtRand(), 18467);  // the game generator's draws leave it alone
    // The seed fixes the sequence, so whether 100000 draws reach kRandomMax does not vary between
    // runs.
    int highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int v = CrtRand();
        ASSERT_GE(v, 0);
        highest = v > highest ? v : highest;
    }
    EXPECT_EQ(highest, kRandomMax);
}

TEST(CatmullRom, EasesBetweenTheMiddlePoints)
{
    EXPECT_DOUBLE_EQ(CatmullRom(0.0f, 3, 3, 8, 8), 3.0);
    EXPECT_DOUBLE_EQ(CatmullRom(1.0f, 3, 3, 8, 8), 8.0);
    EXPECT_DOUBLE_EQ(CatmullRom(0.5f, 0, 0, 1, 1), 0.5);
    EXPECT_DOUBLE_EQ(CatmullRom(0.5f, 0, 1, 2, 3), 1.5);  // evenly spaced points: a straight line
}

TEST(GameValues, StartValuesAndPlainArithmetic)
{
    // These reads need untouched counters, so a test that changes them must put the start values
    // back, as the last two lines here do.
    EXPECT_EQ(GetScore(), 0);
    EXPECT_EQ(GetLives(), 3);
    EXPECT_EQ(GetBallReserve(), 4);
    EXPECT_FALSE(IsBeginnerMode());
    EXPECT_EQ(GetGameResult(), 0);
    AddScore(150);
    AddScore(-200);
    EXPECT_EQ(GetScore(), -50);
    AddLives(-4);
    EXPECT_EQ(GetLives(), -1);
    SetScore(0);
    SetLives(3);
}

TEST(GameValues, TheScoreStopsAtTheEdgesOfItsType)
{
    SetScore(INT32_MAX);
    // The sum would overflow int32_t, so AddScore has to stop at the limit instead of wrapping to
    // a negative score.
    AddScore(250);  // a puzzle won at the top
    EXPECT_EQ(GetScore(), INT32_MAX);
    SetScore(INT32_MIN + 10);
    AddScore(-100);
    EXPECT_EQ(GetScore(), INT32_MIN);
    SetScore(0);
}

}  // namespace
