/*
 * Keeps the wolf's position and moods as clock times and turns them into pictures at each draw.
 * Load fills parallel lists of frames and shapes. Advance, SetMood and StartLeaving mostly record
 * a position or a start time, from which Draw works out frames and offsets through HeadPose. Draw
 * also ends moods and plays the delayed angry sound, so a mood stays set until a later Draw clears
 * it.
 */
#include "puzzle/panel/PuzzleWolf.h"

#include <cmath>
#include <cstdio>

#include "base/Angles.h"
#include "base/CatmullRom.h"
#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/Rle.h"
#include "sound/SoundScript.h"
#include "ui/ScreenPresenter.h"

namespace {

// Where the paws stand, by folder n = 6 - visible rings (index n - 1).
constexpr int kLeftPawX[5] = {2, 0, 4, 12, 22};
constexpr int kRightPawX[5] = {342, 342, 330, 316, 320};
// The joyful mood's five phases, by their relative lengths.
constexpr double kJoyPhases[5] = {0.5, 1.0, 0.5, 1.0, 0.5};

// Halves go away from zero: 3.5 gives 4 and -0.5 gives -1.
int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

double Lerp(double f, double a, double b)
{
    return (1.0 - f) * a + f * b;
}

// Sized by the first frame, with its bottom at y 600; an empty list gives a rectangle without
// area.
Rect StandingRect(int x, const DynArray<Image>& frames)
{
    const int w = frames.count > 0 ? frames[0]->width : 0;
    const int h = frames.count > 0 ? frames[0]->height : 0;
    return Rect{x, 600 - h, x + w, 600};
}

}  // namespace

// Adds one shape for each frame, so one index serves both lists. A folder of 0 picks a pattern
// that takes the frame number alone.
void PuzzleWolf::LoadFrames(DynArray<Image>* frames, DynArray<SpanRegion>* shapes, const char* pattern, int folder,
                            int first, int last)
{
    for (int i = first; i <= last; ++i) {
        char path[64];
        if (folder > 0)
            std::snprintf(path, sizeof path, pattern, folder, i);
        else
            std::snprintf(path, sizeof path, pattern, i);
        auto* frame = new Image;
        FatalCheck(frame->LoadRle(path, nullptr, nullptr), "Cannot load: %s", path);
        frames->Add(frame);
        // A frame without an opaque region gets an empty one, or later shapes would slip against
        // their frames.
        SpanRegion* shape = RleOpaqueRegion(frame);
        shapes->Add(shape ? shape : new SpanRegion);
    }
}

void PuzzleWolf::Load(int visibleRings)
{
    // Folders exist for one to five visible rings only.
    if (visibleRings < 1)
        visibleRings = 1;
    if (visibleRings > 5)
        visibleRings = 5;
    // Five visible rings read folder 1, one visible ring reads folder 5.
    const int n = 6 - visibleRings;
    LoadFrames(&leftPaw, &leftShapes, "bmp\\volk\\%i\\left%i.rle", n, 0, 11);
    LoadFrames(&rightPaw, &rightShapes, "bmp\\volk\\%i\\right%i.rle", n, 0, 11);
    LoadFrames(&angryHead, &angryShapes, "bmp\\volk\\head%i.rle", 0, 1, 7);
    LoadFrames(&joyfulHead, &joyfulShapes, "bmp\\volk\\HeadJoy%i.rle", 0, 1, 7);
    leftRect = StandingRect(kLeftPawX[n - 1], leftPaw);
    rightRect = StandingRect(kRightPawX[n - 1], rightPaw);
    angryRect = StandingRect(160, angryHead);
    joyfulRect = StandingRect(110, joyfulHead);
}

void PuzzleWolf::Advance(int direction)
{
    pawPosition += FrameTime() * direction * 20.0;
}

void PuzzleWolf::SetMood(bool angryMood)
{
    // Set even while a mood runs: the head changes, but start time and sound schedule stay. Joyful
    // turned angry midway therefore plays no angry sound.
    angry = angryMood;
    if (moodStart != 0.0)
        return;
    const double now = GameTime();
    moodStart = now;
    if (angry) {
        // With a mood of 2.0 this is about 0.86 after its start.
        angrySoundTime = now + kMoodTime * 3.0 / 7.0;
        return;
    }
    angrySoundTime = 0.0;
    PlayNamedSound(puzzleEnded && !puzzleLost && IsLoaded() ? "wolf_lucky_end" : "wolf_lucky", kScriptPan);
}

bool PuzzleWolf::IsMoodRunning() const
{
    return moodStart != 0.0 && GameTime() - moodStart < kMoodTime;
}

void PuzzleWolf::StartLeaving()
{
    // A second call must not restart the sinking.
    if (leaving)
        return;
    leaving = true;
    leaveStart = GameTime();
}

bool PuzzleWolf::IsOnScreen() const
{
    return leaveStart == 0.0 || GameTime() - leaveStart < kLeaveTime;
}

void PuzzleWolf::DrawFrame(Image* target, const DynArray<Image>& frames, const DynArray<SpanRegion>& shapes, int frame,
                           int x, int y, const Rect* clip)
{
    // Without a surface nothing is drawn, yet the dirty region is still reported.
    if (target && target->surface)
        DrawImage(target->surface, frames[frame], x, y, clip);
    SpanRegion dirty;
    // A copy, because moving and clipping would spoil the stored shape for later draws.
    dirty.Assign(*shapes[frame]);
    dirty.Offset(x, y);
    if (clip)
        dirty.ClipToRect(clip->left, clip->top, clip->right, clip->bottom);
    dirty.ClipToRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
    Presenter.AddRegion(&dirty);
}

// Offsets count down from the top of the head's rectangle, so 0 is fully raised. Besides computing
// the pose, this clears moodStart once the mood has run out.
void PuzzleWolf::HeadPose(double now, int y0, int frames, int* frame, double* offset)
{
    *frame = 0;
    *offset = y0;
    if (moodStart == 0.0)
        return;
    if (angry) {
        // Four equal parts: rise, frames forward, frames backward, sink. At 0.75 after the start p
        // is 1.5, and with seven frames the frame is Round(3.5) = 4.
        const double p = 4.0 * (now - moodStart) / kMoodTime;
        if (p < 1.0) {
            *offset = Lerp(p, y0, 0.0);
        } else if (p < 2.0) {
            *frame = Round((p - 1.0) * frames);
            *offset = 0.0;
        } else if (p < 3.0) {
            *frame = Round((3.0 - p) * frames);
            *offset = 0.0;
        } else {
            *offset = Lerp(std::fmin(1.0, p - 3.0), 0.0, y0);
        }
        // While leaving, moodStart stays set, so SetMood can start no new mood.
        if (p > 4.0 && !leaving)
            moodStart = 0.0;
        return;
    }
    const double t = (now - moodStart) / kMoodTime;
    double total = 0.0;
    for (double length : kJoyPhases)
        total += length;
    // The lengths add up to 3.5. Halfway through, at is 1.75; taking off 0.5 and 1.0 leaves 0.25
    // in phase 2, so f is 0.5.
    double at = t * total;
    int phase = 0;
    // Stopping at phase 4 keeps the index valid when the time has run past the end.
    while (phase < 4 && at >= kJoyPhases[phase]) {
        at -= kJoyPhases[phase];
        ++phase;
    }
    const double f = std::fmin(1.0, at / kJoyPhases[phase]);
    switch (phase) {
    case 0:
        *frame = Round(3 * f);
        *offset = 0.0;
        break;
    case 1:
        *offset = CatmullRom(static_cast<float>(f), 155.0f, 155.0f, 0.0f, 0.0f);
        *frame = f < 0.5 ? 4 : 5;
        break;
    // Frame 5, then 6 for f from 0.25 up to 0.75, then 5 again.
    case 2:
        *frame = 5 + Round(2 * f) % 2;
        *offset = 0.0;
        break;
    case 3:
        *offset = CatmullRom(static_cast<float>(f), 0.0f, 0.0f, 155.0f, 155.0f);
        *frame = f < 0.5 ? 5 : 4;
        break;
    default:
        *frame = Round(3 * (1.0 - f));
        *offset = 0.0;
        break;
    }
    if (t > 1.0 && !leaving)
        moodStart = 0.0;
}

void PuzzleWolf::Draw(Image* target)
{
    const double now = GameTime();
    // HeadPose does not run without frames, so the mood is cleared here; otherwise SetMood would
    // refuse all later ones.
    if (!IsLoaded()) {
        moodStart = 0.0;
    } else {
        const int count = leftPaw.count;
        // The remainder is negative when the wheel has turned back: position -3 with 12 frames
        // gives -2, which becomes 10.
        int i = (Round(pawPosition) + 1) % count;
        if (i < 0)
            i += count;
        double f = 0.0;
        int o = 0;
        if (leaving) {
            f = std::fmin(1.0, (now - leaveStart) / kLeaveTime);
            o = Round(f * leftRect.Height());
        }
        // The paws step through their frames in opposite directions: with 12 frames, i = 1 draws
        // left frame 11 and right frame 2. The remainder turns 12 back into 0 when i is 0.
        DrawFrame(target, leftPaw, leftShapes, (count - i) % count, leftRect.left, leftRect.top + o, &leftRect);
        DrawFrame(target, rightPaw, rightShapes, (i + 1) % rightPaw.count, rightRect.left, rightRect.top + o,
                  &rightRect);

        const DynArray<Image>& heads = angry ? angryHead : joyfulHead;
        const DynArray<SpanRegion>& shapes = angry ? angryShapes : joyfulShapes;
        const Rect& rect = angry ? angryRect : joyfulRect;
        const int headHeight = rect.Height();
        // The head circles by 0.2 radians a step, a full turn in about 31 steps. With a height of
        // 120 the radius is 20 and y0 runs from 0 to 40.
        const double a = std::fmod(pawPosition * 0.2, kTwoPi);
        const int r = Round(headHeight / 6.0);
        const int dx = Round(std::cos(a) * r);
        const int y0 = headHeight / 6 + Round(std::sin(a) * r);
        int frame = 0;
        double offset = y0;
        HeadPose(now, y0, heads.count, &frame, &offset);
        if (frame < 0)
            frame = 0;
        // HeadPose can round up to the frame count itself, one past the last index.
        if (frame > heads.count - 1)
            frame = heads.count - 1;
        if (leaving)
            offset = Lerp(f, offset, headHeight);
        headFrame = frame;
        headOffset = Round(offset);
        DrawFrame(target, heads, shapes, frame, rect.left + dx, rect.top + headOffset, nullptr);
    }
    // If the mood has turned joyful meanwhile, the planned sound is dropped silently.
    if (angrySoundTime != 0.0 && now > angrySoundTime) {
        if (angry)
            PlayNamedSound(puzzleEnded && puzzleLost ? "wolf_angry_end" : "wolf_angry", kScriptPan);
        angrySoundTime = 0.0;
    }
}
