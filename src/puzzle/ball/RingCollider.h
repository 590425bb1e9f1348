#pragma once

#include <vector>

class Wheel;

// The wheel's ring as a solid for the balls of a lost puzzle, while the wheel turns by itself:
// every sector is solid from the rim out to the outer edge of its filled cells, an empty sector
// is a gap through which the balls fall out, and the side walls of the filled sectors beside a
// gap keep them in it. Coordinates are the balls': relative to the wheel centre, y down.
class RingCollider {
public:
    RingCollider() = default;
    virtual ~RingCollider() = default;

    // After the kind has started: the wheel whose sector count, radii and angles make the ring;
    // every sector counts as filled far out until the first update.
    void Init(const Wheel* ring);
    // Every frame: the wheel angle, and each sector's wall from the kind's cells.
    void Update(double wheelAngle);
    // The wall of a sector with so many cells: none without cells, else the outer edge of its
    // last filled ring.
    void SetWall(int sector, int cells);
    // Whether a ball of radius r at (x, y) touches a solid part; then (nx, ny) is the unit
    // vector from the ball into the obstacle.
    bool Hit(double x, double y, double r, double* nx, double* ny) const;
    // The edges of a sector of the wheel as ball-space angles (radians from +x, y down)
    // at the current wheel angle: a0 where the sector starts, a1 where it ends.
    void SectorEdges(int sector, double* a0, double* a1) const;
    // The side wall along angle a from the rim out to length; reversed runs it inward.
    bool WallHit(double a, double length, bool reversed, double x, double y, double r, double* nx,
                 double* ny) const;

    const Wheel* wheel = nullptr;
    int sectorCount = 0;
    double baseRadius = 0.0;
    std::vector<double> walls;
    double angle = 0.0;  // the wheel angle in [0, 2 pi)
};

bool PointInCircle(double px, double py, double cx, double cy, double r);
bool CircleTouchesSegment(double x1, double y1, double x2, double y2, double cx, double cy, double r);
