/*
 * Turns a distance along a polyline into a rounded position and a blended layer value. Set stores
 * the points and sums the segment lengths; PointAt folds the distance into one round trip, walks
 * off whole segments and hands the rest to Interpolate, which blends neighbours picked through
 * Wrap. Set must come before PointAt, and the point array must stay alive as long as PointAt is
 * used.
 */
#include "quest/wolf/PathFollower.h"

#include <cmath>

#include "base/CatmullRom.h"
#include "quest/files/QuestFile.h"

namespace {

int32_t Nearest(double v)
{
    return static_cast<int32_t>(std::lrint(v));
}

// A curve through values can overshoot the byte a layer is kept in; it stays at the nearest end.
uint8_t NearestByte(double v)
{
    const int32_t n = Nearest(v);
    return static_cast<uint8_t>(n < 0 ? 0 : (n > 255 ? 255 : n));
}

// The share of a segment covered by rest; a segment of length 0 is not entered.
float Share(float rest, float segmentLength)
{
    return segmentLength > 0 ? rest / segmentLength : 0.0f;
}

}  // namespace

void PathFollower::Set(const OutlinePointRecord* newPoints, uint32_t newCount, bool isCyclic, bool isSmooth)
{
    points = newPoints;
    count = newCount;
    cyclic = isCyclic;
    smooth = isSmooth;
    totalLength = 0;
    // The last point's length counts only on a cyclic path, where it leads back to the first
    // point. The test for 0 keeps the unsigned count - 1 from wrapping round.
    const uint32_t segments = cyclic ? count : (count > 0 ? count - 1 : 0);
    for (uint32_t i = 0; i < segments; ++i)
        totalLength += points[i].segmentLength;
}

int PathFollower::Wrap(int k) const
{
    const int n = static_cast<int>(count);
    if (cyclic)
        return ((k % n) + n) % n;
    // A path that is not cyclic is mirrored at its ends: -1 is 1, count is count - 1.
    if (k < 0)
        k = (-k) % n;
    if (k >= n)
        k = n - (k % n) - 1;
    return k;
}

void PathFollower::PointAt(float distance, int32_t* x, int32_t* y, uint8_t* value) const
{
    if (count == 0) {
        *x = 0;
        *y = 0;
        *value = 0;
        return;
    }
    // A path without length has nowhere to go (and would divide by zero).
    if (!(totalLength > 0)) {
        *x = points[0].x;
        *y = points[0].y;
        *value = points[0].layer;
        return;
    }
    const float round = 2 * totalLength;
    // Distances repeat after a trip of twice the length. With segments of 10 and 20 on an open
    // path, distance 45 is 15 into the way back, 0.75 of the way from point 2 to point 1; -5
    // becomes 55, halfway from point 1 to point 0.
    float d = std::fmod(distance, round);
    if (d < 0)
        d += round;
    const int last = static_cast<int>(count) - 1;
    if (cyclic || d < totalLength) {
        d = std::fmod(d, totalLength);
        int i = 0;
        // Stopping at the last point keeps i inside the array should rounding leave a little
        // distance over.
        while (i < last && d >= points[i].segmentLength) {
            d -= points[i].segmentLength;
            ++i;
        }
        Interpolate(i, d, true, x, y, value);
        return;
    }
    d -= totalLength;
    int i = last;
    while (i >= 1 && d >= points[i - 1].segmentLength) {
        d -= points[i - 1].segmentLength;
        --i;
    }
    Interpolate(i, d, false, x, y, value);
}

void PathFollower::Interpolate(int i, float rest, bool forward, int32_t* x, int32_t* y, uint8_t* value) const
{
    const int step = forward ? 1 : -1;
    const OutlinePointRecord& p1 = points[i];
    if (!smooth) {
        const OutlinePointRecord& p2 = points[Wrap(i + step)];
        const float s = Share(rest, forward ? p1.segmentLength : p2.segmentLength);
        *x = Nearest(static_cast<float>(p2.x) * s + static_cast<float>(p1.x) * (1 - s));
        *y = Nearest(static_cast<float>(p2.y) * s + static_cast<float>(p1.y) * (1 - s));
        *value = NearestByte(static_cast<float>(p1.layer) * (1 - s) + static_cast<float>(p2.layer) * s);
        return;
    }
    if (count == 1) {
        *x = p1.x;
        *y = p1.y;
        *value = p1.layer;
        return;
    }
    const OutlinePointRecord& p0 = points[Wrap(i - step)];
    const OutlinePointRecord& p2 = points[Wrap(i + step)];
    const OutlinePointRecord& p3 = points[Wrap(i + 2 * step)];
    // A segment's length is stored at its lower point, so walking back reads it from the point
    // before.
    const float s = Share(rest, forward ? p1.segmentLength : points[Wrap(i - 1)].segmentLength);
    *x = Nearest(CatmullRom(s, p0.x, p1.x, p2.x, p3.x));
    *y = Nearest(CatmullRom(s, p0.y, p1.y, p2.y, p3.y));
    *value = NearestByte(CatmullRom(s, p0.layer, p1.layer, p2.layer, p3.layer));
}
