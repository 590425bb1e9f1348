#pragma once

#include <cmath>

// A full turn in radians, for the puzzle's wheel and the menu's dial (which turns in floats).
constexpr double kTwoPi = 6.283185307179586;
constexpr float kTwoPiFloat = static_cast<float>(kTwoPi);

// The angle brought into [0, 2 pi).
inline double WrapAngle(double angle)
{
    double a = std::fmod(angle, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a;
}

// A turn from `from` to `to` the shorter way round: `to`, or `to` a full turn up or down,
// whichever lies nearest `from`. In the caller's own precision (the menu's dial turns in floats).
template <typename Angle>
Angle ShorterWayRound(Angle from, Angle to)
{
    const Angle fullTurn = static_cast<Angle>(kTwoPi);
    if (std::fabs(to + fullTurn - from) < std::fabs(to - from))
        to += fullTurn;
    if (std::fabs(to - fullTurn - from) < std::fabs(to - from))
        to -= fullTurn;
    return to;
}
