/*
 * Checks the row spans ScanConvertPolygon makes from a point list, together with the polygon's own
 * orientation and bounding box. A region has a top row and a row count, and for each row a list of
 * spans whose start is inclusive and whose end is exclusive. Row indexes passed to Count, Starts
 * and Ends count from the region's top, which is 0 in the shapes whose spans are checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image/Polygon.h"
#include "image/SpanRegion.h"

namespace {

// The polygon must have been constructed with room for at least this many points. It may have
// more: count, not the capacity, says how many are in use.
void SetPoints(Polygon* polygon, const std::vector<std::pair<int, int>>& points)
{
    polygon->count = static_cast<int>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        polygon->x[i] = points[i].first;
        polygon->y[i] = points[i].second;
    }
}

TEST(Polygon, SquareCoversItsRightColumnButNotItsBottomRow)
{
    Polygon square(4);
    SetPoints(&square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    auto region = ScanConvertPolygon(square);
    ASSERT_EQ(region->top, 0);
    // Points span y = 0 to 10 inclusive, hence 11 rows, but the last one carries no span. The end
    // of 11 in the other rows means that column 10 is covered.
    ASSERT_EQ(region->rows, 11);
    for (int r = 0; r < 10; ++r) {
        ASSERT_EQ(region->Count(r), 1);
        EXPECT_EQ(region->Starts(r)[0], 0);
        EXPECT_EQ(region->Ends(r)[0], 11);
    }
    EXPECT_EQ(region->Count(10), 0);
}

TEST(Polygon, TriangleHasAOnePixelTopAndNoBottomVertexRow)
{
    Polygon triangle(3);
    SetPoints(&triangle, {{10, 0}, {20, 10}, {0, 10}});
    auto region = ScanConvertPolygon(triangle);
    ASSERT_EQ(region->Count(0), 1);
    EXPECT_EQ(region->Starts(0)[0], 10);
    EXPECT_EQ(region->Ends(0)[0], 11);
    // The edge steps only once its error exceeds the height, so it lags one row behind.
    EXPECT_EQ(region->Starts(5)[0], 6);
    EXPECT_EQ(region->Ends(5)[0], 15);
    EXPECT_EQ(region->Count(10), 0);

    // The point order does not matter to the scan.
    Polygon reversed(3);
    SetPoints(&reversed, {{0, 10}, {20, 10}, {10, 0}});
    auto again = ScanConvertPolygon(reversed);
    for (int r = 0; r < region->rows; ++r) {
        ASSERT_EQ(again->Count(r), region->Count(r));
        for (int k = 0; k < region->Count(r); ++k) {
            EXPECT_EQ(again->Starts(r)[k], region->Starts(r)[k]);
            EXPECT_EQ(again->Ends(r)[k], region->Ends(r)[k]);
        }
    }
}

TEST(Polygon, ConcaveShapeGivesTwoSpansOnItsForkedRows)
{
    // A "U": two prongs joined at the bottom.
    Polygon u(8);
    SetPoints(&u, {{0, 0}, {4, 0}, {4, 6}, {10, 6}, {10, 0}, {14, 0}, {14, 12}, {0, 12}});
    auto region = ScanConvertPolygon(u);
    // Row 2 crosses four vertical edges, paired from left to right: 0 to 4 and 10 to 14. Below y =
    // 6 the gap closes, so row 8 has a single span.
    ASSERT_EQ(region->Count(2), 2);
    EXPECT_EQ(region->Starts(2)[0], 0);
    EXPECT_EQ(region->Ends(2)[0], 5);
    EXPECT_EQ(region->Starts(2)[1], 10);
    EXPECT_EQ(region->Ends(2)[1], 15);
    ASSERT_EQ(region->Count(8), 1);
    EXPECT_EQ(region->Ends(8)[0], 15);
}

TEST(Polygon, TwoPointsAreEmpty)
{
    Polygon line(4);
    SetPoints(&line, {{0, 0}, {10, 10}});
    auto region = ScanConvertPolygon(line);
    // The region may still have rows; what matters is that none holds a span.
    for (int r = 0; r < region->rows; ++r)
        EXPECT_EQ(region->Count(r), 0);
    EXPECT_TRUE(line.IsEmpty());
    // SetPoints stored 2, so the calls above changed the polygon: it does not keep points that
    // enclose no area.
    EXPECT_EQ(line.count, 0);
}

TEST(Polygon, OrientReversesACounterClockwiseOrder)
{
    Polygon polygon(4);
    SetPoints(&polygon, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});  // counter-clockwise on screen
    // Reversing the whole order gives (10, 0), (10, 10), (0, 10), (0, 0), so the old last point is
    // now first.
    polygon.Orient();
    EXPECT_EQ(polygon.x[0], 10);
    EXPECT_EQ(polygon.y[0], 0);
    EXPECT_EQ(polygon.x[3], 0);
    EXPECT_EQ(polygon.y[3], 0);
    polygon.Orient();  // now clockwise: stays
    EXPECT_EQ(polygon.x[0], 10);
}

TEST(Polygon, BoundingBox)
{
    Polygon polygon(4);
    SetPoints(&polygon, {{3, 7}, {-2, 9}, {5, 1}});
    Rect box;
    // Right and bottom are one past the largest point: 5 + 1 = 6 and 9 + 1 = 10.
    polygon.BoundingBox(&box);
    EXPECT_EQ(box.left, -2);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 10);
    // A single point gets an empty box, not one of 1 x 1, so the extra column is not added here.
    SetPoints(&polygon, {{3, 7}});
    polygon.BoundingBox(&box);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.right, 3);
    EXPECT_TRUE(box.IsEmpty());
}

}  // namespace
