#pragma once

#include "base/DynArray.h"
#include "image/Image.h"
#include "platform/Rect.h"

// The glass tube at the right of the puzzle screen with one ball picture per task: the balls of
// the tasks still to do hang in a stack in its upper part (lower edge at y 302), and each
// completed task lets the lowest of them drop, bounce and come to rest on the pile at the bottom
// (y 528). The tube repaints its column only in frames in which something moves.
class BallTube {
public:
    struct FallingBall {
        int x;
        int restY;
        double y;
        double speed;  // pixels per second, downward positive
        const Image* picture;
        bool atRest = false;
    };

    BallTube() = default;
    BallTube(const BallTube&) = delete;
    BallTube& operator=(const BallTube&) = delete;

    // One picture per task, in task order (not owned); the stack's spacing follows from their
    // number and size. No pictures: an empty tube.
    void SetBalls(const DynArray<Image>& pictures);
    // The stack drawn into a picture that stands dx pixels off the screen (the sliding panel).
    void Start(Image* target, int dx);
    // Once per frame; true when the column was repainted.
    bool Update(Image* target, const Image* background);
    void RedrawAll(Image* target, const Image* background);
    // A task is completed: the next ball falls now, or a fall time after the one before.
    void QueueRelease();
    Rect GetRect() const { return column; }

    int BallWidth() const { return ballWidth; }
    int BallHeight() const { return ballHeight; }
    int Spacing() const { return spacing; }
    int X() const { return x; }
    int Released() const { return released; }
    double StackBottom() const { return stackBottom; }
    const DynArray<FallingBall>& Falling() const { return falling; }
    const DynArray<double>& ReleaseQueue() const { return releaseQueue; }

    // The time a ball thrown down at 100 px/s under 200 px/s² needs for d pixels.
    static double FallTime(double d);

    static constexpr int kTopY = 96;
    static constexpr int kHeight = 432;
    static constexpr int kStackRest = 302;

private:
    void ReleaseOne();
    void BuildStack();
    void BuildPile();
    // Returns true once the ball lies still.
    bool StepBall(FallingBall* ball, double t, Image* target);
    void RestoreRect(Image* target, const Image* background, const Rect& r);

    int x = 649;
    int ballWidth = 0;
    int ballHeight = 0;
    int spacing = 20;
    Rect mouth{629, 302, 768, 323};
    DynArray<Image> pictures{50, false};
    DynArray<FallingBall> falling{16, true};
    double stackBottom = kStackRest;
    Image stack;
    Image pile;
    int released = 0;
    bool redraw = false;
    double nextRelease = 0.0;
    DynArray<double> releaseQueue{5, true};
    Rect column{0, 0, 0, 0};
};
