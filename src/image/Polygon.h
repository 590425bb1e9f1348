#pragma once

#include <memory>

#include "platform/Rect.h"

class SpanRegion;

// A list of integer points; callers fill x and y and set count.
class Polygon {
public:
    explicit Polygon(int capacity);
    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;
    ~Polygon();

    // A polygon of fewer than 3 points is made empty; returns whether it is empty.
    bool IsEmpty();
    // Reverses the points unless the first three turn positively in screen coordinates, so a
    // convex polygon runs clockwise on screen afterwards.
    void Orient();
    // Least x and y, greatest x and y plus 1; fewer than 2 points give the empty rectangle at
    // the first point.
    void BoundingBox(Rect* out) const;

    int capacity;
    int count = 0;
    int* x;
    int* y;
};

// The interior of a polygon as spans: each row's crossings are paired, the right crossing lying
// inside its span; the row of the lowest point gets none. Fewer than 3 points have no interior.
std::unique_ptr<SpanRegion> ScanConvertPolygon(const Polygon& polygon);
inline std::unique_ptr<SpanRegion> RegionFromPolygon(const Polygon& polygon) { return ScanConvertPolygon(polygon); }
