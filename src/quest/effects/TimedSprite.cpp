/*
 * Plays an animation once while its position drifts by speed times frame time. Update draws before
 * it advances, so the first frame appears at the starting place.
 */
#include "quest/effects/TimedSprite.h"

#include <cmath>

#include "base/GameClock.h"
#include "image/Sprite.h"
#include "quest/QuestHost.h"

TimedSprite::~TimedSprite()
{
    delete animation;
}

void TimedSprite::Setup(float atX, float atY, float speedX, float speedY, SpriteAnimation* played, uint8_t atLayer,
                        uint8_t atOrder)
{
    x = atX;
    y = atY;
    vx = speedX;
    vy = speedY;
    // A repeated Setup frees the earlier animation, so the same pointer must not be passed in
    // again.
    delete animation;
    animation = played;
    layer = atLayer;
    order = atOrder;
}

void TimedSprite::Draw()
{
    if (animation)
        CurrentQuestScreen->AddDrawEntry(animation->FrameAt(time, false), static_cast<int>(std::lround(x)),
                                         static_cast<int>(std::lround(y)), layer, order);
}

bool TimedSprite::Update()
{
    const double dt = FrameTime();
    Draw();
    x += static_cast<float>(dt * vx);
    y += static_cast<float>(dt * vy);
    time += dt;
    return animation && time < animation->total;
}
