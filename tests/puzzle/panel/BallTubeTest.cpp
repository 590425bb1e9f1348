// The ball tube with plain 20 x 20 pictures: the spacing from the number of tasks, a released
// ball's fall and bounce to rest on the pile, releases queued a fall time apart, an empty tube,
// and no repaint while nothing moves.

#include <cmath>

#include "PanelFixture.h"
#include "base/GameClock.h"
#include "puzzle/panel/BallTube.h"

namespace {

// Balls are 0xFFFF and the background 0x1234, so a single pixel tells which was drawn. tube_ is
// declared last and is therefore destroyed before the pictures and the background handed to it.
class BallTubeTest : public panelfix::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        background_.CreateSurface(800, 600);
        background_.surface->Fill(nullptr, 0x1234);
    }
    void MakeBalls(int n, int size = 20)
    {
        for (int i = 0; i < n; ++i) {
            auto* ball = new Image;
            ball->CreateSurface(size, size);
            ball->surface->Fill(nullptr, 0xFFFF);
            pictures_.Add(ball);
        }
        tube_.SetBalls(pictures_);
        tube_.Start(&BackImage, 0);
    }
    // Frames until no ball falls (at most 10 s).
    int RunUntilStill()
    {
        int frames = 0;
        while (tube_.Falling().count > 0 && frames < 500) {
            Step();
            tube_.Update(&BackImage, &background_);
            ++frames;
        }
        return frames;
    }

    Image background_;
    DynArray<Image> pictures_{8, true};
    BallTube tube_;
};

TEST_F(BallTubeTest, SpacingFollowsTheNumberOfBallsUpToTwenty)
{
    // The spacing is 186 / balls in whole numbers, held at 20: 9 balls give 20, 10 give 18 and 30
    // give 6. The left edge is 649 + (141 - 20) / 2, with the half pixel dropped.
    struct Case {
        int balls;
        int spacing;
    } cases[] = {{1, 20}, {5, 20}, {9, 20}, {10, 18}, {30, 6}};
    for (const Case& c : cases) {
        BallTube tube;
        DynArray<Image> pictures(8, true);
        for (int i = 0; i < c.balls; ++i) {
            auto* ball = new Image;
            ball->CreateSurface(20, 20);
            pictures.Add(ball);
        }
        tube.SetBalls(pictures);
        EXPECT_EQ(tube.Spacing(), c.spacing) << c.balls;  // (302 - 96 - 20) / balls
        EXPECT_EQ(tube.X(), 649 + 60);                      // centred in the 141-pixel tube
        EXPECT_EQ(tube.GetRect().bottom, 528);
    }
}

TEST_F(BallTubeTest, WithoutTasksTheTubeStaysEmpty)
{
    // The spacing divides by the number of balls, so an empty list is its edge case; a release
    // must then do nothing.
    tube_.SetBalls(pictures_);
    tube_.Start(&BackImage, 0);
    tube_.QueueRelease();
    EXPECT_EQ(tube_.Released(), 0);
    Step();
    EXPECT_FALSE(tube_.Update(&BackImage, &background_));
    tube_.RedrawAll(&BackImage, &background_);
}

TEST_F(BallTubeTest, AReleasedBallBouncesToRestOnThePile)
{
    MakeBalls(3);
    tube_.QueueRelease();
    ASSERT_EQ(tube_.Falling().count, 1);
    const BallTube::FallingBall* ball = tube_.Falling()[0];
    EXPECT_EQ(ball->y, 302 - 20);
    const int restY = 96 + 432 - 20;
    EXPECT_EQ(ball->restY, restY);
    // The release lifts the stack by one spacing, 20; it has slid back to 302 by the end of the
    // test.
    EXPECT_DOUBLE_EQ(tube_.StackBottom(), 302 - 20);
    bool bounced = false;
    double lowest = 0;
    while (tube_.Falling().count > 0 && !tube_.Falling()[0]->atRest) {
        Step();
        tube_.Update(&BackImage, &background_);
        // Update takes a landed ball off the list, so the count is checked again before the first
        // entry is read.
        if (tube_.Falling().count == 0)
            break;
        const BallTube::FallingBall* b = tube_.Falling()[0];
        // y grows downward, so a negative speed means the ball is on its way back up.
        bounced = bounced || b->speed < 0;
        lowest = std::fmax(lowest, b->y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_LE(lowest, restY);
    EXPECT_EQ(tube_.Falling().count, 0);
    for (int i = 0; i < 10; ++i) {
        Step();
        tube_.Update(&BackImage, &background_);
    }
    // Landed: the ball is part of the pile, drawn with its lower edge at 528; the stack slid
    // back down to 302.
    EXPECT_EQ(BackImage.surface->GetPixel(tube_.X() + 5, 527), 0xFFFFu);
    // The ball covers rows 508 to 527; row 507, just above it, must still show the background.
    EXPECT_EQ(BackImage.surface->GetPixel(tube_.X() + 5, 528 - 21), 0x1234u);
    EXPECT_DOUBLE_EQ(tube_.StackBottom(), 302);
}

TEST_F(BallTubeTest, ReleasesInOneFrameAreQueuedAFallTimeApart)
{
    MakeBalls(4);
    const double now = GameTime();
    tube_.QueueRelease();
    tube_.QueueRelease();
    tube_.QueueRelease();
    EXPECT_EQ(tube_.Released(), 1);
    ASSERT_EQ(tube_.ReleaseQueue().count, 2);
    // Falling 21 pixels from a speed of 100 with an acceleration of 200 solves 100t + 100t² = 21,
    // so t is about 0.178 s. The first ball goes at once; the others are due about 0.36 s and 0.53
    // s after it was released.
    const double delay = BallTube::FallTime(21);
    EXPECT_NEAR(delay, (std::sqrt(100.0 * 100.0 + 2 * 200.0 * 21) - 100) / 200, 1e-12);
    EXPECT_DOUBLE_EQ(*tube_.ReleaseQueue()[0], now + 2 * delay);
    EXPECT_DOUBLE_EQ(*tube_.ReleaseQueue()[1], now + 3 * delay);
    // The two-second limit ends the loop even if a queued release never comes.
    while (tube_.Released() < 3 && GameTime() < now + 2) {
        Step();
        tube_.Update(&BackImage, &background_);
    }
    EXPECT_EQ(tube_.Released(), 3);
    EXPECT_GT(GameTime(), now + 3 * delay);
}

TEST_F(BallTubeTest, NothingIsRepaintedWhileNothingMoves)
{
    MakeBalls(2);
    Step();
    EXPECT_FALSE(tube_.Update(&BackImage, &background_));
    tube_.QueueRelease();
    Step();
    EXPECT_TRUE(tube_.Update(&BackImage, &background_));
    RunUntilStill();
    // RunUntilStill waits only for falling balls; these 400 ms also let the stack finish sliding,
    // which would still cause repaints.
    for (int i = 0; i < 20; ++i) {
        Step();
        tube_.Update(&BackImage, &background_);
    }
    Step();
    EXPECT_FALSE(tube_.Update(&BackImage, &background_));
}

}  // namespace
