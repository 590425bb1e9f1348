/*
 * Checks SpanRegion, a pixel area kept as rows of half-open x spans, against a plain set of pixels
 * that is slow but simple. The first three tests make random regions, run an operation, work out
 * the expected pixels by brute force and compare; PixelsOf turns a region into such a set, and
 * RowsAreSorted checks the span order that a set cannot show. The later tests pin exact spans,
 * bands and box values for chosen shapes, where equal pixels alone would not be enough. Unite,
 * Intersect and the like change the region they are called on, so the random tests Assign their
 * input to a fresh region first.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "image/SpanRegion.h"
#include "platform/Surface.h"

namespace {

// The plain model a region is checked against: the set of pixels it covers.
using Pixels = std::set<std::pair<int, int>>;

// Spans are half-open, so one with equal start and end adds nothing. The set also swallows
// overlaps: two spans covering the same pixel look like one here, which is why the random tests
// call RowsAreSorted beside the pixel comparison.
Pixels PixelsOf(const SpanRegion& region)
{
    Pixels pixels;
    for (int r = 0; r < region.rows; ++r)
        for (int k = 0; k < region.Count(r); ++k)
            for (int x = region.Starts(r)[k]; x < region.Ends(r)[k]; ++x)
                pixels.insert({x, region.top + r});
    return pixels;
}

// The right column and bottom row are left out, as in the spans. A rectangle of zero width or
// height gives an empty set, which the random tests do produce.
Pixels RectPixels(int x0, int y0, int x1, int y1)
{
    Pixels pixels;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            pixels.insert({x, y});
    return pixels;
}

// Rows sorted by start and free of overlaps: what every operation may assume of its input.
bool RowsAreSorted(const SpanRegion& region)
{
    for (int r = 0; r < region.rows; ++r) {
        const int* s = region.Starts(r);
        const int* e = region.Ends(r);
        for (int k = 0; k < region.Count(r); ++k) {
            // Equal start and end pass: an empty span is legal in a row.
            if (e[k] < s[k])
                return false;
            // Touching spans pass as well, since only a start before the previous end counts as an
            // overlap: [0,3) [3,5) is fine, [0,3) [2,5) is not.
            if (k > 0 && s[k] < e[k - 1])
                return false;
        }
    }
    return true;
}

// A random region over a small area: sorted spans that may touch, with some empty spans.
void RandomRegion(std::mt19937& rng, SpanRegion* region)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int rows = pick(0, 14);
    // The capacity asked for is 1 to 4 while a row can get 5 spans, so some SetRow calls below
    // have to make room beyond it.
    region->ResizeEmpty(pick(-4, 10), rows, pick(1, 4));
    std::vector<int> starts;
    std::vector<int> ends;
    for (int r = 0; r < rows; ++r) {
        starts.clear();
        ends.clear();
        int x = pick(-6, 6);
        const int n = pick(0, 5);
        // Starts stay at 35 or less and lengths at 6 or less, so no span ends past 41. The
        // Contains loop further down counts on this range.
        for (int k = 0; k < n && x < 36; ++k) {
            const int length = pick(0, 6);
            starts.push_back(x);
            ends.push_back(x + length);
            // A gap of 0 makes the next span start where this one ends. After a length of 0 it may
            // even repeat the same empty span.
            x += length + pick(0, 4);
        }
        region->SetRow(r, static_cast<int>(starts.size()), starts.data(), ends.data());
    }
}

class SpanRegionModel : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so the sequence starts from this seed
    // every time and does not depend on which tests ran before. That makes the round number in a
    // failure message enough to find the case again on the same build.
    std::mt19937 rng{12345};
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
};

TEST_F(SpanRegionModel, UniteAndIntersectMatchSetOperations)
{
    for (int round = 0; round < 400; ++round) {
        SpanRegion a;
        SpanRegion b;
        RandomRegion(rng, &a);
        RandomRegion(rng, &b);
        const Pixels pa = PixelsOf(a);
        const Pixels pb = PixelsOf(b);

        SpanRegion united;
        united.Assign(a);
        united.Unite(b);
        // The union is not limited to the rows of a: Unite has to widen the band wherever b
        // reaches above or below it.
        Pixels expected = pa;
        expected.insert(pb.begin(), pb.end());
        ASSERT_EQ(PixelsOf(united), expected) << "round " << round;
        ASSERT_TRUE(RowsAreSorted(united));

        SpanRegion common;
        common.Assign(a);
        common.Intersect(b);
        expected.clear();
        // Having no rows differs from having rows without spans. With zero rows, b leaves a as it
        // is; with three rows and no spans, it clears everything in a.
        if (b.rows == 0) {
            expected = pa;  // no rows: no restriction
        } else {
            for (const auto& p : pa)
                if (pb.count(p))
                    expected.insert(p);
        }
        ASSERT_EQ(PixelsOf(common), expected) << "round " << round;
        ASSERT_TRUE(RowsAreSorted(common));
        // Rows of a that b does not reach are emptied, not removed, so row indices into a stay
        // valid after an Intersect.
        EXPECT_EQ(common.top, a.top);
        EXPECT_EQ(common.rows, a.rows);
    }
}

TEST_F(SpanRegionModel, ComplementClipOffsetAndContainsMatchTheModel)
{
    for (int round = 0; round < 300; ++round) {
        SpanRegion a;
        RandomRegion(rng, &a);
        const Pixels pa = PixelsOf(a);
        const int x0 = Pick(-8, 10);
        const int y0 = Pick(-8, 10);
        const int x1 = x0 + Pick(0, 30);
        const int y1 = y0 + Pick(0, 20);

        // The result covers the rectangle alone. Pixels of a outside it play no part, and a
        // rectangle of zero size must give a region without pixels.
        auto complement = a.ComplementInRect(x0, y0, x1, y1);
        Pixels expected;
        for (const auto& p : RectPixels(x0, y0, x1, y1))
            if (!pa.count(p))
                expected.insert(p);
        ASSERT_EQ(PixelsOf(*complement), expected) << "round " << round;
        ASSERT_TRUE(RowsAreSorted(*complement));

        SpanRegion clipped;
        clipped.Assign(a);
        clipped.ClipToRect(x0, y0, x1, y1);
        expected.clear();
        for (const auto& p : pa)
            if (p.first >= x0 && p.first < x1 && p.second >= y0 && p.second < y1)
                expected.insert(p);
        ASSERT_EQ(PixelsOf(clipped), expected) << "round " << round;
        EXPECT_EQ(clipped.top, a.top);
        EXPECT_EQ(clipped.rows, a.rows);

        SpanRegion moved;
        moved.Assign(a);
        const int dx = Pick(-5, 5);
        const int dy = Pick(-5, 5);
        moved.Offset(dx, dy);
        expected.clear();
        for (const auto& p : pa)
            expected.insert({p.first + dx, p.second + dy});
        ASSERT_EQ(PixelsOf(moved), expected);

        // The window goes beyond anything RandomRegion can make: pixels lie in columns -6 to 40
        // and rows -4 to 23. Contains is thus also asked about points left, right, above and below
        // the region, where it must answer false. Widen these bounds if the generator's ranges
        // grow.
        for (int y = -10; y < 30; ++y)
            for (int x = -10; x < 45; ++x)
                ASSERT_EQ(a.Contains(x, y), pa.count({x, y}) == 1) << x << "," << y;
    }
}

TEST_F(SpanRegionModel, BoundingBoxAddRectCompactAndReallocateMatchTheModel)
{
    for (int round = 0; round < 300; ++round) {
        SpanRegion a;
        RandomRegion(rng, &a);
        const Pixels pa = PixelsOf(a);

        Rect box;
        a.BoundingBox(&box);
        if (pa.empty()) {
            EXPECT_TRUE(box.IsEmpty());
        } else {
            // Empty spans of non-empty rows count toward the box; every pixel lies inside it.
            for (const auto& p : pa)
                ASSERT_TRUE(box.Contains(p.first, p.second));
        }

        SpanRegion grown;
        grown.Assign(a);
        const int left = Pick(-6, 20);
        // The rectangle may start up to three rows above the band or run out below it, and its
        // width or height may be 0.
        const int top = a.top + Pick(-3, 5);
        const Rect added{left, top, left + Pick(0, 12), top + Pick(0, 12)};
        grown.AddRect(added);
        Pixels expected = pa;
        // Unlike Unite, AddRect does not widen the band. With a band of rows 5 to 7, a rectangle
        // over rows 3 to 6 adds only rows 5 and 6.
        for (const auto& p : RectPixels(added.left, added.top, added.right, added.bottom))
            if (p.second >= a.top && p.second < a.Bottom())
                expected.insert(p);
        ASSERT_EQ(PixelsOf(grown), expected);
        ASSERT_TRUE(RowsAreSorted(grown));

        SpanRegion compacted;
        compacted.Assign(a);
        compacted.Compact(3);
        ASSERT_EQ(PixelsOf(compacted), pa);
        for (int r = 0; r < compacted.rows; ++r)
            for (int k = 1; k < compacted.Count(r); ++k) {
                // Both comparisons are strict: after Compact a later span holds at least one pixel
                // and lies at least one pixel away from its neighbour, so touching spans must have
                // been joined.
                EXPECT_LT(compacted.Starts(r)[k], compacted.Ends(r)[k]);
                EXPECT_GT(compacted.Starts(r)[k], compacted.Ends(r)[k - 1]);
            }
        // Compact also trims rows without spans from both ends of the band. A region without
        // pixels is left out because it may have no row 0 to ask about.
        if (!pa.empty()) {
            EXPECT_GT(compacted.Count(0), 0);
            EXPECT_GT(compacted.Count(compacted.rows - 1), 0);
        }

        SpanRegion moved;
        moved.Assign(a);
        const int newTop = a.top + Pick(-4, 4);
        const int newRows = Pick(0, 16);
        // Only rows in both the old and the new band survive, each at its old y. The capacity
        // passed is never below that of a, so the test covers keeping or raising it, not lowering
        // it.
        moved.Reallocate(newTop, newRows, a.capacity + Pick(0, 2));
        expected.clear();
        for (const auto& p : pa)
            if (p.second >= newTop && p.second < newTop + newRows)
                expected.insert(p);
        ASSERT_EQ(PixelsOf(moved), expected);
    }
}

TEST(SpanRegion, TouchingSpansMergeWhenUnitedAndMeetInAnEmptySpan)
{
    SpanRegion a;
    a.SetRect(0, 0, 10, 1);
    SpanRegion b;
    b.SetRect(10, 0, 20, 1);

    SpanRegion united;
    united.Assign(a);
    united.Unite(b);
    ASSERT_EQ(united.Count(0), 1);
    EXPECT_EQ(united.Starts(0)[0], 0);
    EXPECT_EQ(united.Ends(0)[0], 20);

    // [0,10) and [10,20) share no pixel, yet the row keeps one span of zero width. A Count above 0
    // therefore does not prove that a row has pixels.
    a.Intersect(b);
    ASSERT_EQ(a.Count(0), 1);
    EXPECT_EQ(a.Starts(0)[0], a.Ends(0)[0]);
}

TEST(SpanRegion, IntersectingWithZeroRowsChangesNothing)
{
    SpanRegion a;
    a.SetRect(3, 4, 9, 8);
    const SpanRegion none;
    a.Intersect(none);
    EXPECT_EQ(PixelsOf(a), RectPixels(3, 4, 9, 8));
}

TEST(SpanRegion, ClipToRectKeepsTheBand)
{
    SpanRegion a;
    a.SetRect(0, 0, 10, 10);
    a.ClipToRect(2, 3, 5, 6);
    EXPECT_EQ(a.top, 0);
    EXPECT_EQ(a.rows, 10);
    // Rows 0 and 9 lie outside the clip rows 3 to 5. They lose their spans but still count among
    // the ten rows.
    EXPECT_EQ(a.Count(0), 0);
    EXPECT_EQ(a.Count(9), 0);
    EXPECT_EQ(PixelsOf(a), RectPixels(2, 3, 5, 6));
}

TEST(SpanRegion, EmptyRegionHasAnEmptyBoundingBoxAndAFullComplement)
{
    SpanRegion empty;
    empty.ResizeEmpty(5, 3, 2);
    Rect box;
    empty.BoundingBox(&box);
    // With no spans to measure, the box comes back inside out: left is above right, and top is 5 +
    // 3 = 8 while bottom is 5. IsEmpty has to be asked before the numbers are used as a rectangle.
    EXPECT_EQ(box.left, 0xFFFFFF);
    EXPECT_EQ(box.right, -0xFFFFFF);
    EXPECT_EQ(box.top, 8);
    EXPECT_EQ(box.bottom, 5);

    // A region without rows has a complement that fills the whole rectangle, one full-width span
    // in each of its rows.
    const SpanRegion none;
    auto screen = none.ComplementInRect(0, 0, 800, 600);
    ASSERT_EQ(screen->rows, 600);
    for (int r = 0; r < 600; ++r) {
        ASSERT_EQ(screen->Count(r), 1);
        ASSERT_EQ(screen->Starts(r)[0], 0);
        ASSERT_EQ(screen->Ends(r)[0], 800);
    }
}

TEST(SpanRegion, CirclesAndEllipses)
{
    SpanRegion circle;
    // The band runs from centre minus radius up to, but not including, centre plus radius: rows -1
    // and 0 here. Row -1 is a full radius away from the centre, so its half-width is 0 and its
    // span is empty; row 0 gets the full half-width of 1.
    circle.SetCircle(0, 0, 1);
    ASSERT_EQ(circle.top, -1);
    ASSERT_EQ(circle.rows, 2);
    EXPECT_EQ(circle.Starts(0)[0], 0);
    EXPECT_EQ(circle.Ends(0)[0], 0);
    EXPECT_EQ(circle.Starts(1)[0], -1);
    EXPECT_EQ(circle.Ends(1)[0], 1);

    circle.SetCircle(50, 40, 10);
    EXPECT_EQ(circle.top, 30);
    EXPECT_EQ(circle.rows, 20);
    EXPECT_TRUE(circle.Contains(50, 40));
    EXPECT_TRUE(circle.Contains(40, 40));
    // The middle row is the span [40,60), so 40 is inside and 60 is not.
    EXPECT_FALSE(circle.Contains(60, 40));
    EXPECT_FALSE(circle.Contains(50, 30));  // the top row is empty

    SpanRegion ellipse;
    ellipse.SetEllipse(0, 0, 20, 10);
    ASSERT_EQ(ellipse.rows, 10);
    // The middle row spans the full width; the top row is narrow.
    EXPECT_EQ(ellipse.Starts(5)[0], 0);
    EXPECT_EQ(ellipse.Ends(5)[0], 20);
    EXPECT_GT(ellipse.Starts(0)[0], 3);
    // Zero height leaves no rows, and the previous ellipse must be gone: the call replaces the
    // shape, it does not add to it.
    ellipse.SetEllipse(0, 5, 10, 5);
    EXPECT_EQ(ellipse.rows, 0);
}

TEST(SpanRegion, BusyRowsGrowPastTheOldWorkBufferLimit)
{
    // 400 spans a row on each side: the row results must not be cut off at any fixed size.
    std::vector<int> evenStarts;
    std::vector<int> evenEnds;
    std::vector<int> oddStarts;
    std::vector<int> oddEnds;
    for (int k = 0; k < 400; ++k) {
        // Spans repeat every 4 pixels with one free pixel between an even and an odd one, for
        // example [0,1) [2,3) [4,5). Nothing touches, so nothing merges and 400 + 400 must give
        // exactly 800.
        evenStarts.push_back(4 * k);
        evenEnds.push_back(4 * k + 1);
        oddStarts.push_back(4 * k + 2);
        oddEnds.push_back(4 * k + 3);
    }
    SpanRegion a;
    a.ResizeEmpty(0, 2, 2);
    a.SetRow(0, 400, evenStarts.data(), evenEnds.data());
    // Storage was asked for 2 spans a row. SetRow has to raise it to at least one more than the
    // 400 spans stored.
    EXPECT_GE(a.capacity, 401);
    SpanRegion b;
    b.ResizeEmpty(0, 2, 2);
    b.SetRow(0, 400, oddStarts.data(), oddEnds.data());
    a.Unite(b);
    EXPECT_EQ(a.Count(0), 800);
    EXPECT_TRUE(RowsAreSorted(a));

    auto gaps = a.ComplementInRect(0, 0, 1600, 2);
    // The gaps are [1,2), [3,4) and so on up to [1599,1600). There is none before the first span,
    // which starts at 0, hence 800 and not 801.
    EXPECT_EQ(gaps->Count(0), 800);
    a.Intersect(*gaps);
    // Checked by pixels and not by Count, because touching spans may leave empty ones behind.
    EXPECT_TRUE(PixelsOf(a).empty());
}

TEST(SpanRegion, UniteGrowsTheBandInBothDirections)
{
    SpanRegion a;  // empty at top 0
    SpanRegion b;
    b.SetRect(2, 5, 4, 7);
    a.Unite(b);
    // The top of a counts even though a has no rows: the new band runs from 0 to 7, with rows 0 to
    // 4 empty, and does not start at 5.
    EXPECT_EQ(a.top, 0);
    EXPECT_EQ(a.rows, 7);
    SpanRegion c;
    c.SetRect(0, -3, 1, -1);
    a.Unite(c);
    EXPECT_EQ(a.top, -3);
    Pixels expected = RectPixels(2, 5, 4, 7);
    for (const auto& p : RectPixels(0, -3, 1, -1))
        expected.insert(p);
    EXPECT_EQ(PixelsOf(a), expected);
}

TEST(SpanRegion, FromSurfaceFindsNonBlackRunsInEveryFormat)
{
    for (auto format : {platform::PixelFormat::Rgb565(), platform::PixelFormat::Bgr24(),
                        platform::PixelFormat::Bgrx32()}) {
        auto* surface = new platform::Surface(10, 3, format);
        surface->Fill(nullptr, 0);
        surface->SetPixel(2, 1, 1);
        // The low byte of this value is 0, so a test of that byte alone would take the pixel for
        // black. The other pixels put a run at the right edge, and one at the left edge of the
        // last row.
        surface->SetPixel(3, 1, 0x100);
        surface->SetPixel(9, 1, 5);
        surface->SetPixel(0, 2, 7);
        auto region = SpanRegion::FromSurface(*surface);
        Pixels expected{{2, 1}, {3, 1}, {9, 1}, {0, 2}};
        EXPECT_EQ(PixelsOf(*region), expected);
        // The surface is given back with Release, not delete. The check above is an EXPECT, so a
        // mismatch still reaches this line.
        surface->Release();
    }
}

TEST(SpanRegion, DrawRegionPaintsEverySpanInsideTheSurface)
{
    auto* surface = new platform::Surface(8, 4, platform::PixelFormat::Rgb565());
    surface->Fill(nullptr, 0);
    SpanRegion region;
    // The rectangle sticks out of the 8 x 4 surface on the left and at the bottom, so painting
    // must clip it to columns 0 to 2 and rows 1 to 3.
    region.SetRect(-2, 1, 3, 9);
    // Red sits in the low byte of this colour but in the top five bits of an Rgb565 pixel, so
    // 0x0000FF must be read back as 0xF800.
    DrawRegionGdi(region, 0x0000FF, surface);  // red
    EXPECT_EQ(surface->GetPixel(0, 1), 0xF800u);
    EXPECT_EQ(surface->GetPixel(2, 3), 0xF800u);
    EXPECT_EQ(surface->GetPixel(3, 1), 0u);
    EXPECT_EQ(surface->GetPixel(0, 0), 0u);
    surface->Release();
}

}  // namespace
