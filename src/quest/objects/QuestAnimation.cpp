/*
 * Plays a sprite animation along a timed path and hands its frames to the screen's draw list.
 * Setup builds the path and the looping sound's channel, OnEnterRoom makes the picture, and
 * Activate notes the start time. Update then turns the time since that start into a frame and a
 * place through SetTime and DrawAt. SetTime also works while the animation is not running. Until
 * the picture exists, or when the outline has no points, nothing is drawn.
 */
#include "quest/objects/QuestAnimation.h"

#include <cmath>

#include "base/GameClock.h"
#include "base/Saturate.h"
#include "image/Sprite.h"
#include "quest/QuestHost.h"
#include "quest/DrawList.h"
#include "quest/objects/AnimationCatalogue.h"
#include "quest/room/QuestRoom.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"

QuestAnimation::QuestAnimation(const AnimationRecord& record)
    : spritePath(record.sprite), horizontalAnchor(record.horizontalAnchor), verticalAnchor(record.verticalAnchor),
      loop(record.loop), smooth(record.smooth), repeat(record.repeat), soundName(record.sound),
      soundFrame(record.soundFrame), loopingSound(record.loopingSound)
{
    ReadBase(record.outline);
}

QuestAnimation::~QuestAnimation()
{
    delete animation;
    if (soundChannel) {
        SoundChannel::Stop(soundChannel);
        SoundChannel::Release(soundChannel);
        delete soundChannel;
    }
}

// Holds the settings but neither running nor startTime, so an animation made from the record stays
// still until it is activated.
AnimationRecord QuestAnimation::Record() const
{
    return AnimationRecord{WriteBase(), spritePath, horizontalAnchor, verticalAnchor, loop, smooth, repeat,
                           soundName, soundFrame, loopingSound};
}

void QuestAnimation::Setup()
{
    if (!outline.empty())
        path.Set(outline.data(), static_cast<uint32_t>(outline.size()), loop != 0, smooth != 0);
    if (loopingSound && !soundName.empty())
        soundChannel = NewSoundChannel(soundName.c_str());
}

void QuestAnimation::OnEnterRoom()
{
    if (!animation)
        animation = AnimationFromReference(CurrentQuestScreen->Catalogue(), spritePath.c_str());
}

void QuestAnimation::Activate(Trigger* /*trigger*/)
{
    // A second activation during a run is ignored, so the picture does not jump back to its start.
    if (running)
        return;
    running = true;
    startTime = GameTime();
}

// A positive repeat counts passes of the path, a negative one passes of the sprite: 3 on a path of
// length 2 gives 6, -2 with a sprite total of 1.5 gives 3.
double QuestAnimation::RunLength() const
{
    if (repeat > 0)
        return static_cast<double>(path.totalLength) * repeat;
    if (repeat < 0 && animation)
        return static_cast<double>(animation->total) * -static_cast<double>(repeat);
    return 0.0;
}

void QuestAnimation::Update()
{
    // The unhappy ending freezes the room.
    if (room && room->endRoom && !room->success)
        return;
    if (!running || !animation)
        return;
    const double t = GameTime() - startTime;
    // Repeat 0 has to be ruled out first: RunLength gives 0 for it, which would end an endless run
    // at once.
    if (repeat != 0 && t >= RunLength()) {
        if (loopingSound && SoundChannel::IsPlaying(soundChannel))
            SoundChannel::Stop(soundChannel);
        running = false;
        return;
    }
    SetTime(t, loop != 0);
    if (loopingSound && soundChannel && !SoundChannel::IsPlaying(soundChannel))
        SoundChannel::Play(soundChannel, true);
}

void QuestAnimation::SetTime(double t, bool looping)
{
    if (!animation || outline.empty())
        return;
    DrawAt(animation->FrameAt(t, looping), t, looping);
}

// Anchor 0 leaves the point at the frame's left or top edge, 1 centres the frame on it, and other
// values shift by the full size: a width of 80 gives 0, -40 or -80.
void QuestAnimation::AnchorOffset(int* dx, int* dy) const
{
    *dx = 0;
    *dy = 0;
    if (!animation)
        return;
    int w = 0;
    int h = 0;
    animation->FrameSize(&w, &h);
    *dx = horizontalAnchor == 0 ? 0 : (horizontalAnchor == 1 ? -(w / 2) : -w);
    *dy = verticalAnchor == 0 ? 0 : (verticalAnchor == 1 ? -(h / 2) : -h);
}

void QuestAnimation::Position(int* x, int* y) const
{
    int32_t px = 0;
    int32_t py = 0;
    uint8_t value = 0;
    path.PointAt(0.0f, &px, &py, &value);
    int dx = 0;
    int dy = 0;
    AnchorOffset(&dx, &dy);
    *x = Saturated(int64_t{px} + dx);
    *y = Saturated(int64_t{py} + dy);
}

void QuestAnimation::DrawAt(Image* frame, double t, bool /*looping*/)
{
    int32_t x = 0;
    int32_t y = 0;
    uint8_t layer = 0;
    path.PointAt(static_cast<float>(t), &x, &y, &layer);
    int dx = 0;
    int dy = 0;
    AnchorOffset(&dx, &dy);
    // A path point from the file may lie at the edge of int: the frame stays out there.
    x = Saturated(int64_t{x} + dx);
    y = Saturated(int64_t{y} + dy);
    CurrentQuestScreen->AddDrawEntry(frame, x, y, layer, kOrderAnimation);

    if (loopingSound || !animation || soundName.empty() || animation->total <= 0)
        return;
    // With a total of 2, t = 5 lies in cycle 2. The test is for soundFrame or later, so a slow
    // frame that skips that exact picture can still start the sound; lastCycle keeps it from
    // repeating within the cycle.
    const int32_t cycle = static_cast<int32_t>(t / animation->total);
    if (cycle != lastCycle && animation->FrameIndexAt(t, true) >= static_cast<int>(soundFrame)) {
        PlayNamedSound(soundName.c_str(), PanFromX(x));
        lastCycle = cycle;
    }
}

// Leaves running set, so the next Update that gets as far as its sound check starts the channel
// again.
void QuestAnimation::PauseSound()
{
    if (loopingSound && SoundChannel::IsPlaying(soundChannel))
        SoundChannel::Stop(soundChannel);
}

void QuestAnimation::ResumeSound()
{
    if (loopingSound && soundChannel && running && !SoundChannel::IsPlaying(soundChannel))
        SoundChannel::Play(soundChannel, true);
}
