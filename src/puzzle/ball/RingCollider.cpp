#include "puzzle/ball/RingCollider.h"

#include <cmath>
#include <utility>

#include "base/Angles.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/wheel/Wheel.h"

namespace {

constexpr double kUnknownWall = 10000.0;

}  // namespace

void RingCollider::Init(const Wheel* ring)
{
    wheel = ring;
    sectorCount = wheel->sectorCount;
    baseRadius = wheel->radii[0];
    walls.assign(static_cast<size_t>(sectorCount), kUnknownWall);
}

void RingCollider::Update(double wheelAngle)
{
    angle = WrapAngle(wheelAngle);
    for (int i = 0; i < sectorCount; ++i)
        SetWall(i, wheel->kind->CellCount(i));
}

void RingCollider::SetWall(int sector, int cells)
{
    // A puzzle may deal more rings than its layout holds; those end at the outermost radius.
    const size_t last = wheel->radii.size() - 1;
    const size_t edge = static_cast<size_t>(cells) < last ? static_cast<size_t>(cells) : last;
    walls[static_cast<size_t>(sector)] = cells < 1 ? 0.0 : wheel->radii[edge];
}

bool RingCollider::Hit(double x, double y, double r, double* nx, double* ny) const
{
    const double d = std::sqrt(x * x + y * y);
    if (d + r < baseRadius)
        return false;
    const int i = wheel->SectorAt(wheel->centreX + x, wheel->centreY + y, angle);
    const double wall = walls[static_cast<size_t>(i)];
    if (wall > 0) {
        // Past the rim, so d is well above 0.
        const double ux = x / d;
        const double uy = y / d;
        if (d - r < wall && wall < d + r) {
            *nx = -ux;
            *ny = -uy;
            return true;
        }
        if (d - r < baseRadius) {
            *nx = ux;
            *ny = uy;
            return true;
        }
        return false;
    }
    // The gap's side walls are the walls of its filled neighbours along the edges they share
    // with it. The previous sector lies on the side of larger ball angles, so its wall runs
    // inward to push the ball that way; the next sector's runs outward.
    const int previous = (i + sectorCount - 1) % sectorCount;
    const int next = (i + 1) % sectorCount;
    double a0 = 0.0;
    double a1 = 0.0;
    if (walls[static_cast<size_t>(previous)] > 0) {
        SectorEdges(previous, &a0, &a1);
        if (WallHit(a1, walls[static_cast<size_t>(previous)], true, x, y, r, nx, ny))
            return true;
    }
    if (walls[static_cast<size_t>(next)] > 0) {
        SectorEdges(next, &a0, &a1);
        if (WallHit(a0, walls[static_cast<size_t>(next)], false, x, y, r, nx, ny))
            return true;
    }
    return false;
}

void RingCollider::SectorEdges(int sector, double* a0, double* a1) const
{
    // A wheel angle a lies at the ball-space angle -a (y points down).
    *a0 = -(wheel->angles[static_cast<size_t>(sector)] + angle);
    *a1 = -(wheel->angles[static_cast<size_t>(sector) + 1] + angle);
}

bool RingCollider::WallHit(double a, double length, bool reversed, double x, double y, double r, double* nx,
                           double* ny) const
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    double px = baseRadius * c;
    double py = baseRadius * s;
    double qx = length * c;
    double qy = length * s;
    if (reversed) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    if (CircleTouchesSegment(px, py, qx, qy, x, y, r)) {
        const double wx = qy - py;
        const double wy = -(qx - px);
        const double w = std::sqrt(wx * wx + wy * wy);
        *nx = wx / w;
        *ny = wy / w;
        return true;
    }
    for (int end = 0; end < 2; ++end) {
        const double ex = end == 0 ? px : qx;
        const double ey = end == 0 ? py : qy;
        if (!PointInCircle(ex, ey, x, y, r))
            continue;
        const double dx = x - ex;
        const double dy = y - ey;
        const double dist = std::sqrt(dx * dx + dy * dy);
        // A wall end exactly on the ball's centre has no direction; push straight out.
        *nx = dist > 0.0 ? dx / dist : c;
        *ny = dist > 0.0 ? dy / dist : s;
        return true;
    }
    return false;
}

bool PointInCircle(double px, double py, double cx, double cy, double r)
{
    return r * r > (px - cx) * (px - cx) + (py - cy) * (py - cy);
}

bool CircleTouchesSegment(double x1, double y1, double x2, double y2, double cx, double cy, double r)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double lengthSquared = dx * dx + dy * dy;
    const double distance = std::fabs(-dy * (cx - x1) + dx * (cy - y1)) / std::sqrt(lengthSquared);
    if (distance > r)
        return false;
    const double t = ((cx - x1) * dx + (cy - y1) * dy) / lengthSquared;
    return t > 0.0 && t < 1.0;
}
