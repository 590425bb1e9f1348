#include <gtest/gtest.h>

#include "image/ArcOutlines.h"
#include "image/SpanRegion.h"
#include "support/image/RegionPixels.h"

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

TEST(ArcPointsTest, PointsTruncateAfterAddingAHalf)
{
    int xs[3];
    int ys[3];
    ArcPoints(xs, ys, 2, 10.0, -20.0, 0.0, 0.0, kPi);
    // Angle 0, pi/2 and pi: y goes up (negative) at pi/2.
    EXPECT_EQ(xs[0], -9);   // (int)(10 - 20 + 0.5) = (int)-9.5, toward zero
    EXPECT_EQ(xs[1], -19);  // (int)(-20 + 0.5 + tiny)
    EXPECT_EQ(xs[2], -29);
    EXPECT_EQ(ys[0], 0);
    EXPECT_EQ(ys[1], -9);  // (int)(-10 + 0.5)
    EXPECT_EQ(ys[2], 0);
}

TEST(OutlineTest, CircleAndSegmentCoverTheirAreas)
{
    auto circle = CircleOutline(50, 100, 100, 64);
    // Scan conversion keeps the right crossing of each row, so about a half perimeter more.
    EXPECT_NEAR(PixelCount(*circle), kPi * 2500, kPi * 100);
    auto quarter = RingSegmentOutline(20, 60, 100, 100, 0, kPi / 2, 64);
    EXPECT_NEAR(PixelCount(*quarter), kPi * (3600 - 400) / 4, 100);
    // The quarter from angle 0 to pi/2 lies up and to the right of the centre.
    EXPECT_TRUE(quarter->Contains(130, 70));
    EXPECT_FALSE(quarter->Contains(70, 70));
    EXPECT_FALSE(quarter->Contains(130, 130));
}
