#include <gtest/gtest.h>

#include <cmath>

#include "BallTestKind.h"
#include "puzzle/ball/Ball.h"
#include "base/GameClock.h"
#include "platform/Clock.h"
#include "puzzle/ball/RingCollider.h"
#include "support/FakeClock.h"

namespace {

// The game clock in frames of exactly 50 ms, for the fades and flights.
class FrameClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        UseFakeClock();
        ResetClock();
        UpdateClock();
    }
    void TearDown() override
    {
        ResetClock();
        UseRealClock();
    }
    static void NextFrame()
    {
        FakeMilliseconds += 50;
        UpdateClock();
    }
};

constexpr double kPi = 3.141592653589793;

// A ball of radius 16 (a 64-pixel sprite) in a wheel of radius 128: its centre may go 112 from
// the wheel centre. Steps of 1/16 s keep the arithmetic exact.
constexpr double kStep = 0.0625;

Ball* MakeBall(PuzzleKind* kind, double x, double y, double vx, double vy)
{
    auto* ball = new Ball(272, 336, 5, 0);
    ball->SetUpMotion(64, 128, 1.0f);
    if (kind)
        ball->AttachKind(kind);
    ball->x = x;
    ball->y = y;
    ball->vx = vx;
    ball->vy = vy;
    ball->dt = kStep;
    return ball;
}

TEST(BallMotionTest, SetUpFromTheSpriteWidth)
{
    Ball ball(272, 336, 9, 3);
    ball.SetUpMotion(70, 128, 1.5f);
    EXPECT_EQ(ball.radius, 17.0);  // 70 / 4 in integers
    EXPECT_DOUBLE_EQ(ball.inertia, 0.4 * 17 * 17);
    EXPECT_EQ(ball.rimRadius, 111.0);
    EXPECT_DOUBLE_EQ(ball.vx, 150.0);
    EXPECT_EQ(ball.vy, 0.0);
    EXPECT_EQ(ball.value, 9u);
    EXPECT_EQ(ball.initialValue, 9u);
    EXPECT_TRUE(ball.plain);
    EXPECT_EQ(ball.visibility, 0.0);
    EXPECT_EQ(ball.fadeSpeed, 2.0);
    EXPECT_TRUE(ball.IsInPlay());
}

TEST(BallMotionTest, TurnVelocityAndTheStartingLineUp)
{
    // The set-up's second of two balls: 80 along x, turned by pi + pi, keeps its direction; the
    // second of four, turned by pi / 2 + pi, moves down.
    Ball ball(272, 336, 0, 0);
    ball.SetUpMotion(64, 128, 1.0f);
    ball.vx = 80;
    ball.TurnVelocity(kPi + kPi / 2);
    EXPECT_NEAR(ball.vx, 0.0, 1e-9);
    EXPECT_NEAR(ball.vy, 80.0, 1e-9);
    ball.vx = 100;
    ball.vy = 0;
    ball.TurnVelocity(kPi);
    EXPECT_NEAR(ball.vx, -100.0, 1e-9);
    EXPECT_NEAR(ball.vy, 0.0, 1e-9);
}

TEST(BallMotionTest, FreeBallRollsStraightInsideTheRim)
{
    std::unique_ptr<Ball> ball(MakeBall(nullptr, 0, 0, 32, -16));
    ball->spinRate = 2.0;
    EXPECT_FALSE(ball->Step());
    EXPECT_EQ(ball->x, 2.0);
    EXPECT_EQ(ball->y, -1.0);
    EXPECT_EQ(ball->spinAngle, 0.125);
    EXPECT_EQ(ball->vx, 32.0);
}

TEST(BallMotionTest, BallsOffTheWheelFlyingOrParkedStandStill)
{
    std::unique_ptr<Ball> off(MakeBall(nullptr, 131, 0, -100, 0));
    EXPECT_TRUE(off->IsOffWheel());
    EXPECT_FALSE(off->Step());
    EXPECT_EQ(off->x, 131.0);

    std::unique_ptr<Ball> edge(MakeBall(nullptr, 130, 0, -16, 0));
    EXPECT_FALSE(edge->IsOffWheel());  // exactly 130 is still on the wheel

    std::unique_ptr<Ball> flying(MakeBall(nullptr, 0, 0, 32, 0));
    flying->flying = true;
    EXPECT_FALSE(flying->Step());
    EXPECT_EQ(flying->x, 0.0);
}

// A predicted position exactly on the rim does not bounce: the test is strict.
TEST(BallMotionTest, ExactlyAtTheRimIsNoStrike)
{
    std::unique_ptr<Ball> ball(MakeBall(nullptr, 100, 0, 192, 0));  // 100 + 12 = 112
    EXPECT_FALSE(ball->Step());
    EXPECT_EQ(ball->x, 112.0);
    EXPECT_EQ(ball->vx, 192.0);
}

using BallKickTest = BallKindTest;

TEST_F(BallKickTest, HeadOnStrikeOnAWheelAtRestReversesTheBall)
{
    std::unique_ptr<Ball> ball(MakeBall(kind_, 100, 0, 320, 0));  // would reach 120
    EXPECT_TRUE(ball->Step());
    EXPECT_EQ(ball->vx, -320.0);
    EXPECT_EQ(ball->vy, 0.0);
    EXPECT_EQ(ball->spinRate, 0.0);
    EXPECT_EQ(ball->x, 80.0);  // moved with the bounced velocity
    // Straight right of the centre is angle 0: sector 0.
    ASSERT_EQ(kind_->kicked.size(), 1u);
    EXPECT_EQ(kind_->kicked[0], 0);
}

TEST_F(BallKickTest, ATurningWheelThrowsTheBallAlongTheRimWithinTheFrictionLimit)
{
    std::unique_ptr<Ball> ball(MakeBall(kind_, 100, 0, 320, 0));
    ball->wheelSpeed = 5.0;
    EXPECT_TRUE(ball->Step());
    // The full tangential impulse would be 2 x 5 x 112 / 3.5 = 320; friction allows 0.2 x 640.
    EXPECT_NEAR(ball->vx, -320.0, 1e-9);
    EXPECT_NEAR(ball->vy, 128.0, 1e-9);
    EXPECT_NEAR(ball->spinRate, 16 * 128.0 / (0.4 * 16 * 16), 1e-9);

    // A gentle graze stays below the limit: the contact point takes the rim's speed.
    std::unique_ptr<Ball> graze(MakeBall(kind_, 0, 100, 0, 320));
    graze->wheelSpeed = 0.1;
    graze->Step();
    const double jt = 2.0 * 0.1 * 112 / 3.5;
    // At the bottom the tangent (-n.y, n.x) points to -x.
    EXPECT_NEAR(graze->vx, -jt, 1e-9);
    EXPECT_NEAR(graze->vy, -320.0, 1e-9);
}

TEST_F(BallKickTest, TheStruckSectorFollowsTheWheelAngle)
{
    const double step = 2 * kPi / 10;
    // Straight up from the centre (angle pi / 2) lies in sector 2 at rest.
    for (int turns = 0; turns < 4; ++turns) {
        std::unique_ptr<Ball> ball(MakeBall(kind_, 0, -100, 0, -320));
        ball->wheelAngle = turns * step;
        ball->Step();
    }
    ASSERT_EQ(kind_->kicked.size(), 4u);
    EXPECT_EQ(kind_->kicked[0], 2);
    EXPECT_EQ(kind_->kicked[1], 1);
    EXPECT_EQ(kind_->kicked[2], 0);
    EXPECT_EQ(kind_->kicked[3], 9);
}

TEST_F(BallKickTest, AKickTakesTheRulesValueUnlessItCompletesTheTask)
{
    kind_->kickValue = 99;
    std::unique_ptr<Ball> ball(MakeBall(kind_, 100, 0, 320, 0));
    EXPECT_TRUE(ball->Step());
    EXPECT_EQ(ball->value, 99u);
    EXPECT_FALSE(ball->plain);  // the picture shows the new value

    // The kick that completes the task gives the ball its first value and the plain picture.
    kind_->satisfy = true;
    ball->x = 100;
    ball->vx = 320;
    EXPECT_TRUE(ball->Step());
    EXPECT_EQ(ball->value, 5u);
    EXPECT_TRUE(ball->plain);
}

TEST_F(BallKickTest, AKickAfterTheEndChangesNothing)
{
    kind_->EndWithResult(true);
    std::unique_ptr<Ball> ball(MakeBall(kind_, 100, 0, 320, 0));
    ball->value = 42;
    EXPECT_TRUE(ball->Step());
    EXPECT_TRUE(kind_->kicked.empty());
    EXPECT_EQ(ball->value, 42u);
}

TEST(BallCollisionTest, EqualBallsHeadOnSwapTheirVelocities)
{
    // 40 apart, closing at 2 x 320 per second: they touch (32 apart) after 1/80 s.
    std::unique_ptr<Ball> a(MakeBall(nullptr, -20, 0, 320, 0));
    std::unique_ptr<Ball> b(MakeBall(nullptr, 20, 0, -320, 0));
    ASSERT_TRUE(Ball::Collide(a.get(), b.get()));
    EXPECT_NEAR(a->vx, -320.0, 1e-9);
    EXPECT_NEAR(b->vx, 320.0, 1e-9);
    EXPECT_NEAR(a->vy, 0.0, 1e-9);
    EXPECT_NEAR(a->spinRate, 0.0, 1e-9);
    // The five halvings end within 1/32 of the step of the contact time, before the overlap.
    const double t = kStep - a->dt;
    EXPECT_EQ(a->dt, b->dt);
    EXPECT_NEAR(t, 1.0 / 80, kStep / 32);
    EXPECT_NEAR(b->x - a->x, 32.0, 640 * kStep / 32);
    // Energy is kept.
    EXPECT_NEAR(a->Energy() + b->Energy(), 2 * 320.0 * 320.0 / 2, 1e-6);
}

TEST(BallCollisionTest, BallsThatWillNotMeetAreLeftAlone)
{
    std::unique_ptr<Ball> a(MakeBall(nullptr, -50, 0, -100, 0));
    std::unique_ptr<Ball> b(MakeBall(nullptr, 50, 0, 100, 0));
    EXPECT_FALSE(Ball::Collide(a.get(), b.get()));
    EXPECT_EQ(a->dt, kStep);
    EXPECT_EQ(a->x, -50.0);
}

TEST(BallCollisionTest, OverlappingBallsStillCollideAtTheFoundTime)
{
    std::unique_ptr<Ball> a(MakeBall(nullptr, -10, 0, 32, 0));
    std::unique_ptr<Ball> b(MakeBall(nullptr, 10, 0, -32, 0));
    ASSERT_TRUE(Ball::Overlaps(a.get(), b.get(), 0.0));
    ASSERT_TRUE(Ball::Collide(a.get(), b.get()));
    // Overlapping at every time searched, the search steps back by 15/32 of the step.
    const double t = -15.0 / 32 * kStep;
    EXPECT_DOUBLE_EQ(a->dt, kStep - t);
    EXPECT_DOUBLE_EQ(a->x, -10 + 32 * t);
    EXPECT_NEAR(a->vx, -32.0, 1e-9);
    EXPECT_NEAR(b->vx, 32.0, 1e-9);
}

TEST(BallCollisionTest, AGlancingBlowSetsBothBallsSpinning)
{
    // b sits above a's path: the line of centres is diagonal at contact.
    std::unique_ptr<Ball> a(MakeBall(nullptr, -30, 0, 320, 0));
    std::unique_ptr<Ball> b(MakeBall(nullptr, 0, -20, 0, 0));
    ASSERT_TRUE(Ball::Collide(a.get(), b.get()));
    EXPECT_GT(b->vx, 0.0);
    EXPECT_LT(b->vy, 0.0);  // pushed away, up
    EXPECT_GT(a->vy, 0.0);  // deflected down
    // The impulse through the contact point between the centres turns neither ball about its
    // own centre along the line of centres, but the rolling constraint sets them spinning.
    const double energyBefore = 320.0 * 320.0 / 2;
    EXPECT_LE(a->Energy() + b->Energy(), energyBefore * (1 + 1e-9));
    EXPECT_NE(a->spinRate, 0.0);
    EXPECT_NEAR(a->spinRate, b->spinRate, 1e-9);
}

TEST(BallCollisionTest, ALaterPairUsesTheShortenedStep)
{
    std::unique_ptr<Ball> a(MakeBall(nullptr, -20, 0, 320, 0));
    std::unique_ptr<Ball> b(MakeBall(nullptr, 20, 0, -320, 0));
    std::unique_ptr<Ball> c(MakeBall(nullptr, 20, 60, 0, 0));
    ASSERT_TRUE(Ball::Collide(a.get(), b.get()));
    c->dt = kStep;
    const double shortened = b->dt;
    Ball::Collide(b.get(), c.get());
    EXPECT_EQ(b->dt, shortened);  // no meeting: nothing changed
}

TEST(BallMatrixTest, InverseAndContactMatrix)
{
    const Mat2 m{2, 1, 1, 3};
    const Mat2 inv = Mat2::Inverse(m);
    const Vec2 v = Mat2::Apply(m, Mat2::Apply(inv, {4, -7}));
    EXPECT_NEAR(v.x, 4, 1e-12);
    EXPECT_NEAR(v.y, -7, 1e-12);

    Ball ball(0, 0, 0, 0);
    ball.SetUpMotion(40, 128, 1.0f);  // r 10, I 40
    const Mat2 k = ball.ContactMatrix(6, 8);
    EXPECT_DOUBLE_EQ(k.a, 1 + 64.0 / 40);
    EXPECT_DOUBLE_EQ(k.b, -48.0 / 40);
    EXPECT_DOUBLE_EQ(k.c, -48.0 / 40);
    EXPECT_DOUBLE_EQ(k.d, 1 + 36.0 / 40);
    ball.vx = 1;
    ball.spinRate = 2;
    const Vec2 p = ball.PointVelocity(6, 8);
    EXPECT_DOUBLE_EQ(p.x, 1 + 16);
    EXPECT_DOUBLE_EQ(p.y, -12);
    ball.ApplyImpulse(0, 40, 10, 0);
    EXPECT_DOUBLE_EQ(ball.vy, 40);
    EXPECT_DOUBLE_EQ(ball.spinRate, 2 - 400.0 / 40);
}

using BallFadeTest = FrameClockTest;

TEST_F(BallFadeTest, FadingInTakesHalfASecondAndThenSettles)
{
    Ball ball(272, 336, 0, 0);
    ball.SetUpMotion(64, 128, 1.0f);
    NextFrame();
    int frames = 0;
    while (ball.UpdateFade() == kFadeChanging && frames < 100) {
        NextFrame();
        ++frames;
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(ball.visibility, 1.0);
    EXPECT_EQ(ball.fadeSpeed, 0.0);
    EXPECT_EQ(ball.UpdateFade(), kFadeSettled);

    // Out and back in.
    ball.SetFade(false);
    while (ball.UpdateFade() == kFadeChanging)
        NextFrame();
    EXPECT_EQ(ball.visibility, 0.0);
    EXPECT_EQ(ball.fadeSpeed, 2.0);
    EXPECT_EQ(ball.UpdateFade(), kFadeChanging);

    // Gone for good keeps answering that the fade-out ended.
    Ball gone(272, 336, 0, 0);
    gone.SetUpMotion(64, 128, 1.0f);
    gone.visibility = 1.0;
    gone.Disappear();
    while (gone.UpdateFade() == kFadeChanging)
        NextFrame();
    EXPECT_EQ(gone.UpdateFade(), kFadeOutEnded);
    EXPECT_EQ(gone.UpdateFade(), kFadeOutEnded);
    EXPECT_EQ(gone.visibility, 0.0);
}

TEST_F(BallFadeTest, BallsAppearingTogetherSoundOnceAndTheOthersLater)
{
    Ball a(272, 336, 0, 0);
    Ball b(272, 336, 0, 1);
    a.SetUpMotion(64, 128, 1.0f);
    b.SetUpMotion(64, 128, 1.0f);
    int frameA = -1;
    int frameB = -1;
    for (int frame = 0; frame < 10; ++frame) {
        NextFrame();
        a.UpdateFade();
        b.UpdateFade();
        if (a.appearSounded && frameA < 0)
            frameA = frame;
        if (b.appearSounded && frameB < 0)
            frameB = frame;
    }
    ASSERT_GE(frameA, 0);
    ASSERT_GE(frameB, 0);
    // One "ball_appear" per 0.05 s at most: the second ball sounds in a later frame.
    EXPECT_GT(frameB, frameA);
    EXPECT_LE(frameB, frameA + 2);
}

using BallFlightTest = FrameClockTest;

TEST_F(BallFlightTest, AFlightEasesToItsTargetAndAFlightAwayVanishes)
{
    Ball ball(272, 336, 0, 0);
    ball.SetUpMotion(64, 128, 1.0f);
    ball.x = 10.4;
    ball.y = -3.6;
    // A reserve ball: fully visible and set to fade out.
    ball.visibility = 1.0;
    ball.SetFade(false);
    NextFrame();
    ball.FlyAway(316, 296, 1.0);
    EXPECT_FALSE(ball.IsInPlay());
    EXPECT_EQ(ball.flightStartX, 10);
    EXPECT_EQ(ball.flightStartY, -4);
    ball.UpdateFlight();
    EXPECT_EQ(ball.x, 10.0);  // f = 0 in the first frame
    double last = ball.x;
    int frames = 1;
    while (ball.flying && frames < 100) {
        NextFrame();
        ball.UpdateFlight();
        EXPECT_GE(ball.x, last);
        last = ball.x;
        ++frames;
    }
    // 1.0 s at 0.05 s per frame: f passes 1 on the 22nd frame (float sums of 0.05).
    EXPECT_GE(frames, 21);
    EXPECT_LE(frames, 22);
    EXPECT_DOUBLE_EQ(ball.x, 316.0);
    EXPECT_DOUBLE_EQ(ball.y, 296.0);
    EXPECT_EQ(ball.visibility, 0.0);
    // It stays unparked; its fade-out has ended, so it turns to fade back in.
    EXPECT_TRUE(ball.IsInPlay());
    EXPECT_EQ(ball.UpdateFade(), kFadeOutEnded);
    EXPECT_EQ(ball.fadeSpeed, 2.0);
}

TEST(BallSoundTest, PanFollowsTheBallAcrossTheWheel)
{
    Ball ball(272, 336, 0, 0);
    ball.SetUpMotion(64, 128, 1.0f);
    ball.x = 90;
    EXPECT_EQ(ball.Pan(), 0);
    ball.x = -112;
    const int left = ball.Pan();
    ball.x = 112;
    const int right = ball.Pan();
    EXPECT_LT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_LT(right, -left);  // 90 is the pan's middle, so the left side reaches further
}

using BoundBallTest = BallKindTest;

TEST_F(BoundBallTest, ABoundBallFallsUnderGravityAndBouncesOffAWall)
{
    RingCollider collider;
    collider.Init(kind_->GetWheel());
    collider.Update(0.0);
    std::unique_ptr<Ball> ball(MakeBall(kind_, 0, 0, 16, 0));
    ball->collider = &collider;
    EXPECT_FALSE(ball->Step());
    EXPECT_EQ(ball->x, 1.0);
    EXPECT_EQ(ball->vy, 150 * kStep);  // gravity after the move
    EXPECT_EQ(ball->y, 0.0);

    // Falling onto the rim at the bottom (every sector is filled): the normal part of the
    // velocity comes back up at full size in y.
    std::unique_ptr<Ball> falling(MakeBall(kind_, 8, 100, 0, 320));
    falling->collider = &collider;
    falling->spinRate = 3;
    EXPECT_FALSE(falling->Step());
    EXPECT_EQ(falling->spinRate, 0.0);
    EXPECT_LT(falling->vy, 0.0);
    EXPECT_TRUE(kind_->kicked.empty());  // walls kick nothing
    // Bound balls never count as off the wheel.
    falling->y = 400;
    EXPECT_FALSE(falling->IsOffWheel());
}

}  // namespace
