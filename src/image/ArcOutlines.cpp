/*
 * Turns arcs and circles into regions: points are sampled along each arc, gathered in a polygon,
 * oriented, then scan-converted. Both outline functions get their points from ArcPoints and set
 * the polygon's count themselves before Orient.
 */
#include "image/ArcOutlines.h"

#include <cmath>

#include "base/Angles.h"
#include "image/Polygon.h"
#include "image/SpanRegion.h"

void ArcPoints(int* xs, int* ys, int n, double r, double cx, double cy, double a0, double a1)
{
    for (int k = 0; k <= n; ++k) {
        // Negated because y grows downwards, so increasing angles turn counter-clockwise on
        // screen. n must not be 0, as it divides.
        const double t = -(k * (a1 - a0) / n + a0);
        xs[k] = static_cast<int>(std::cos(t) * r + cx + 0.5);
        ys[k] = static_cast<int>(std::sin(t) * r + cy + 0.5);
    }
}

std::unique_ptr<SpanRegion> RingSegmentOutline(double rA, double rB, double cx, double cy, double a, double b, int n)
{
    // n = 7 gives half = 3, so four points per arc and eight in all.
    const int half = (n & ~1) / 2;
    Polygon outline(2 * (half + 1));
    ArcPoints(outline.x, outline.y, half, rB, cx, cy, b, a);
    // Runs opposite to the first arc, so the joined points go round the segment without crossing.
    ArcPoints(outline.x + half + 1, outline.y + half + 1, half, rA, cx, cy, a, b);
    outline.count = 2 * (half + 1);
    outline.Orient();
    return ScanConvertPolygon(outline);
}

std::unique_ptr<SpanRegion> CircleOutline(double r, double cx, double cy, int n)
{
    Polygon outline(n + 1);
    ArcPoints(outline.x, outline.y, n, r, cx, cy, kTwoPi, 0.0);
    outline.count = n + 1;
    outline.Orient();
    return ScanConvertPolygon(outline);
}
