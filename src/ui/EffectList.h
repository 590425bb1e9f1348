#pragma once

#include "base/DynArray.h"
#include "image/Image.h"
#include "platform/Rect.h"

class EffectList;

// A short visual effect that flies over a screen and vanishes. It draws only while it updates,
// so a full redraw of the screen does not show it.
class PuzzleEffect {
public:
    PuzzleEffect() = default;
    PuzzleEffect(const PuzzleEffect&) = delete;
    PuzzleEffect& operator=(const PuzzleEffect&) = delete;
    virtual ~PuzzleEffect() = default;

    // Advance, draw into BackImage, report the rectangle to the current receiver; false when
    // finished.
    virtual bool Update() = 0;
    virtual void Draw(Image* /*target*/) {}

    EffectList* list = nullptr;
    // The list's clip when the effect was added; an effect may narrow it.
    Rect clip{0, 0, 0, 0};
};

// The owning list of a screen's running effects, updated in order once per frame.
class EffectList {
public:
    EffectList();
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // The list owns the effect from here on.
    void Add(PuzzleEffect* effect);
    // The same, but updated and drawn first, beneath the others.
    void AddFront(PuzzleEffect* effect);
    // Every effect in order; one that reports false is removed and deleted, the others keep
    // their order.
    void Update();
    void Draw(Image* target);
    bool IsEmpty() const { return effects.count == 0; }
    int Count() const { return effects.count; }

    DynArray<PuzzleEffect> effects{16, true};
    Rect clip;
};

// One picture thrown with a velocity and falling under gravity (200 pixels per second squared)
// until its top edge reaches the bottom of the screen. A picture past the clip's right edge turns
// back.
class FallingSprite : public PuzzleEffect {
public:
    // Takes the picture over.
    FallingSprite(Image* picture, int x, int y, float vx, float vy);
    ~FallingSprite() override { delete picture; }
    bool Update() override;

    Image* picture;
    float x, y;
    float vx, vy;
    float gravity = 200.0f;
};
