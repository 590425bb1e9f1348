#pragma once

#include <cstdint>

#include "quest/effects/QuestEffect.h"

class SpriteAnimation;

// An animation played once at a place, drifting at a constant speed: the explosion of a box.
class TimedSprite : public QuestEffect {
public:
    ~TimedSprite() override;
    // Takes the animation.
    void Setup(float atX, float atY, float speedX, float speedY, SpriteAnimation* played, uint8_t atLayer,
               uint8_t atOrder);
    bool Update() override;
    void Draw() override;

    SpriteAnimation* animation = nullptr;  // owned
    double time = 0.0;
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    uint8_t layer = 0;
    uint8_t order = 0;
};
