#pragma once

#include <cstdint>
#include <string>

#include "quest/objects/QuestObject.h"
#include "quest/wolf/PathFollower.h"

class Image;
class SoundChannel;
class SpriteAnimation;

// A sprite animation placed in a room that moves along the path of its points while it plays
// (the points' segment lengths are seconds). A trigger starts it; a door drives the one that
// shows it straight to the time of its open or closed picture. It may carry a sound, looped
// while it runs or played once per cycle at a chosen frame.
class QuestAnimation : public OutlineObject {
public:
    explicit QuestAnimation(const AnimationRecord& record);
    ~QuestAnimation() override;

    QuestObjectKind Kind() const override { return kAnimationKind; }
    void Activate(Trigger* trigger) override;
    // The picture is made on the room's first entry.
    void OnEnterRoom() override;

    // The path and the looping sound's channel.
    void Setup();
    // Every frame: a running animation advances along its path and ends after its repeats.
    void Update();
    // Draws the frame for time t (without loop clamped to the last frame) at the path's place.
    void SetTime(double t, bool loop);
    void DrawAt(Image* frame, double t, bool loop);
    // Where the frame hangs from the path position, for the frame size of the animation.
    void AnchorOffset(int* dx, int* dy) const;
    // The path's start plus the anchor offset (a door's sound is panned from it).
    void Position(int* x, int* y) const;
    void PauseSound();
    void ResumeSound();
    // The time the animation runs for before it ends; 0 for ever.
    double RunLength() const;

    AnimationRecord Record() const;

    SpriteAnimation* animation = nullptr;  // owned
    std::string spritePath;
    uint32_t horizontalAnchor = 0;
    uint32_t verticalAnchor = 0;
    uint8_t loop = 0;
    uint8_t smooth = 0;
    int32_t repeat = 0;
    bool running = false;
    double startTime = 0.0;
    PathFollower path;
    std::string soundName;
    uint32_t soundFrame = 0;
    uint8_t loopingSound = 0;
    SoundChannel* soundChannel = nullptr;  // owned
    int32_t lastCycle = -1;
};
