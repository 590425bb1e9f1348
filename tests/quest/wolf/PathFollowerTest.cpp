#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/CatmullRom.h"
#include "platform/FloatingPoint.h"
#include "quest/files/QuestFile.h"
#include "quest/wolf/PathFollower.h"

namespace {

struct At {
    int32_t x;
    int32_t y;
    int value;
    bool operator==(const At&) const = default;
};

std::ostream& operator<<(std::ostream& out, const At& at)
{
    return out << "(" << at.x << ", " << at.y << ") value " << at.value;
}

At PointAt(const PathFollower& path, float distance)
{
    At at{-1, -1, -1};
    uint8_t value = 0;
    path.PointAt(distance, &at.x, &at.y, &value);
    at.value = value;
    return at;
}

// The game traps divisions by zero: the paths here must run with the traps on.
class PathFollowerTest : public testing::Test {
protected:
    void SetUp() override { platform::UnmaskFloatingPointExceptions(); }
    void TearDown() override { platform::MaskFloatingPointExceptions(); }
};

TEST_F(PathFollowerTest, APathThatIsNotCyclicGoesToItsEndAndBack)
{
    const std::vector<OutlinePointRecord> points = {{0, 0, 10, 100.0f}, {100, 50, 30, 7.0f}};
    PathFollower path;
    path.Set(points.data(), 2, false, false);
    EXPECT_EQ(path.totalLength, 100.0f);  // the last point's segment does not count
    struct Case {
        float distance;
        At at;
    };
    for (const Case& c : {
             Case{0, {0, 0, 10}},
             Case{25, {25, 12, 15}},  // 12.5 rounds to the even 12
             Case{100, {100, 50, 30}},  // at the second point, heading back
             Case{150, {50, 25, 20}},
             Case{200, {0, 0, 10}},
             Case{-25, {25, 12, 15}},  // before the start: on the way back
             Case{425, {25, 12, 15}},
         }) {
        EXPECT_EQ(PointAt(path, c.distance), c.at) << "at " << c.distance;
    }
}

TEST_F(PathFollowerTest, ACyclicPathGoesOnFromTheLastPointToTheFirst)
{
    const std::vector<OutlinePointRecord> points = {{0, 0, 0, 10.0f}, {10, 0, 100, 20.0f}, {10, 20, 200, 30.0f}};
    PathFollower path;
    path.Set(points.data(), 3, true, false);
    EXPECT_EQ(path.totalLength, 60.0f);
    EXPECT_EQ(PointAt(path, 0), (At{0, 0, 0}));
    EXPECT_EQ(PointAt(path, 10), (At{10, 0, 100}));
    EXPECT_EQ(PointAt(path, 30), (At{10, 20, 200}));
    EXPECT_EQ(PointAt(path, 45), (At{5, 10, 100}));  // half way back to the first point
    EXPECT_EQ(PointAt(path, 60), (At{0, 0, 0}));
    EXPECT_EQ(PointAt(path, 70), (At{10, 0, 100}));
}

TEST_F(PathFollowerTest, ASmoothPathPassesThroughItsPointsOnACatmullRomCurve)
{
    const std::vector<OutlinePointRecord> points = {
        {0, 0, 0, 10.0f}, {100, 0, 50, 10.0f}, {100, 100, 100, 10.0f}, {0, 100, 250, 10.0f}};
    PathFollower path;
    path.Set(points.data(), 4, false, true);
    EXPECT_EQ(PointAt(path, 10), (At{100, 0, 50}));
    EXPECT_EQ(PointAt(path, 20), (At{100, 100, 100}));
    // Between points 1 and 2 the curve uses 0, 1, 2, 3.
    const At mid{static_cast<int32_t>(std::lrint(CatmullRom(0.5f, 0, 100, 100, 0))),
                 static_cast<int32_t>(std::lrint(CatmullRom(0.5f, 0, 0, 100, 100))),
                 static_cast<int>(std::lrint(CatmullRom(0.5f, 0, 50, 100, 250)))};
    EXPECT_EQ(PointAt(path, 15), mid);
    EXPECT_NE(mid.x, 100);  // the curve bulges out past the straight segment
    // Before the first point the mirrored neighbour (point 1) stands in for point -1.
    const At early{static_cast<int32_t>(std::lrint(CatmullRom(0.5f, 100, 0, 100, 100))),
                   static_cast<int32_t>(std::lrint(CatmullRom(0.5f, 0, 0, 0, 100))),
                   static_cast<int>(std::lrint(CatmullRom(0.5f, 50, 0, 50, 100)))};
    EXPECT_EQ(PointAt(path, 5), early);
    // On the way back the curve runs through the same points.
    EXPECT_EQ(PointAt(path, 40), (At{100, 100, 100}));
}

TEST_F(PathFollowerTest, ASmoothCurveKeepsItsValueInsideAByte)
{
    const std::vector<OutlinePointRecord> points = {
        {0, 0, 0, 10.0f}, {10, 0, 255, 10.0f}, {20, 0, 255, 10.0f}, {30, 0, 0, 10.0f}};
    PathFollower path;
    path.Set(points.data(), 4, false, true);
    EXPECT_EQ(PointAt(path, 15).value, 255);  // the curve overshoots to 287
}

TEST_F(PathFollowerTest, PathsWithoutPointsOrLengthStayPut)
{
    PathFollower empty;
    empty.Set(nullptr, 0, false, false);
    EXPECT_EQ(PointAt(empty, 3), (At{0, 0, 0}));

    const std::vector<OutlinePointRecord> one = {{7, 8, 9, 0.0f}};
    for (bool cyclic : {false, true}) {
        for (bool smooth : {false, true}) {
            PathFollower path;
            path.Set(one.data(), 1, cyclic, smooth);
            EXPECT_EQ(PointAt(path, 0), (At{7, 8, 9}));
            EXPECT_EQ(PointAt(path, 12.5f), (At{7, 8, 9}));
        }
    }
    // One point whose own segment has a length, on a cyclic path: it goes round to itself.
    const std::vector<OutlinePointRecord> loop = {{7, 8, 9, 5.0f}};
    PathFollower round;
    round.Set(loop.data(), 1, true, false);
    EXPECT_EQ(PointAt(round, 2), (At{7, 8, 9}));

    // Segments of length 0 are passed over, never divided by.
    const std::vector<OutlinePointRecord> stacked = {{1, 1, 1, 0.0f}, {1, 1, 1, 0.0f}, {5, 1, 1, 4.0f}, {9, 1, 1, 0.0f}};
    PathFollower flat;
    flat.Set(stacked.data(), 4, false, false);
    EXPECT_EQ(PointAt(flat, 0), (At{5, 1, 1}));
    EXPECT_EQ(PointAt(flat, 2), (At{7, 1, 1}));
    EXPECT_EQ(PointAt(flat, 4), (At{9, 1, 1}));
}

}  // namespace
