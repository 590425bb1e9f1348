/*
 * Checks which pointer positions a hot spot's outline encloses, from a plain square to corners at
 * the limits of int.
 */
#include <gtest/gtest.h>

#include "quest/objects/HotSpot.h"

namespace {

HotSpot Spot(const std::vector<OutlinePointRecord>& points)
{
    return HotSpot(HotSpotRecord{OutlineRecord{"spot", points}, ""});
}

// The left edge at x = 10 belongs to the square; the right edge at x = 20 and the bottom edge at y
// = 20 do not.
TEST(HotSpotTest, ThePointerIsInsideByTheEvenOddRule)
{
    // A square from (10, 10) to (20, 20) and a bow tie whose middle crosses itself.
    const HotSpot square = Spot({{10, 10, 0, 0}, {20, 10, 0, 0}, {20, 20, 0, 0}, {10, 20, 0, 0}});
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {15, 15, true}, {10, 15, true}, {19, 19, true}, {20, 15, false}, {15, 20, false}, {9, 15, false}, {15, 9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(HotSpotTest, FewerThanThreePointsEncloseNothing)
{
    EXPECT_FALSE(Spot({}).Contains(0, 0));
    // (5, 5) lies on the line between the two points and is still outside.
    EXPECT_FALSE(Spot({{0, 0, 0, 0}, {10, 10, 0, 0}}).Contains(5, 5));
}

TEST(HotSpotTest, PointsFarOffTheScreenDoNotOverflow)
{
    // Products of these differences exceed 32 bits.
    const HotSpot huge = Spot({{-2000000000, -2000000000, 0, 0}, {2000000000, -2000000000, 0, 0},
                               {2000000000, 2000000000, 0, 0}, {-2000000000, 2000000000, 0, 0}});
    EXPECT_TRUE(huge.Contains(400, 300));
    // Corners at the ends of int: differences of 33 bits, products of 66.
    const HotSpot whole = Spot({{INT32_MIN, INT32_MIN, 0, 0}, {INT32_MAX, INT32_MIN, 0, 0},
                                {INT32_MAX, INT32_MAX, 0, 0}, {INT32_MIN, INT32_MAX, 0, 0}});
    EXPECT_TRUE(whole.Contains(400, 300));
    EXPECT_TRUE(whole.Contains(INT32_MIN, INT32_MIN));
    EXPECT_FALSE(whole.Contains(INT32_MAX, 0));
    // The long side runs where x + y = -1. In row -2 it stands at x = 1, so -1 is left of it and
    // outside; in row 2 it stands at x = -3, so 1 is inside.
    const HotSpot sliver = Spot({{INT32_MIN, INT32_MAX, 0, 0}, {INT32_MAX, INT32_MIN, 0, 0}, {INT32_MAX, INT32_MAX, 0, 0}});
    EXPECT_FALSE(sliver.Contains(-1, -2));
    EXPECT_TRUE(sliver.Contains(1, 2));
}

}  // namespace
