#pragma once

// The Catmull-Rom segment from p1 (t = 0) to p2 (t = 1). Easing a value from a to b with zero
// slope at both ends: CatmullRom(t, a, a, b, b).
inline double CatmullRom(float t, float p0, float p1, float p2, float p3)
{
    const double a3 = -0.5 * p0 + 1.5 * p1 - 1.5 * p2 + 0.5 * p3;
    const double a2 = p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3;
    const double a1 = 0.5 * (p2 - p0);
    return ((a3 * t + a2) * t + a1) * t + p1;
}
