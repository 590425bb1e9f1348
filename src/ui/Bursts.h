#pragma once

#include <memory>

#include "base/DynArray.h"
#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"
#include "ui/EffectList.h"

// The shapes a burst cuts its picture into: the non-black pixels of each frame of the sprite
// "explode\blow" (a destroyed ball) and "quest\HeartFragment" (a lost life's heart). Loaded once
// per run, on first use; they live until the program ends.
extern DynArray<SpanRegion> BlowShapes;
extern DynArray<SpanRegion> HeartShapes;
void LoadFragmentFrames();
void LoadHeartFragmentFrames();

// One piece of a burst: the whole picture moved to (x, y), seen through one shape.
struct BurstPiece {
    double start;
    float x, y;
    float vx, vy;
    int shape;
    Rect box;  // the shape's bounding box in picture coordinates
    // The shape without the picture's black (transparent) pixels, so no piece shows the black
    // corners around a round picture.
    std::unique_ptr<SpanRegion> cut;
};

// A copy of a picture cut into the fragment shapes, the pieces thrown in random directions at
// 40 to 190 pixels per second from where the picture stood, and falling until they leave the
// bottom of the screen.
class FragmentBurst : public PuzzleEffect {
public:
    FragmentBurst();
    // The picture centred at (cx, cy); (vx, vy) is added to every piece's speed.
    void Start(int cx, int cy, float vx, float vy, const Image* src);
    bool Update() override;

    const DynArray<SpanRegion>* shapes;
    Image picture;
    DynArray<BurstPiece> pieces{16, true};

protected:
    FragmentBurst(const DynArray<SpanRegion>* shapes, float minSpeed, float speedRange, double duration);

private:
    // Draws one piece; false when it is finished.
    bool UpdatePiece(BurstPiece* piece, float dt, double now);

    float minSpeed;
    float speedRange;
    // How long the pieces take to fade out; 0: they never fade.
    double duration;
};

// The heart's burst: slower pieces (20 to 90 pixels per second) that fade out over two seconds.
class HeartBurst : public FragmentBurst {
public:
    HeartBurst();
};
