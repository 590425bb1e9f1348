#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "BallTestKind.h"
#include "puzzle/ball/RingCollider.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The test kind deals every sector four cells (radii 128, 160, 192, 224, 250).
class RingColliderTest : public BallKindTest {
protected:
    void SetUp() override
    {
        BallKindTest::SetUp();
        collider.Init(kind_->GetWheel());
    }
    RingCollider collider;
    double nx = 0.0;
    double ny = 0.0;
};

TEST_F(RingColliderTest, BeforeTheFirstUpdateEverySectorIsFilledFarOut)
{
    EXPECT_EQ(collider.sectorCount, 10);
    EXPECT_EQ(collider.baseRadius, 128.0);
    for (double wall : collider.walls)
        EXPECT_EQ(wall, 10000.0);
    // A ball straddling the rim is pushed back in.
    ASSERT_TRUE(collider.Hit(120, 0, 16, &nx, &ny));
    EXPECT_DOUBLE_EQ(nx, 1.0);
    EXPECT_DOUBLE_EQ(ny, 0.0);
}

TEST_F(RingColliderTest, WallsFollowTheKindsCellsAndTheAngleIsReduced)
{
    kind_->DropCells(3, 2);
    kind_->DropCells(4, 4);
    collider.Update(-0.5);
    EXPECT_NEAR(collider.angle, 2 * kPi - 0.5, 1e-12);
    EXPECT_EQ(collider.walls[0], 250.0);
    EXPECT_EQ(collider.walls[3], 192.0);  // two cells: the outer edge of ring 1
    EXPECT_EQ(collider.walls[4], 0.0);
    collider.Update(7.0);
    EXPECT_NEAR(collider.angle, 7.0 - 2 * kPi, 1e-12);
}

TEST_F(RingColliderTest, AFilledSectorIsSolidFromTheRimToItsWall)
{
    collider.SetWall(0, 2);  // sector 0 lies right of the centre, wall at 192
    // Inside the rim, clear of it.
    EXPECT_FALSE(collider.Hit(100, 0, 16, &nx, &ny));
    // Straddling the wall from outside: pushed outward, the normal points inward.
    ASSERT_TRUE(collider.Hit(200, -1, 16, &nx, &ny));
    EXPECT_NEAR(nx, -1.0, 1e-4);
    // Straddling the rim from inside: the normal points outward.
    ASSERT_TRUE(collider.Hit(120, -1, 16, &nx, &ny));
    EXPECT_NEAR(nx, 1.0, 1e-4);
    // Inside the solid part, touching neither edge.
    EXPECT_FALSE(collider.Hit(160, -1, 16, &nx, &ny));
}

TEST_F(RingColliderTest, ABallJustInsideTheRimIsNotTested)
{
    collider.SetWall(0, 2);
    EXPECT_FALSE(collider.Hit(111.5, 0, 16, &nx, &ny));  // d + r below the rim
    // At d + r exactly on the rim the sector is looked at, and the ball counts as touching it.
    EXPECT_TRUE(collider.Hit(112, 0, 16, &nx, &ny));
}

TEST_F(RingColliderTest, AnEmptySectorIsAGapBetweenSideWalls)
{
    // Sector 7 spans 252 to 288 degrees on screen: straight down. It is the gap.
    collider.Update(0.0);
    collider.SetWall(7, 0);
    auto at = [](double degrees, double radius) {
        const double a = degrees * kPi / 180;  // ball space: y down
        return std::pair<double, double>{radius * std::cos(a), radius * std::sin(a)};
    };

    // Straight down through the middle of the gap nothing is in the way.
    auto [mx, my] = at(90, 200);
    EXPECT_FALSE(collider.Hit(mx, my, 10, &nx, &ny));
    EXPECT_FALSE(collider.Hit(0, 300, 10, &nx, &ny));

    // Beside the edge shared with sector 6 (ball angle 108 degrees): pushed back into the gap,
    // the normal pointing into sector 6.
    auto [px, py] = at(106, 190);
    ASSERT_TRUE(collider.Hit(px, py, 10, &nx, &ny));
    EXPECT_NEAR(nx, std::cos(198 * kPi / 180), 1e-6);
    EXPECT_NEAR(ny, std::sin(198 * kPi / 180), 1e-6);
    auto [fx, fy] = at(100, 190);
    EXPECT_FALSE(collider.Hit(fx, fy, 10, &nx, &ny));

    // Beside the edge shared with sector 8 (72 degrees): the normal points into sector 8.
    auto [qx, qy] = at(74, 190);
    ASSERT_TRUE(collider.Hit(qx, qy, 10, &nx, &ny));
    EXPECT_NEAR(nx, std::cos(-18 * kPi / 180), 1e-6);
    EXPECT_NEAR(ny, std::sin(-18 * kPi / 180), 1e-6);

    // At the rim in the gap nothing holds the ball; turned by a whole sector, filled sector 6
    // lies there and its rim holds it.
    auto [rx, ry] = at(90, 125);
    EXPECT_FALSE(collider.Hit(rx, ry, 10, &nx, &ny));
    collider.Update(2 * kPi / 10);
    collider.SetWall(7, 0);
    ASSERT_TRUE(collider.Hit(rx, ry, 10, &nx, &ny));
    EXPECT_NEAR(ny, 1.0, 1e-9);
}

TEST_F(RingColliderTest, SectorEdgesFollowTheLayoutAndTheWheelAngle)
{
    const double step = 2 * kPi / 10;
    double a0 = 0.0;
    double a1 = 0.0;
    collider.SectorEdges(7, &a0, &a1);
    EXPECT_NEAR(a0, -7 * step, 1e-6);
    EXPECT_NEAR(a1, -8 * step, 1e-6);
    collider.angle = 0.5;
    collider.SectorEdges(9, &a0, &a1);
    EXPECT_NEAR(a0, -9 * step - 0.5, 1e-6);
    EXPECT_NEAR(a1, -10 * step - 0.5, 1e-6);
}

TEST_F(RingColliderTest, MoreCellsThanTheLayoutHasRingsEndAtTheOutermostRadius)
{
    collider.SetWall(2, 9);
    EXPECT_EQ(collider.walls[2], 250.0);
}

TEST(ColliderGeometryTest, SegmentsEndsAndWalls)
{
    // Strictly inside.
    EXPECT_TRUE(PointInCircle(3, 0, 0, 0, 4));
    EXPECT_FALSE(PointInCircle(4, 0, 0, 0, 4));
    // The foot of the perpendicular must lie strictly between the ends.
    EXPECT_TRUE(CircleTouchesSegment(0, 0, 10, 0, 5, 3, 3));
    EXPECT_FALSE(CircleTouchesSegment(0, 0, 10, 0, 5, 3.5, 3));
    EXPECT_FALSE(CircleTouchesSegment(0, 0, 10, 0, 11, 1, 3));
    EXPECT_FALSE(CircleTouchesSegment(0, 0, 10, 0, 0, 1, 3));

    RingCollider collider;
    collider.baseRadius = 100;
    collider.sectorCount = 4;
    double nx = 0.0;
    double ny = 0.0;
    // The wall along +x from 100 to 200; a ball above it (y negative) touches it.
    ASSERT_TRUE(collider.WallHit(0.0, 200, false, 150, -5, 8, &nx, &ny));
    EXPECT_DOUBLE_EQ(nx, 0.0);
    EXPECT_DOUBLE_EQ(ny, -1.0);
    // Reversed, the normal turns round.
    ASSERT_TRUE(collider.WallHit(0.0, 200, true, 150, -5, 8, &nx, &ny));
    EXPECT_DOUBLE_EQ(ny, 1.0);
    // Beyond the outer end: the end inside the ball gives the direction from it to the ball.
    ASSERT_TRUE(collider.WallHit(0.0, 200, false, 205, 0, 8, &nx, &ny));
    EXPECT_DOUBLE_EQ(nx, 1.0);
    EXPECT_FALSE(collider.WallHit(0.0, 200, false, 150, -20, 8, &nx, &ny));

}

}  // namespace
