/*
 * Runs a list of effects that each live until their Update returns false, when the list deletes
 * them. Array order is both update and drawing order, so an effect added in front is drawn beneath
 * the others. FallingSprite is one such effect: it draws into BackImage while updating and ends
 * below the screen.
 */
#include "ui/EffectList.h"

#include <cmath>

#include "base/GameClock.h"
#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "ui/InputReceiver.h"

EffectList::EffectList() : clip(ScreenRect) {}

void EffectList::Add(PuzzleEffect* effect)
{
    effect->list = this;
    // The clip is copied at this moment; a later change to the list's clip does not reach the
    // effect's own.
    effect->clip = clip;
    effects.Add(effect);
}

void EffectList::AddFront(PuzzleEffect* effect)
{
    Add(effect);
    // Shifting from the end keeps the order: A, B, E becomes A, A, B, and E then takes slot 0.
    for (int i = effects.count - 1; i > 0; --i)
        effects.data[i] = effects.data[i - 1];
    effects.data[0] = effect;
}

void EffectList::Update()
{
    for (int i = 0; i < effects.count;) {
        PuzzleEffect* effect = effects[i];
        if (effect->Update()) {
            ++i;
            continue;
        }
        effects.RemoveAt(i);
        delete effect;
    }
}

void EffectList::Draw(Image* target)
{
    for (int i = 0; i < effects.count; ++i)
        effects[i]->Draw(target);
}

FallingSprite::FallingSprite(Image* picture, int x, int y, float vx, float vy)
    : picture(picture), x(static_cast<float>(x)), y(static_cast<float>(y)), vx(vx), vy(vy)
{
}

bool FallingSprite::Update()
{
    const float dt = static_cast<float>(FrameTime());
    x += dt * vx;
    y += dt * vy;
    vy += dt * gravity;
    const int xi = static_cast<int>(std::lround(x));
    const int yi = static_cast<int>(std::lround(y));
    DrawImage(BackImage.surface, picture, xi, yi, &clip);
    const int right = xi + picture->width;
    const int bottom = yi + picture->height;
    // Turning back once: flipping the sign every frame would make it jitter at the edge.
    if (right > clip.right)
        vx = -std::fabs(vx);
    if (CurrentReceiver)
        CurrentReceiver->Invalidate(xi, yi, right, bottom);
    return y < 600;
}
