#pragma once

#include <cstdint>

struct OutlinePointRecord;

// A polyline that quest animations move along: each point carries the length of the segment to
// the next one and a value (a draw layer) blended along the way. A path that is not cyclic is
// walked from the first point to the last and back; a cyclic one goes on from the last point
// to the first. Positions follow straight segments or a Catmull-Rom curve through the points.
class PathFollower {
public:
    // Keeps the points (owned by the caller) and sums the segment lengths.
    void Set(const OutlinePointRecord* points, uint32_t count, bool cyclic, bool smooth);
    // The position and the value at a distance along the path (any distance, negative too).
    // Without points (0, 0) and 0; a path of length 0 stays at its first point.
    void PointAt(float distance, int32_t* x, int32_t* y, uint8_t* value) const;

    const OutlinePointRecord* points = nullptr;
    uint32_t count = 0;
    float totalLength = 0;
    bool cyclic = false;
    bool smooth = false;

private:
    int Wrap(int k) const;
    void Interpolate(int i, float rest, bool forward, int32_t* x, int32_t* y, uint8_t* value) const;
};
