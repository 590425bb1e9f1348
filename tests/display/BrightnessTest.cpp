#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/Video.h"

#include "display/Brightness.h"

namespace {

platform::GammaRamp ScreenRamp()
{
    platform::GammaRamp ramp;
    platform::GetScreenGammaRamp(&ramp);
    return ramp;
}

void FillIdentity(uint16_t curve[256])
{
    for (int i = 0; i < 256; ++i)
        curve[i] = static_cast<uint16_t>(256 * i);
}

// The screen starts with the identity ramp of the found curve r[i] = 256 i.
struct BrightnessFixture : ::testing::Test {
    void SetUp() override
    {
        platform::GammaRamp ramp;
        FillIdentity(ramp.red);
        FillIdentity(ramp.green);
        FillIdentity(ramp.blue);
        platform::SetScreenGammaRamp(ramp);
        ASSERT_EQ(InitGamma(), 0);
    }
    void TearDown() override
    {
        ReleaseGamma();
        platform::SetScreenGammaRamp(platform::GammaRamp::Identity());
    }
};

}  // namespace

TEST_F(BrightnessFixture, ClampsAndRebuildsTheRamp)
{
    EXPECT_TRUE(IsGammaSupported());
    EXPECT_EQ(GetBrightness(), 1.0);
    SetBrightness(1.5);
    EXPECT_EQ(GetBrightness(), 1.0);
    SetBrightness(-0.2);
    EXPECT_EQ(GetBrightness(), 0.0);
    SetBrightness(std::nan(""));
    EXPECT_EQ(GetBrightness(), 0.0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(ScreenRamp().green[i], 0) << i;

    // With an identity driver ramp and brightness 0.5, entry 128 is 16384 and 255 is 32640.
    SetBrightness(0.5);
    EXPECT_EQ(ScreenRamp().red[0], 0);
    EXPECT_EQ(ScreenRamp().red[128], 16384);
    EXPECT_EQ(ScreenRamp().blue[255], 32640);
    EXPECT_EQ(ScreenRamp().green[128], 16384);

    // Full brightness reproduces the found curve.
    SetBrightness(1.0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(ScreenRamp().red[i], 256 * i) << i;
}

TEST_F(BrightnessFixture, ReleasePutsTheFoundRampBack)
{
    SetBrightness(0.25);
    ReleaseGamma();
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(ScreenRamp().blue[i], 256 * i) << i;
    // Released: brightness changes no longer reach the screen.
    SetBrightness(0.5);
    EXPECT_EQ(ScreenRamp().blue[128], 256 * 128);
}

TEST(Brightness, EstimatesTheGammaOfTheFoundRamp)
{
    uint16_t curve[256];
    FillIdentity(curve);
    EXPECT_FLOAT_EQ(EstimateGamma(curve), 1.0f);
    for (int i = 0; i < 256; ++i)
        curve[i] = static_cast<uint16_t>(65536.0 * std::pow(i / 256.0, 1.0 / 2.2));
    EXPECT_NEAR(EstimateGamma(curve), 2.2f, 0.01f);
    // The estimate rebuilds nearly the same curve.
    uint16_t rebuilt[256];
    BuildGammaCurve(EstimateGamma(curve), 1.0f, rebuilt);
    EXPECT_NEAR(rebuilt[200], curve[200], 64);

    // No usable entries: a linear curve, never a NaN.
    std::memset(curve, 0, sizeof curve);
    EXPECT_EQ(EstimateGamma(curve), 1.0f);
    // Entries that are zero are left out of the mean.
    FillIdentity(curve);
    curve[125] = 0;
    EXPECT_FLOAT_EQ(EstimateGamma(curve), 1.0f);
}
