#pragma once

#include <cstdint>

#include "image/Sprite.h"
#include "quest/effects/QuestEffect.h"

// The happy ending's hare: it hops in from the right, sets down the treat (which makes the end
// room's items reachable), turns and hops away, and then the room's finale runs.
class EndingHare : public QuestEffect {
public:
    // (x, y) and layer: the first point of the end room's first item.
    EndingHare(int x, int y, uint8_t layer);
    ~EndingHare() override;
    bool Update() override;
    void Draw() override { Update(); }

    // Frame changes of the animation within t seconds, cycling through its frames.
    static int FrameStepsIn(const SpriteAnimation* animation, double t);

    Sprite sprite;
    SpriteAnimation* moveTo = nullptr;  // owned, the four of them
    SpriteAnimation* moveFrom = nullptr;
    SpriteAnimation* set = nullptr;
    SpriteAnimation* rotate = nullptr;
    int phase = 0;
    double phaseStart;
    int x0;
    int y0;
    uint8_t layer;
    int loopsIn = 2;
    float distanceIn = 150.0f;
    int loopsOut = 2;
    float distanceOut = 250.0f;

private:
    void NextPhase(double* t);
    void Queue(Image* frame, int x);
};
