/*
 * Computes a timed turn of the wheel: Start fixes both end angles, and AngleAt derives the angle
 * from the time alone, changing nothing.
 */
#include "puzzle/WheelSelfTurn.h"

#include <cmath>

#include "base/Angles.h"
#include "base/CatmullRom.h"

void WheelSelfTurn::Start(double fromAngle, int emptySector, int sectorCount, double now)
{
    turning = true;
    startTime = now;
    startAngle = WrapAngle(fromAngle);
    // With 8 sectors and sector 2 empty, the target is pi - pi/2 = pi/2.
    targetAngle = ShorterWayRound(startAngle, WrapAngle(M_PI - (kTwoPi / sectorCount) * emptySector));
}

double WheelSelfTurn::AngleAt(double now) const
{
    double t = (now - startTime) / kDuration;
    if (t > 1)
        t = 1;
    // Both ends repeated: the turn eases in and out.
    return CatmullRom(static_cast<float>(t), static_cast<float>(startAngle), static_cast<float>(startAngle),
                      static_cast<float>(targetAngle), static_cast<float>(targetAngle));
}
