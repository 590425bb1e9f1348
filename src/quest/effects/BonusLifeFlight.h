#pragma once

#include <cstdint>

#include "quest/effects/QuestEffect.h"

class SpriteAnimation;

// A bonus life's heart rising from its box and flying to the next free place of the heart row;
// the life is added when it lands on a frame that continues the row's spin.
class BonusLifeFlight : public QuestEffect {
public:
    // Takes the animation; (x, y) is the heart frame's top-left corner in the box.
    BonusLifeFlight(int x, int y, uint8_t layer, SpriteAnimation* animation, double phaseOffset, double duration);
    ~BonusLifeFlight() override;
    bool Update() override;
    void Draw() override;
    // The row's heart phase that continues the flying heart's frame, by the frame index modulo
    // 24; negative while the frame has none (the flight goes on).
    static int LandingFrame(int frameIndex);

    int startX;
    int startY;
    int targetX = 0;
    int targetY = 0;
    SpriteAnimation* animation;  // owned
    double phaseOffset;
    double startTime;
    double duration;
    bool soundPending = true;
    uint8_t layer;
};
