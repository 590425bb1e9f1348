#pragma once

#include <memory>

class SpanRegion;

// Outlines made of arcs, as regions (angles in radians, counter-clockwise on screen, y down);
// the caller owns them.
//
// A ring segment: the polygon of the arc at radius rB from angle b to a and the arc at radius
// rA from a to b, each of n' / 2 + 1 points (n' = n rounded down to even), centred at (cx, cy).
std::unique_ptr<SpanRegion> RingSegmentOutline(double rA, double rB, double cx, double cy, double a, double b, int n);
// A full circle of n + 1 points.
std::unique_ptr<SpanRegion> CircleOutline(double r, double cx, double cy, int n);
// n + 1 points of the arc from a0 to a1 at radius r, into xs and ys (room for n + 1 each).
void ArcPoints(int* xs, int* ys, int n, double r, double cx, double cy, double a0, double a1);
