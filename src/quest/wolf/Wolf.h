#pragma once

#include <cstdint>
#include <string>

#include "base/DynArray.h"
#include "image/Sprite.h"

class AnimationCatalogue;
class QuestRoom;
class SoundChannel;
class WolfHost;
struct WayLink;
struct WayPoint;
struct WolfRecord;

enum WolfState : int32_t {
    kWolfWalking = 0,
    kWolfHandUp = 1,  // before a door's puzzle; the quest screen ends it
    kWolfBeginWait = 2,
    kWolfWaiting = 3,
    kWolfEndWait = 4,
    kWolfAction = 5,
    kWolfJoy = 6,
    kWolfBlownBack = 7,
    kWolfStandingUp = 8,
};

enum WolfFacing : int32_t {
    kFacingNone = 0,
    kFacingLeft = 1,
    kFacingRight = 2,
    kFacingUp = 3,
    kFacingDown = 4,
};

enum WolfMood : int32_t {
    kMoodNormal = 0,
    kMoodHappyEnding = 1,
    kMoodSadEnding = 2,
};

// The player's figure on the quest map. It stands on a way point and walks routes of the walk
// graph link by link (one step of its walking animation per link, whatever the link's length),
// jumps into the next room over a link between rooms, raises its hand before a door's puzzle,
// acts on items and waits. The quest screen owns it, calls Update once a frame and Draw when it
// redraws everything; both put the wolf's frame on the screen's draw list.
class Wolf {
public:
    // The animations the wolf keeps: the groups of its sprite, each left variant just before its
    // right one, then the root of the ending sprite.
    enum Animation {
        kAnimLeft,
        kAnimRight,
        kAnimUp,
        kAnimDown,
        kAnimWaitLeft,
        kAnimWaitRight,
        kAnimBeginWaitLeft,
        kAnimBeginWaitRight,
        kAnimEndWaitLeft,
        kAnimEndWaitRight,
        kAnimHandUpLeft,
        kAnimHandUpRight,
        kAnimTakeLeft,
        kAnimTakeRight,
        kAnimJoyLeft,
        kAnimJoyRight,
        kAnimBlowLeft,
        kAnimBlowRight,
        kAnimBlowUpLeft,
        kAnimBlowUpRight,
        kAnimOpen2Left,
        kAnimOpen2Right,
        kAnimBeginJoyEnd,
        kAnimJoyEnd,
        kAnimEndJoyEnd,
        kAnimBeginSadEnd,
        kAnimSadEnd,
        kAnimEndSadEnd,
        kAnimEat,
        kAnimationCount,
    };
    // The group names of the wolf's sprite, by Animation (kAnimEat has none).
    static const char* const kGroupNames[kAnimEat];

    // The order of the wolf's draw entries among pictures of its layer.
    static constexpr uint8_t kDrawOrder = 0x80;

    explicit Wolf(WolfHost* host);
    ~Wolf();
    Wolf(const Wolf&) = delete;
    Wolf& operator=(const Wolf&) = delete;

    // The quest file's wolf fields: the sprite's catalogue name and the saved room and way point.
    void Read(const WolfRecord& record);
    // The fields to save: the room and index of the current way point.
    WolfRecord Write() const;
    // Takes the sprite from the catalogue (an unknown name is fatal), makes its animations and
    // loads the ending sprite "theend\eat" (fatal when missing) under the image folder in force.
    void LoadAnimations(AnimationCatalogue* catalogue);
    // Makes the saved room current (the first room when none is named so) and stands on the
    // saved way point; an index the room does not hold gives its first way point.
    void PlaceInSavedRoom();
    void PlaceAt(WayPoint* wayPoint);

    // Orders a walk; a link being walked is finished first. An unreachable target is dropped.
    void WalkTo(WayPoint* target);
    // Walks to the current room's way point nearest the screen point.
    void WalkToNearest(int32_t px, int32_t py);
    // The click on the map that no object took.
    void HandleClick();
    // Busy while it walks, raises its hand or acts.
    bool IsBusy() const;
    void RaiseHand();
    // Acts with the named animation ("take", "open2", "eat", ...; a side suffix is dropped).
    void StartAction(const char* name);
    // The state after the action: 2 back to waiting, 6 joy, 7 blown back after a short delay.
    void SetNextState(int32_t next);
    void SetPendingFacing(int32_t facing);
    // A new state from its start.
    void SetState(int32_t newState);

    void Update();
    void Draw();

    // The height and width of the wolf sprite's frames (0 before the animations are loaded).
    void FrameSize(int* width, int* height) const;

    // The sounds the wolf makes go through here (a name and a pan); tests listen in.
    bool (*playSound)(const char* name, int32_t pan);

    Sprite* sprite = nullptr;  // from the catalogue
    Sprite endingSprite;
    std::string spriteName;
    SpriteAnimation* animations[kAnimationCount] = {};
    WayPoint* currentWayPoint = nullptr;  // where it stands, or the way point it left along currentLink
    WayPoint* target = nullptr;
    WayLink* currentLink = nullptr;
    double stateTime = 0;
    float phaseOffset = 0;
    bool secondHalf = false;
    float cycle = 1.0f;
    std::string savedRoomName;
    uint32_t savedWayPoint = 0;
    bool footstepArmed = false;
    bool actionEffectDone = false;
    int32_t x = 0;  // the frame drawn last, top-left corner; the sounds are panned from x
    int32_t y = 0;
    SoundChannel* outcry = nullptr;
    bool actionSoundPending = false;
    int32_t state = kWolfWaiting;
    int32_t lastFootstepFrame = -1;
    int32_t facing = kFacingNone;
    int32_t pendingFacing = kFacingNone;
    int32_t mood = kMoodNormal;
    int32_t waitFrame = 0;
    int32_t nextState = kWolfBeginWait;
    bool delayed = false;
    double delayStart = 0;
    double delayLength = 0.3;
    std::string actionName;
    DynArray<WayLink> route{50, false};

private:
    WayPoint* Destination() const;
    SpriteAnimation* CurrentAnimation();
    SpriteAnimation* ActionAnimation() const;
    SpriteAnimation* WaitAnimation() const;
    SpriteAnimation* BeginWaitAnimation() const;
    SpriteAnimation* EndWaitAnimation() const;
    SpriteAnimation* Sided(Animation left) const;
    void Footstep(int frameIndex);
    void PlaySound(const char* name);
    bool FinishDelay();
    void Arrive(WayPoint** dest);
    bool TakeNextLink(WayPoint** dest);
    void EndStep();
    void BlowBack();

    WolfHost* host_;
};
