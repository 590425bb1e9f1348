/*
 * Breaks a picture into pieces that fly outwards and fall, each being the whole picture seen
 * through one fragment shape. The constructors see that the shared shape arrays are loaded, Start
 * cuts a copy of the picture and gives each piece its speed, and Update moves the pieces and draws
 * them into BackImage. The burst must belong to an EffectList before Update runs, because drawing
 * reads the clip of list. When the last piece is gone Update returns false, which makes the list
 * delete the burst.
 */
#include "ui/Bursts.h"

#include <cmath>
#include <cstdio>

#include "base/Angles.h"
#include "base/GameClock.h"
#include "base/Random.h"
#include "draw/RegionBlits.h"
#include "image/DrawImage.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "image/Sprite.h"
#include "ui/InputReceiver.h"

DynArray<SpanRegion> BlowShapes{16, true};
DynArray<SpanRegion> HeartShapes{16, true};

namespace {

void LoadShapes(DynArray<SpanRegion>* shapes, const char* spriteName)
{
    // A filled array is left alone, so later bursts share the same shapes without loading the
    // sprite again.
    if (shapes->count > 0)
        return;
    char savedFolder[32];
    // The image folder is a global setting, so its name is copied here and put back once the
    // sprite is loaded.
    std::snprintf(savedFolder, sizeof savedFolder, "%s", GetImageFolder());
    SetImageFolder("bmp\\");
    Sprite sprite;
    sprite.Load(spriteName, true);
    SpriteAnimation* animation = sprite.GetAnimation("");
    for (int i = 0; animation && i < animation->pairs.count; ++i) {
        const Image* frame = animation->pairs[i]->frame;
        if (frame->surface)
            shapes->Add(SpanRegion::FromSurface(*frame->surface).release());
    }
    delete animation;
    SetImageFolder(savedFolder);
}

}  // namespace

void LoadFragmentFrames()
{
    LoadShapes(&BlowShapes, "explode\\blow");
}

void LoadHeartFragmentFrames()
{
    LoadShapes(&HeartShapes, "quest\\HeartFragment");
}

// The delegated constructor only stores the address of BlowShapes, so the array may still be empty
// then; the body fills it before Start can read it.
FragmentBurst::FragmentBurst() : FragmentBurst(&BlowShapes, 40.0f, 150.0f, 0.0)
{
    LoadFragmentFrames();
}

FragmentBurst::FragmentBurst(const DynArray<SpanRegion>* shapes, float minSpeed, float speedRange, double duration)
    : shapes(shapes), minSpeed(minSpeed), speedRange(speedRange), duration(duration)
{
}

HeartBurst::HeartBurst() : FragmentBurst(&HeartShapes, 20.0f, 70.0f, 2.0)
{
    LoadHeartFragmentFrames();
}

void FragmentBurst::Start(int cx, int cy, float vx, float vy, const Image* src)
{
    // Without a surface no piece is made, and the next Update reports an empty burst as finished.
    if (!picture.CreateSurface(src->width, src->height))
        return;
    // Pixels that DrawImage leaves out stay black, and so stay outside opaque.
    picture.surface->Fill(nullptr, 0);
    DrawImage(picture.surface, src, 0, 0, nullptr);
    const std::unique_ptr<SpanRegion> opaque = SpanRegion::FromSurface(*picture.surface);
    const double now = GameTime();
    for (int i = 0; i < shapes->count; ++i) {
        const double theta = CrtRand() / 32767.0 * kTwoPi;
        // A random value of 0 gives minSpeed and 32767 gives minSpeed + speedRange, for the
        // default burst 40 and 190.
        const double speed = CrtRand() * speedRange / 32767.0 + minSpeed;
        auto* piece = new BurstPiece;
        piece->start = now;
        // All pieces start at the picture's top left corner, since their shapes are in picture
        // coordinates.
        piece->x = static_cast<float>(cx - picture.width / 2);
        piece->y = static_cast<float>(cy - picture.height / 2);
        piece->vx = static_cast<float>(std::cos(theta) * speed + vx);
        piece->vy = static_cast<float>(std::sin(theta) * speed + vy);
        piece->shape = i;
        (*shapes)[i]->BoundingBox(&piece->box);
        piece->cut = std::make_unique<SpanRegion>();
        // The cut is made on a copy, as the shape in the array serves other bursts too.
        piece->cut->Assign(*(*shapes)[i]);
        piece->cut->Intersect(*opaque);
        pieces.Add(piece);
    }
}

bool FragmentBurst::UpdatePiece(BurstPiece* piece, float dt, double now)
{
    piece->x += dt * piece->vx;
    piece->y += dt * piece->vy;
    piece->vy += dt * 200.0f;
    const int xi = static_cast<int>(std::lround(piece->x));
    const int yi = static_cast<int>(std::lround(piece->y));
    const SpanRegion& shape = *piece->cut;
    const double age = now - piece->start;
    if (duration > 0.0) {
        // With a duration of 2 s, a piece aged 0.5 s gets 0.75 * 255, rounded to 191. A piece past
        // its duration is still drawn once and would come out negative, hence the clamp to 0
        // before the narrowing cast.
        const long opacity = std::lround((1.0 - age / duration) * 255.0);
        BlendImageThroughRegion(&BackImage, xi, yi, &picture, shape, static_cast<uint8_t>(opacity < 0 ? 0 : opacity),
                                &list->clip);
    } else {
        CopyImageThroughRegion(&BackImage, xi, yi, &picture, shape, &list->clip);
    }
    const Rect box{piece->box.left + xi, piece->box.top + yi, piece->box.right + xi, piece->box.bottom + yi};
    // Forcing the sign instead of flipping it keeps a piece that is still over the edge in the
    // next frame moving left.
    if (box.right > list->clip.right)
        piece->vx = -std::fabs(piece->vx);
    if (CurrentReceiver)
        CurrentReceiver->Invalidate(box.left, box.top, box.right, box.bottom);
    return !(piece->y > 600 || (duration > 0.0 && age > duration));
}

bool FragmentBurst::Update()
{
    const float dt = static_cast<float>(FrameTime());
    const double now = GameTime();
    for (int i = 0; i < pieces.count;) {
        BurstPiece* piece = pieces[i];
        if (UpdatePiece(piece, dt, now)) {
            ++i;
            continue;
        }
        // The index stays where it is, so the piece that moves into the freed slot is updated in
        // this frame too.
        pieces.RemoveAt(i);
        delete piece;
    }
    return pieces.count > 0;
}
