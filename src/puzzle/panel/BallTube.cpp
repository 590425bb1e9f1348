/*
 * Moves task balls from a hanging stack to a pile, holding both as prebuilt pictures and only the
 * balls in between as moving objects. SetBalls has to come before Start, since it fixes ball size,
 * spacing and column. QueueRelease drops a ball at once or queues a time that Update picks up;
 * ReleaseOne turns the lowest stack ball into a falling one, StepBall moves it, and Update hands
 * it to the pile. The counter released splits the pictures: from that index on they hang, before
 * it they fall or lie.
 */
#include "puzzle/panel/BallTube.h"

#include <cmath>

#include "base/GameClock.h"
#include "image/ColorMatch.h"
#include "image/DrawImage.h"

// Solves d = 100 t + 100 t² for t: for d = 41 the root is about 162.5, giving 0.31 s.
double BallTube::FallTime(double d)
{
    return (std::sqrt(100.0 * 100.0 + 2.0 * 200.0 * d) - 100.0) / 200.0;
}

void BallTube::SetBalls(const DynArray<Image>& list)
{
    for (Image* picture : list)
        pictures.Add(picture);
    if (pictures.count == 0)
        return;
    ballWidth = pictures[0]->width;
    ballHeight = pictures[0]->height;
    // Shares the height above the rest line among the balls, at most 20 pixels each: with 46-pixel
    // balls, ten get 16 and five would get 32, so 20.
    spacing = (kStackRest - kTopY - ballHeight) / pictures.count;
    if (spacing > 20)
        spacing = 20;
    // Centres the balls in a width of 141. This adds to x, so a second call would shift the tube
    // again.
    x += (141 - ballWidth) / 2;
    column = Rect{x, kTopY, x + ballWidth, kTopY + kHeight};
}

void BallTube::BuildStack()
{
    stack.FreePixels();
    const int n = pictures.count - released;
    if (n < 1 || !stack.CreateSurface(ballWidth, (n - 1) * spacing + ballHeight))
        return;
    stack.surface->Fill(nullptr, 0);
    SetColorKeyRGB(stack.surface, kBlack);
    // The last ball first, so the earlier (lower) ones lie on top.
    for (int i = pictures.count - 1; i >= released; --i)
        DrawImage(stack.surface, pictures[i], 0, (pictures.count - 1 - i) * spacing, nullptr);
}

void BallTube::BuildPile()
{
    pile.FreePixels();
    // Balls still in falling are drawn singly, so they are left out; the pile is pictures 0 to n -
    // 1, with 0 at the bottom.
    int n = released - falling.count;
    if (n > pictures.count)
        n = pictures.count;
    if (n < 1 || !pile.CreateSurface(ballWidth, (n - 1) * spacing + ballHeight))
        return;
    pile.surface->Fill(nullptr, 0);
    SetColorKeyRGB(pile.surface, kBlack);
    for (int i = 0; i < n; ++i)
        DrawImage(pile.surface, pictures[i], 0, spacing * (n - 1 - i), nullptr);
}

void BallTube::Start(Image* target, int dx)
{
    BuildStack();
    if (stack.surface && target && target->surface)
        DrawImage(target->surface, &stack, x + dx, kStackRest - stack.height, nullptr);
    stackBottom = kStackRest;
}

void BallTube::ReleaseOne()
{
    if (released >= pictures.count)
        return;
    BuildPile();
    auto* ball = new FallingBall;
    ball->x = x;
    // Uses stackBottom before it is lowered below, so the ball starts exactly where the stack
    // showed it.
    ball->y = std::lround(stackBottom) - ballHeight;
    ball->restY = kTopY + kHeight - spacing * released - ballHeight;
    ball->speed = 100.0;
    ball->picture = pictures[released];
    falling.Add(ball);
    ++released;
    // The rebuilt stack lacks its lowest ball; raising its bottom by one spacing keeps the others
    // in place until Update lets them sink.
    stackBottom -= spacing;
    BuildStack();
}

void BallTube::QueueRelease()
{
    const double now = GameTime();
    const double delay = FallTime(ballHeight + 1);
    if (falling.count == 0) {
        ReleaseOne();
        nextRelease = now + delay;
        return;
    }
    // Counts on from the last planned time, or from now if that has passed. With a delay of 0.3, a
    // drop at 10.0 sets 10.3, and calls at 10.1 and 10.2 queue 10.6 and 10.9.
    nextRelease = (nextRelease < now ? now : nextRelease) + delay;
    releaseQueue.Add(new double(nextRelease));
}

void BallTube::RestoreRect(Image* target, const Image* background, const Rect& r)
{
    if (background && background->surface)
        DrawImage(target->surface, background, 0, 0, &r);
}

bool BallTube::StepBall(FallingBall* ball, double t, Image* target)
{
    if (!ball->atRest) {
        // 260 t exceeds the 200 t that gravity adds per frame, so a rebound that gravity would
        // cancel within one frame counts as rest.
        const double threshold = std::fmax(10.0, 260.0 * t);
        ball->speed += 200.0 * t;
        const double next = ball->y + ball->speed * t;
        if (next >= ball->restY) {
            // The part of the frame left after the impact is spent on the rebound: 2 pixels above
            // rest at speed 400 with t = 0.02 leaves 0.015 s, and at -160 the ball ends 2.4 pixels
            // above rest.
            const double left = t - (ball->restY - ball->y) / ball->speed;
            if (ball->speed > 0)
                ball->speed *= -0.4;
            ball->y = ball->restY + ball->speed * left;
            if (std::fabs(ball->speed) < threshold) {
                ball->y = ball->restY;
                ball->atRest = true;
            }
        } else {
            ball->y = next;
        }
    }
    DrawImage(target->surface, ball->picture, ball->x, static_cast<int>(std::lround(ball->y)), nullptr);
    return ball->atRest;
}

bool BallTube::Update(Image* target, const Image* background)
{
    const double now = GameTime();
    if (releaseQueue.count > 0 && now > *releaseQueue[0]) {
        ReleaseOne();
        delete releaseQueue[0];
        releaseQueue.RemoveAt(0);
    }
    if (falling.count == 0 && !redraw && (!stack.surface || stackBottom >= kStackRest))
        return false;
    if (!target || !target->surface)
        return false;
    redraw = false;
    RestoreRect(target, background, column);
    stackBottom += 50.0 * FrameTime();
    if (stackBottom > kStackRest)
        stackBottom = kStackRest;
    if (stack.surface)
        DrawImage(target->surface, &stack, x, static_cast<int>(std::lround(stackBottom)) - stack.height, nullptr);
    if (pile.surface)
        DrawImage(target->surface, &pile, x, kTopY + kHeight - pile.height, nullptr);
    const double t = FrameTime();
    bool firstAtRest = false;
    for (int i = 0; i < falling.count; ++i) {
        const bool still = StepBall(falling[i], t, target);
        if (i == 0)
            firstAtRest = still;
    }
    // Only the front ball joins the pile, at most one per frame, which keeps the pile in picture
    // order. The pile changed after it was painted, so redraw forces one more repaint.
    if (firstAtRest) {
        delete falling[0];
        falling.RemoveAt(0);
        BuildPile();
        redraw = true;
    }
    // Painted last, so that balls and stack pass behind this strip of background.
    RestoreRect(target, background, mouth);
    return true;
}

// Paints the current state without advancing any motion or release.
void BallTube::RedrawAll(Image* target, const Image* background)
{
    if (!target || !target->surface || pictures.count == 0)
        return;
    RestoreRect(target, background, column);
    if (stack.surface)
        DrawImage(target->surface, &stack, x, static_cast<int>(std::lround(stackBottom)) - stack.height, nullptr);
    if (pile.surface)
        DrawImage(target->surface, &pile, x, kTopY + kHeight - pile.height, nullptr);
    for (FallingBall* ball : falling)
        DrawImage(target->surface, ball->picture, ball->x, static_cast<int>(std::lround(ball->y)), nullptr);
    RestoreRect(target, background, mouth);
}
