/*
 * Checks how WheelControl turns key states into wheel speed and angle. The constructor takes its
 * settings from the "circle" block of the global ConfigData, so a test calls UseConfig before it
 * creates the control. Turn then gets the frame time in seconds and the left, right and brake
 * keys, changes the speed and moves the angle by it. The expected numbers follow from the
 * defaults: in 0.05 seconds acceleration 8 gives 0.4 and friction 4 takes 0.2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "puzzle/wheel/WheelControl.h"

namespace {

// "config.dat" compiled from text for the time of a test.
class ConfigFixture : public testing::Test {
protected:
    // ConfigData points into tree_, which dies with the fixture, so the pointer must be cleared
    // before that.
    void TearDown() override { ConfigData = nullptr; }
    void UseConfig(const std::string& source)
    {
        std::string error;
        // A failed assertion leaves UseConfig but not the calling test, which then goes on with
        // the former ConfigData.
        ASSERT_TRUE(CompileParamText(source, &tree_, &error)) << error;
        // Set again after each compile, since refilling tree_ may move its bytes.
        ConfigData = reinterpret_cast<const ParamBlock*>(tree_.data());
    }
    std::vector<uint8_t> tree_;
};

using WheelControlTest = ConfigFixture;

TEST_F(WheelControlTest, DefaultsWithoutConfiguration)
{
    ConfigData = nullptr;
    WheelControl control;
    EXPECT_FALSE(control.noInertia);
    EXPECT_DOUBLE_EQ(control.acceleration, 8.0);
    EXPECT_DOUBLE_EQ(control.friction, 4.0);
    EXPECT_DOUBLE_EQ(control.brake, 8.0);
    EXPECT_DOUBLE_EQ(control.maxSpeed, 5.0);
    EXPECT_DOUBLE_EQ(control.angle, 0.0);
    EXPECT_DOUBLE_EQ(control.speed, 0.0);

    UseConfig("other = 1");
    WheelControl missing;
    EXPECT_DOUBLE_EQ(missing.acceleration, 8.0);
}

TEST_F(WheelControlTest, ReadsTheCircleBlockIntsAsFloats)
{
    // Without no_inertion the acceleration comes from adda, and the 9.5 is ignored. The second
    // block swaps this.
    UseConfig("circle { adda = 3  no_inertion_adda = 9.5  suba = 1.5  space_stop = 2 }");
    WheelControl control;
    EXPECT_DOUBLE_EQ(control.acceleration, 3.0);
    EXPECT_DOUBLE_EQ(control.friction, 1.5);
    EXPECT_DOUBLE_EQ(control.brake, 2.0);

    UseConfig("circle { no_inertion = 1  adda = 3  no_inertion_adda = 9.5 }");
    WheelControl fixed;
    EXPECT_TRUE(fixed.noInertia);
    EXPECT_DOUBLE_EQ(fixed.acceleration, 9.5);
}

TEST_F(WheelControlTest, ACircleThatIsNoBlockIsFatal)
{
    UseConfig("circle = 5");
    EXPECT_EXIT(WheelControl(), testing::ExitedWithCode(kFatalExitCode), "OneParam::MustParamBlock");
}

TEST_F(WheelControlTest, HeldKeyAcceleratesToTheLimitThenCoastsToRest)
{
    WheelControl control;
    std::vector<double> speeds;
    for (int frame = 0; frame < 30; ++frame) {
        control.Turn(0.05, true, false, false);
        speeds.push_back(control.speed);
    }
    // 0.4 gained and 0.2 lost each frame.
    EXPECT_NEAR(speeds[0], 0.2, 1e-9);
    EXPECT_NEAR(speeds[1], 0.4, 1e-9);
    EXPECT_NEAR(speeds[2], 0.6, 1e-9);
    // 24 frames at a net 0.2 each give 4.8, the last value below the limit of 5.
    EXPECT_NEAR(speeds[23], 4.8, 1e-9);
    // From the limit on, a held key only makes up for friction: the speed stays within one
    // step of 5.0 (the summed steps are not exact decimals, so which side it lands on varies).
    for (int frame = 24; frame < 30; ++frame) {
        EXPECT_GT(speeds[frame], 4.8 - 1e-9) << frame;
        EXPECT_LT(speeds[frame], 5.2 + 1e-9) << frame;
    }

    double angle = control.angle;
    double speed = control.speed;
    int frames = 0;
    while (control.speed > 0 && frames < 100) {
        control.Turn(0.05, false, false, false);
        // Down by a friction step, or to rest when less than one more step was left.
        if (control.speed > 0)
            EXPECT_NEAR(control.speed, speed - 0.2, 1e-9);
        else
            EXPECT_LT(speed - 0.2, 0.2);
        // The angle moves by the speed after friction, not by the speed the frame began with.
        EXPECT_NEAR(control.angle, angle + 0.05 * control.speed, 1e-9);
        speed = control.speed;
        angle = control.angle;
        ++frames;
    }
    EXPECT_EQ(control.speed, 0.0);
    // The fastest possible start, 5.2, divided by 0.2 a frame gives 26.
    EXPECT_LE(frames, 26);
}

TEST_F(WheelControlTest, RightTurnsTheOtherWayAndBothCancel)
{
    WheelControl control;
    control.Turn(0.05, false, true, false);
    EXPECT_NEAR(control.speed, -0.2, 1e-9);
    EXPECT_LT(control.angle, 0.0);
    // The two pushes of 0.4 cancel, and friction takes the remaining -0.2 to rest.
    control.Turn(0.05, true, true, false);
    EXPECT_NEAR(control.speed, 0.0, 1e-9);
}

TEST_F(WheelControlTest, SmallSpeedsStopAtOnce)
{
    WheelControl control;
    control.speed = 0.15;  // below one friction step of 0.2
    control.Turn(0.05, false, false, false);
    EXPECT_EQ(control.speed, 0.0);

    control.speed = -3.0;
    control.Turn(0.05, false, false, true);  // brake 0.4 and friction 0.2
    EXPECT_NEAR(control.speed, -2.4, 1e-9);
    // Brake and friction together take 0.6, more than the 0.5 left, so the speed ends at 0 and
    // does not reverse.
    control.speed = 0.5;
    control.Turn(0.05, false, false, true);
    EXPECT_EQ(control.speed, 0.0);
}

TEST_F(WheelControlTest, WithoutInertiaTheWheelStopsWithTheKeys)
{
    // Here no_inertion_adda is the speed itself: 2.0 for 0.1 seconds turns the wheel by 0.2, and
    // the same time to the right brings it back to 0.
    UseConfig("circle { no_inertion = 1  no_inertion_adda = 2.0 }");
    WheelControl control;
    control.Turn(0.1, true, true, false);
    EXPECT_DOUBLE_EQ(control.speed, 2.0);  // left wins
    EXPECT_NEAR(control.angle, 0.2, 1e-12);
    control.Turn(0.1, false, true, false);
    EXPECT_DOUBLE_EQ(control.speed, -2.0);
    control.Turn(0.1, false, false, false);
    EXPECT_DOUBLE_EQ(control.speed, 0.0);
    EXPECT_NEAR(control.angle, 0.0, 1e-12);
}

}  // namespace
