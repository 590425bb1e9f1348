#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BallTestKind.h"
#include "puzzle/ball/Ball.h"
#include "puzzle/ball/RingCollider.h"
#include "puzzle/wheel/WheelControl.h"

// Whole runs of the wheel's physics with fixed steps, the way the puzzle screen drives it each
// frame: the wheel control turns, every ball gets the angle, speed and step, steps in list
// order, then every pair collides.

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kStep = 0.02;

// Sector 0 centred straight up at rest, as the game's layouts have it: a lost puzzle's wheel
// turned to pi - k x step then brings sector k straight down.
class SimulationTest : public BallKindTest {
protected:
    void SetUp() override
    {
        WheelFolderTest::SetUp();
        TestLayout layout;
        layout.radii = {128, 153, 179, 205, 230, 256};
        layout.angles = EqualAngles(10, static_cast<float>(kPi / 2 - kPi / 10));
        WriteLayout("up.ttl", layout);
        std::string error;
        ASSERT_TRUE(CompileParamText("task { type_task = 7 }", &tree_, &error)) << error;
        kind_ = new BallTestKind(reinterpret_cast<const ParamBlock*>(tree_.data()));
        ASSERT_TRUE(kind_->Start(3, "up"));
    }

    // The set-up's line-up of n balls: ball i at 48 (cos t, sin t), t = 2 pi i / n, moving
    // toward the centre at 100 - 20 i.
    void LineUp(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto ball = std::make_unique<Ball>(272, 336, 0, i);
            ball->SetUpMotion(64, 128, 1.0f);
            ball->AttachKind(kind_);
            const double theta = 2 * kPi * i / n;
            ball->vx = 100 - 20 * i;
            ball->TurnVelocity(theta + kPi);
            ball->x = 48 * std::cos(theta);
            ball->y = 48 * std::sin(theta);
            ball->visibility = 1.0;
            balls.push_back(std::move(ball));
        }
    }

    void Frame(double angle, double speed)
    {
        for (auto& ball : balls) {
            ball->wheelAngle = angle;
            ball->wheelSpeed = speed;
            ball->dt = kStep;
        }
        for (auto& ball : balls)
            ball->Step();
        for (size_t i = 0; i < balls.size(); ++i) {
            for (size_t j = 0; j < i; ++j)
                Ball::Collide(balls[i].get(), balls[j].get());
        }
    }

    std::vector<std::unique_ptr<Ball>> balls;
};

TEST_F(SimulationTest, FourBallsStayInsideTheRimAndKeepStrikingWhileTheWheelTurns)
{
    LineUp(4);
    WheelControl control;
    std::vector<int> strikes(10, 0);
    for (int frame = 0; frame < 3000; ++frame) {  // a minute
        // The player holds left for a while, lets go, then holds right.
        const int phase = (frame / 250) % 4;
        control.Turn(kStep, phase == 0, phase == 2, false);
        const size_t before = kind_->kicked.size();
        Frame(control.angle, control.speed);
        for (size_t k = before; k < kind_->kicked.size(); ++k)
            ++strikes[static_cast<size_t>(kind_->kicked[k])];
        for (auto& ball : balls) {
            ASSERT_TRUE(std::isfinite(ball->x) && std::isfinite(ball->vx)) << frame;
            // A step may carry a ball a little past the rim before it turns back.
            ASSERT_LT(std::hypot(ball->x, ball->y), 112 + 400 * kStep) << frame;
            ASSERT_FALSE(ball->IsOffWheel()) << frame;
        }
        // Overlap beyond a step's travel would mean a missed collision.
        for (size_t i = 0; i < balls.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                const double gap = std::hypot(balls[i]->x - balls[j]->x, balls[i]->y - balls[j]->y);
                ASSERT_GT(gap, 32 - 2 * 400 * kStep) << frame;
            }
        }
    }
    // Every sector gets struck over a minute of play.
    for (int s = 0; s < 10; ++s)
        EXPECT_GT(strikes[static_cast<size_t>(s)], 0) << s;
}

TEST_F(SimulationTest, AtRestTheRimBounceKeepsTheEnergyOfASpinlessHeadOnBall)
{
    LineUp(1);
    const double energy = balls[0]->Energy();
    for (int frame = 0; frame < 200; ++frame)
        Frame(0.0, 0.0);
    EXPECT_FALSE(kind_->kicked.empty());
    // Straight through the centre and back: no spin, no loss.
    EXPECT_NEAR(balls[0]->Energy(), energy, 1e-6 * energy);
    EXPECT_NEAR(balls[0]->y, 0.0, 1e-9);
    // It strikes the sectors at angle pi and angle 0 by turns.
    const int left = CurrentWheel->SectorAtPoint(100, 256);
    const int right = CurrentWheel->SectorAtPoint(400, 256);
    for (size_t k = 0; k < kind_->kicked.size(); ++k)
        EXPECT_EQ(kind_->kicked[k], k % 2 == 0 ? left : right) << k;
}

// A lost puzzle: its wheel turns to bring the empty sector down, the balls are bound to the
// collider and fall out through the gap.
TEST_F(SimulationTest, BoundBallsFallOutThroughTheEmptySectorBroughtDown)
{
    for (int empty : {0, 3, 6}) {
        balls.clear();
        LineUp(3);
        // Empty one sector.
        kind_->DropCells(empty, kind_->CellCount(empty));
        RingCollider collider;
        collider.Init(kind_->GetWheel());
        const double target = kPi - 2 * kPi / 10 * empty;
        for (auto& ball : balls)
            ball->collider = &collider;
        int fallen = -1;
        for (int frame = 0; frame < 1500 && fallen < 0; ++frame) {
            collider.Update(target);
            Frame(target, 0.0);
            bool all = true;
            for (auto& ball : balls) {
                ASSERT_TRUE(std::isfinite(ball->y));
                // Held by the ring everywhere but in the gap: inside the ring band a ball can
                // only be in the empty sector.
                const double d = std::hypot(ball->x, ball->y);
                if (d > 140 && d < 190) {
                    EXPECT_EQ(CurrentWheel->SectorAt(256 + ball->x, 256 + ball->y, target), empty) << frame;
                }
                all = all && 336 + ball->y >= 800;
            }
            if (all)
                fallen = frame;
        }
        EXPECT_GE(fallen, 0) << "sector " << empty;
        kind_->RefillCells(empty, 3);
    }
}

}  // namespace
