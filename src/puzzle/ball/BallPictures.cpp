#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/Display.h"
#include "draw/ImageScaling.h"
#include "draw/RegionBlits.h"
#include "draw/Rotation.h"
#include "draw/TranslucentBlits.h"
#include "image/DrawImage.h"
#include "image/DrawImageAlpha.h"
#include "puzzle/ball/Ball.h"
#include "puzzle/rules/PuzzleKind.h"
#include "ui/ScreenPresenter.h"

// How a ball builds its pictures and draws itself: the ball picture turned by the spin angle,
// a soft shadow cast away from a light up and left of the wheel, a fixed highlight spot, all
// scaled down while the ball fades; and parking, which paints the ball into a picture.

namespace {

// The patch of target under a picture of w x h at (x, y), into work.
void CopyPatch(Image* work, const Image* target, int x, int y)
{
    const Rect source{x, y, x + work->width, y + work->height};
    work->surface->Blit(0, 0, *target->surface, source, false);
}

// A surface moved onto another, whole, without its colour key.
void PutPatch(Image* target, const Image* work, int x, int y)
{
    const Rect source{0, 0, work->width, work->height};
    target->surface->Blit(x, y, *work->surface, source, false);
}

bool CanDrawOn(const Image* target)
{
    return target && target->surface;
}

}  // namespace

void Ball::Load(const char* name, int wheelRadius, float speed)
{
    sprite.LoadChecked(name);
    const int spriteWidth = sprite.width;
    const int spriteHeight = sprite.height;
    const int r = spriteWidth / 4;
    picture.CreateWithAlpha(spriteWidth / 2, spriteHeight / 2);
    HalveImage(0, 0, &sprite, 0, 0, &picture, picture.width, picture.height);
    hitCircle.SetCircle(r, spriteHeight / 4, r);
    // The sprite keeps only the halved, unmarked look, which every redraw starts from.
    sprite.CreateSurface(picture.width, picture.height);
    CopyImage(&sprite, &picture);

    shadow.LoadChecked("ball_shadow");
    spot.LoadChecked("ball_spot");
    shadowWork.CreateSurface(shadow.width, shadow.height);
    shadowRegion.SetEllipse(0, 0, shadow.width, shadow.height);
    spotWork.CreateWithAlpha(spot.width, spot.height);
    shadowMask.AttachAlphaPlane(shadow.width, shadow.height,
                                new uint8_t[static_cast<size_t>(shadow.width) * shadow.height]());
    SetUpMotion(spriteWidth, wheelRadius, speed);
}

void Ball::Redraw(bool showPlain)
{
    CopyImage(&picture, &sprite);
    if (kind) {
        plain = showPlain;
        if (!plain)
            kind->DrawBallValue(&picture, value);
        if (hasOverlay)
            kind->DrawBallOverlay(value, &overlay);
    }
    // Black inside the ball is nudged to near-black so that black can be the key outside it.
    ShapeBlit(&picture, 0, 0, &picture, &hitCircle, false);
}

int Ball::ScreenX() const
{
    return static_cast<int>(std::lround(centreX + x));
}

int Ball::ScreenY() const
{
    return static_cast<int>(std::lround(centreY + y));
}

void Ball::ShadowOffset(int* ox, int* oy) const
{
    const double reach = rimRadius + radius;
    const double u = (x + 128.0) / reach;
    const double v = (y + 128.0) / reach;
    const double k = 15.0 / std::sqrt(u * u + v * v);
    *ox = static_cast<int>(std::lround(k * u)) - 24;
    *oy = static_cast<int>(std::lround(k * v)) - 24;
}

Rect Ball::GetRect() const
{
    int ox = 0;
    int oy = 0;
    ShadowOffset(&ox, &oy);
    const int sx = ScreenX();
    const int sy = ScreenY();
    const int r = static_cast<int>(radius);
    Rect box{sx - r, sy - r, sx + r, sy + r};
    const Rect shade{sx + ox, sy + oy, sx + ox + shadow.width, sy + oy + shadow.height};
    if (shade.IsEmpty())
        return box;
    box.left = std::min(box.left, shade.left);
    box.top = std::min(box.top, shade.top);
    box.right = std::max(box.right, shade.right);
    box.bottom = std::max(box.bottom, shade.bottom);
    return box;
}

void Ball::Render(Image* target, bool full)
{
    if (!full || !CanDrawOn(target))
        return;
    int ox = 0;
    int oy = 0;
    ShadowOffset(&ox, &oy);
    const int sx = ScreenX();
    const int sy = ScreenY();
    const int r = static_cast<int>(radius);
    const bool whole = visibility == 1.0;

    if (shadowWork.surface) {
        const int cornerX = sx + ox;
        const int cornerY = sy + oy;
        CopyPatch(&shadowWork, target, cornerX, cornerY);
        if (whole) {
            TintRegionByMask(&shadowWork, &shadow, 0, shadowRegion);
        } else {
            std::memset(shadowMask.alpha, 0, static_cast<size_t>(shadowMask.width) * shadowMask.height);
            RotateBlit(r, r, 0.0, visibility, r, r, &shadow, &shadowMask, nullptr, false);
            TintRegionByMask(&shadowWork, &shadowMask, 0, shadowRegion);
        }
        PutPatch(target, &shadowWork, cornerX, cornerY);
    }

    SpanRegion clip;
    clip.Assign(hitCircle);
    clip.Offset(sx - r, sy - r);
    // The targets are the screen and the pictures behind it, all of the screen's size.
    clip.ClipToRect(0, 0, target->width, target->height);

    if (hasSprite && picture.surface) {
        if (whole) {
            RotateBlit(sx, sy, spinAngle, 1.0, r, r, &picture, target, &clip, false);
            if (spot.surface && spot.alpha)
                DrawImageAlpha(target->surface, sx - (spot.width >> 1), sy - (spot.height >> 1), &spot,
                               Rect{0, 0, spot.width, spot.height});
        } else {
            picture.surface->SetColorKey(0);
            RotateBlit(sx, sy, spinAngle, visibility, r, r, &picture, target, &clip, true);
            if (spotWork.surface) {
                spotWork.surface->Fill(nullptr, 0);
                std::memset(spotWork.alpha, 0, static_cast<size_t>(spotWork.width) * spotWork.height);
                RotateBlit(r, r, 0.0, visibility, r, r, &spot, &spotWork, nullptr, false);
                DrawImageAlpha(target->surface, sx - (spotWork.width >> 1), sy - (spotWork.height >> 1), &spotWork,
                               Rect{0, 0, spotWork.width, spotWork.height});
            }
        }
    }

    if (hasOverlay && overlay.surface) {
        if (whole)
            DrawImage(target->surface, &overlay, sx - overlay.width / 2, sy - overlay.height / 2, nullptr);
        else
            RotateBlit(sx, sy, 0.0, visibility, r, r, &overlay, target, &clip, true);
    }
}

void Ball::Draw(Image* target, bool full)
{
    if (IsParked())
        return;
    if (skipDraws > 0) {
        --skipDraws;
        return;
    }
    Render(target, full);
}

void Ball::ParkAt(Image* target, int dx, int dy)
{
    centreX += dx;
    centreY += dy;
    Redraw(true);
    const Rect rect = GetRect();
    parkedX = rect.left - dx;
    parkedY = rect.top - dy;
    if (savedBackground.CreateSurface(rect.Width(), rect.Height()) && CanDrawOn(target))
        CopyPatch(&savedBackground, target, rect.left, rect.top);
    Presenter.AddRectToBoth(rect.left, rect.top, rect.right, rect.bottom);
    centreX -= dx;
    centreY -= dy;
}

void Ball::DrawParkedAt(Image* target, int dx, int dy)
{
    centreX += dx;
    centreY += dy;
    Render(target, true);
    centreX -= dx;
    centreY -= dy;
}

void Ball::Unpark()
{
    if (flying) {
        stayUnparked = true;
        return;
    }
    if (CanDrawOn(background) && savedBackground.surface)
        PutPatch(background, &savedBackground, parkedX, parkedY);
    savedBackground.FreePixels();
    // The screen's background restoring catches up one frame later, two with page flipping.
    skipDraws = PageFlipping ? 2 : 1;
}

void Ball::RedrawParked()
{
    if (!CanDrawOn(background))
        return;
    if (savedBackground.surface)
        PutPatch(background, &savedBackground, parkedX, parkedY);
    Render(background, true);
}
