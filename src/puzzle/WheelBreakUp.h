#pragma once

#include <vector>

class EffectList;
class Image;
class Wheel;

// The drawn wheel breaking into falling pieces: the rim cell of a sector whose removal starts,
// and every sector of a won wheel, with the arc picture falling beneath them. The pieces are cut
// from the back image around the wheel's centre on screen and fly as effects of the screen.
class WheelBreakUp {
public:
    WheelBreakUp(EffectList* effects, int centreX, int centreY) : effects(effects), centreX(centreX), centreY(centreY) {}
    ~WheelBreakUp();
    WheelBreakUp(const WheelBreakUp&) = delete;
    WheelBreakUp& operator=(const WheelBreakUp&) = delete;

    // Takes the arc picture over; it falls from (x, y) when the wheel shatters.
    void SetArc(Image* picture, int x, int y);
    // The rim cell of the sector breaks off in the next frame.
    void Queue(int sector);
    // The queued rim cells fly off from the wheel drawn at the angle; scattered with a random
    // spread when asked (after the puzzle's end).
    void BreakQueued(const Wheel& wheel, double angle, bool scatter);
    // Ring r's cell of the sector, or with ring -1 the whole sector, flies off outward.
    void BreakSector(const Wheel& wheel, double angle, int sector, int ring, bool scatter);
    // Every sector flies off whole and scattered, and the arc picture falls beneath them; the
    // queued cells are dropped.
    void Shatter(const Wheel& wheel, double angle);

private:
    EffectList* effects;
    int centreX;
    int centreY;
    std::vector<int> queued;
    Image* arcPicture = nullptr;
    int arcX = 0;
    int arcY = 0;
};
