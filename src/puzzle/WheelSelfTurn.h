#pragma once

// A lost wheel turning itself: its first empty sector goes to the bottom by the shorter way
// round, eased over two seconds, so that the balls fall out through it.
class WheelSelfTurn {
public:
    // The turn from the wheel's angle now; the target puts the empty sector of a wheel of
    // sectorCount equal sectors at the bottom.
    void Start(double fromAngle, int emptySector, int sectorCount, double now);
    bool IsTurning() const { return turning; }
    // The wheel's angle at a time of the turn; it stays at the target once the turn is done.
    double AngleAt(double now) const;
    // How long ago the turn began.
    double Elapsed(double now) const { return now - startTime; }

    // How long the turn takes.
    static constexpr double kDuration = 2.0;

private:
    bool turning = false;
    double startAngle = 0.0;
    double targetAngle = 0.0;
    double startTime = 0.0;
};
