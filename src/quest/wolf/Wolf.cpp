/*
 * Moves and draws the wolf as a state machine stepped by Update. Update draws before it advances
 * the time, because Draw calls CurrentAnimation, which sets the cycle that stateTime is measured
 * against. Once stateTime passes it, Arrive lands the wolf, and either TakeNextLink starts the
 * next link of the route or EndStep picks the following state. WalkTo, StartAction and
 * SetNextState set up what later updates carry out. Read must run before LoadAnimations and
 * PlaceInSavedRoom, which use the names it stores.
 */
#include "quest/wolf/Wolf.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/GameClock.h"
#include "base/Input.h"
#include "base/Saturate.h"
#include "quest/DrawEntry.h"
#include "quest/files/QuestFile.h"
#include "quest/objects/AnimationCatalogue.h"
#include "quest/wolf/WalkGraph.h"
#include "quest/wolf/WolfHost.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"

// LoadAnimations stores each group under its index here, so the order is fixed: Sided expects a
// right variant directly after its left one, and the first four follow the facing order left,
// right, up, down. kAnimEat comes from another sprite.
const char* const Wolf::kGroupNames[Wolf::kAnimEat] = {
    "left",
    "right",
    "up",
    "down",
    "wait_left",
    "wait_right",
    "begin_wait_left",
    "begin_wait_right",
    "end_wait_left",
    "end_wait_right",
    "hand_up_left",
    "hand_up_right",
    "take_left",
    "take_right",
    "joy_left",
    "joy_right",
    "blow_left",
    "blow_right",
    "blow_up_left",
    "blow_up_right",
    "open2_left",
    "open2_right",
    "begin_joy_theend",
    "joy_theend",
    "end_joy_theend",
    "begin_sad_theend",
    "sad_theend",
    "end_sad_theend",
};

namespace {

// The actions that have a left and a right variant, by the left one.
struct SidedAction {
    const char* name;
    Wolf::Animation left;
};
constexpr SidedAction kSidedActions[] = {
    {"wait", Wolf::kAnimWaitLeft},       {"begin_wait", Wolf::kAnimBeginWaitLeft},
    {"end_wait", Wolf::kAnimEndWaitLeft}, {"hand_up", Wolf::kAnimHandUpLeft},
    {"take", Wolf::kAnimTakeLeft},       {"joy", Wolf::kAnimJoyLeft},
    {"blow", Wolf::kAnimBlowLeft},       {"blow_up", Wolf::kAnimBlowUpLeft},
    {"open2", Wolf::kAnimOpen2Left},
};

// The walking animations have no side: the name is the direction.
constexpr const char* kWalkNames[] = {"left", "right", "up", "down"};

// In the end room the eating sound comes with the action's frame after this one, elsewhere the
// rotation sound after the other.
constexpr int kEatSoundAfterFrame = 4;
constexpr int kRotationSoundAfterFrame = 8;

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    // The length test comes first because size() - n would wrap on a shorter text.
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

int32_t Nearest(double v)
{
    return static_cast<int32_t>(std::lrint(v));
}

// The frame an animation shows at a step's time; null without an animation or frames.
Image* FrameOf(const SpriteAnimation* animation, double time, bool loop)
{
    return animation ? animation->FrameAt(time, loop) : nullptr;
}

float TotalOf(const SpriteAnimation* animation, float otherwise)
{
    return animation ? animation->total : otherwise;
}

}  // namespace

Wolf::Wolf(WolfHost* host) : playSound(PlayNamedSound), outcry(NewSoundChannel("wolf_bonus_outcry")), host_(host) {}

Wolf::~Wolf()
{
    for (SpriteAnimation* animation : animations)
        delete animation;
    delete outcry;
}

void Wolf::Read(const WolfRecord& record)
{
    spriteName = record.sprite;
    savedRoomName = record.room;
    savedWayPoint = record.wayPoint;
}

WolfRecord Wolf::Write() const
{
    WolfRecord record;
    record.sprite = spriteName;
    // A wolf not placed yet keeps the place it was read with.
    record.room = savedRoomName;
    record.wayPoint = savedWayPoint;
    // While a link is being walked, currentWayPoint is still its start, so a save made in mid-step
    // puts the wolf back there.
    if (currentWayPoint) {
        record.room = host_->ShortNameOf(currentWayPoint->room);
        // A way point missing from its room's list is written as the list's length.
        const DynArray<WayPoint>& points = host_->WayPointsOf(currentWayPoint->room);
        int index = 0;
        while (index < points.count && points[index] != currentWayPoint)
            ++index;
        record.wayPoint = static_cast<uint32_t>(index);
    }
    return record;
}

void Wolf::LoadAnimations(AnimationCatalogue* catalogue)
{
    sprite = catalogue->MustGet(spriteName.c_str());
    for (int i = 0; i < kAnimEat; ++i)
        animations[i] = sprite->GetAnimation(kGroupNames[i]);
    endingSprite.Load("theend\\eat", true);
    animations[kAnimEat] = endingSprite.GetAnimation("");
}

void Wolf::PlaceInSavedRoom()
{
    // Without a room or way points nothing is placed, and Update does nothing while
    // currentWayPoint is null.
    QuestRoom* room = host_->MakeSavedRoomCurrent(savedRoomName.c_str());
    if (!room)
        return;
    const DynArray<WayPoint>& points = host_->WayPointsOf(room);
    if (points.count == 0)
        return;
    // A damaged save may name a way point its room does not hold: the wolf starts at the first.
    const uint32_t index = savedWayPoint < static_cast<uint32_t>(points.count) ? savedWayPoint : 0;
    PlaceAt(points[static_cast<int>(index)]);
}

void Wolf::PlaceAt(WayPoint* wayPoint)
{
    currentWayPoint = wayPoint;
    target = nullptr;
    stateTime = 0;
}

void Wolf::WalkTo(WayPoint* node)
{
    // An older facing request is dropped, so SetPendingFacing has to be called after WalkTo.
    pendingFacing = kFacingNone;
    if (!currentWayPoint) {
        PlaceAt(node);
        return;
    }
    target = node;
    // A link being walked is finished first; the new route starts at its far end.
    WayPoint* start = Destination();
    // The route may cross rooms. The result is false when no way leads there or node is null; the
    // wolf then just finishes the link it is on.
    if (!host_->Graph().FindRoute(start, node, &route, false)) {
        target = nullptr;
        route.count = 0;
    }
    // In mid-link the step time runs on, so the wolf does not jump back to the link's start.
    if (!currentLink)
        stateTime = 0;
}

void Wolf::WalkToNearest(int32_t px, int32_t py)
{
    QuestRoom* room = host_->CurrentRoom();
    if (!room)
        return;
    int width = 0;
    int height = 0;
    FrameSize(&width, &height);
    // The pointer aims at the wolf's middle, half its height above the feet.
    const int64_t aimY = static_cast<int64_t>(py) + height / 2;
    WayPoint* nearest = nullptr;
    int64_t best = 0;
    for (WayPoint* point : host_->WayPointsOf(room)) {
        const int64_t dx = px - static_cast<int64_t>(point->x);
        const int64_t dy = aimY - point->y;
        const int64_t d = dx * dx + dy * dy;
        if (!nearest || d < best) {
            nearest = point;
            best = d;
        }
    }
    if (nearest)
        WalkTo(nearest);
}

void Wolf::HandleClick()
{
    if (!(MouseButtons() & kMouseLeftPressed))
        return;
    const bool listening = state == kWolfWalking || state == kWolfBeginWait || state == kWolfWaiting || state == kWolfEndWait;
    if (!listening || !host_->PointerOverTarget())
        return;
    const MousePoint pointer = MousePos();
    playSound("step_select", PanFromX(pointer.x));
    host_->ClearPending();
    WalkToNearest(pointer.x, pointer.y);
}

bool Wolf::IsBusy() const
{
    // The hand stays up after its animation, but the wolf counts as busy only until the
    // animation's total is reached. The same holds for an action kept waiting by FinishDelay.
    if (state == kWolfHandUp) {
        if (const SpriteAnimation* hand = Sided(kAnimHandUpLeft))
            return stateTime < hand->total;
    }
    if (state == kWolfAction) {
        if (const SpriteAnimation* action = ActionAnimation())
            return stateTime < action->total;
    }
    return route.count > 0 || currentLink != nullptr;
}

void Wolf::RaiseHand()
{
    // Update has no timed way out of this state; it lasts until another state is set.
    SetState(kWolfHandUp);
}

void Wolf::StartAction(const char* name)
{
    if (state != kWolfAction)
        PlaySound("wolf_bonus_expectance");
    SetState(kWolfAction);
    actionEffectDone = false;
    // This default means SetNextState must follow StartAction, or its choice is overwritten.
    nextState = kWolfBeginWait;
    actionSoundPending = true;
    // The wolf keeps its own copy: the side comes from its facing, not from the name.
    actionName = name ? name : "";
    // "take_left" becomes "take", and Sided picks the side again by facing. Plain "left" has no
    // underscore before it and stays a walking name.
    for (const char* side : {"_left", "_right"}) {
        if (EndsWith(actionName, side))
            actionName.erase(actionName.size() - std::strlen(side));
    }
}

void Wolf::SetNextState(int32_t next)
{
    nextState = next;
    // Only the blow is preceded by a pause; a delayStart of 0 marks one that has not begun.
    delayed = next == kWolfBlownBack;
    delayStart = 0;
}

void Wolf::SetPendingFacing(int32_t newFacing)
{
    // At its target the wolf turns at once; otherwise EndStep applies the facing when the wolf
    // next begins to wait.
    pendingFacing = newFacing;
    if (currentWayPoint == target)
        facing = newFacing;
}

void Wolf::SetState(int32_t newState)
{
    state = newState;
    stateTime = 0;
}

void Wolf::FrameSize(int* width, int* height) const
{
    *width = 0;
    *height = 0;
    if (sprite)
        sprite->FrameSize(width, height);
}

WayPoint* Wolf::Destination() const
{
    return currentLink ? currentLink->OtherEnd(currentWayPoint) : currentWayPoint;
}

SpriteAnimation* Wolf::Sided(Animation left) const
{
    // Up, down and no facing use the right variant.
    return animations[facing == kFacingLeft ? left : left + 1];
}

SpriteAnimation* Wolf::ActionAnimation() const
{
    if (actionName == "eat")
        return animations[kAnimEat];
    for (int i = 0; i < 4; ++i) {
        if (actionName == kWalkNames[i])
            return animations[kAnimLeft + i];
    }
    for (const SidedAction& action : kSidedActions) {
        if (actionName == action.name)
            return Sided(action.left);
    }
    // An unknown name gives null: the waiting animation is then shown, and its length times the
    // action.
    return nullptr;
}

SpriteAnimation* Wolf::WaitAnimation() const
{
    if (mood == kMoodHappyEnding)
        return animations[kAnimJoyEnd];
    if (mood == kMoodSadEnding)
        return animations[kAnimSadEnd];
    return Sided(kAnimWaitLeft);
}

SpriteAnimation* Wolf::BeginWaitAnimation() const
{
    if (mood == kMoodHappyEnding)
        return animations[kAnimBeginJoyEnd];
    if (mood == kMoodSadEnding)
        return animations[kAnimBeginSadEnd];
    return Sided(kAnimBeginWaitLeft);
}

SpriteAnimation* Wolf::EndWaitAnimation() const
{
    if (mood == kMoodHappyEnding)
        return animations[kAnimEndJoyEnd];
    if (mood == kMoodSadEnding)
        return animations[kAnimEndSadEnd];
    return Sided(kAnimEndWaitLeft);
}

SpriteAnimation* Wolf::CurrentAnimation()
{
    phaseOffset = 0;
    SpriteAnimation* animation = nullptr;
    switch (state) {
    case kWolfWalking:
        if (facing >= kFacingLeft && facing <= kFacingDown)
            animation = animations[kAnimLeft + facing - kFacingLeft];
        break;
    case kWolfBeginWait:
        animation = BeginWaitAnimation();
        break;
    case kWolfEndWait:
        animation = EndWaitAnimation();
        break;
    default:
        break;
    }
    const bool walkingSideways = animation && state == kWolfWalking && (facing == kFacingLeft || facing == kFacingRight);
    if (!animation)
        animation = WaitAnimation();

    // A step sideways is half the walking animation, so one link is one step whatever its length.
    if (walkingSideways) {
        // With a total of 0.8, one link plays 0 to 0.4 and the next 0.4 to 0.8, because Arrive
        // flips secondHalf after each sideways step.
        cycle = animation->total / 2;
        phaseOffset = secondHalf ? cycle : 0;
        return animation;
    }
    // The first frame's duration serves for every waiting frame; EndStep moves on to the next one.
    if (state == kWolfWaiting) {
        // Waiting is shown frame by frame; an animation without frames ends every step at once.
        cycle = animation ? (animation->pairs.count > 0 ? animation->pairs[0]->duration : 0.0f) : 1.0f;
        return animation;
    }
    cycle = TotalOf(animation, 1.0f);
    switch (state) {
    case kWolfHandUp:
        cycle = TotalOf(animations[kAnimHandUpLeft], cycle);
        break;
    case kWolfAction:
        cycle = TotalOf(ActionAnimation(), cycle);
        break;
    case kWolfJoy:
        // Joy, like the two blow states below, takes its length from the left variant on either
        // side, so a longer right variant would be cut short.
        cycle = TotalOf(animations[kAnimJoyLeft], cycle);
        break;
    case kWolfBlownBack:
        cycle = TotalOf(animations[kAnimBlowLeft], cycle);
        break;
    case kWolfStandingUp:
        cycle = TotalOf(animations[kAnimBlowUpLeft], cycle);
        break;
    default:
        break;
    }
    return animation;
}

void Wolf::Draw()
{
    SpriteAnimation* animation = CurrentAnimation();
    const WayPoint* from = currentWayPoint;
    const WayPoint* to = Destination();
    if (!from)
        return;

    int32_t px = from->x;
    int32_t py = from->y;
    uint8_t layer = from->layer;
    if (state == kWolfWalking || state == kWolfBlownBack) {
        // A step of no length is already over.
        double s = cycle > 0 ? stateTime / cycle : 1.0;
        // The clamp keeps the wolf on the link should stateTime lie outside the cycle. From x 100
        // to x 200 with a cycle of 0.4, a stateTime of 0.1 gives s 0.25 and px 125.
        s = s < 0 ? 0 : (s > 1 ? 1 : s);
        px = Nearest(from->x * (1 - s) + to->x * s);
        py = Nearest(from->y * (1 - s) + to->y * s);
        layer = static_cast<uint8_t>(Nearest(from->layer * (1 - s) + to->layer * s));
    }

    const double time = phaseOffset + stateTime;
    Image* frame = FrameOf(animation, time, true);
    if (animation)
        Footstep(animation->FrameIndexAt(time, true));
    SpriteAnimation* shown = nullptr;
    switch (state) {
    case kWolfHandUp:
        shown = Sided(kAnimHandUpLeft);
        break;
    case kWolfAction:
        shown = ActionAnimation();
        if (shown && actionSoundPending) {
            const bool endRoom = host_->IsEndRoom(currentWayPoint->room);
            // Tests for greater, not equal, since a slow frame can skip an index: the sound starts
            // at index 5 or later in the end room, 9 or later elsewhere. The flag limits it to
            // once per action.
            if (shown->FrameIndexAt(stateTime, false) > (endRoom ? kEatSoundAfterFrame : kRotationSoundAfterFrame)) {
                PlaySound(endRoom ? "wolf_eat" : "wolf_bonus_rotation");
                actionSoundPending = false;
            }
        }
        break;
    case kWolfJoy:
        shown = Sided(kAnimJoyLeft);
        break;
    case kWolfBlownBack:
        shown = Sided(kAnimBlowLeft);
        break;
    case kWolfStandingUp:
        shown = Sided(kAnimBlowUpLeft);
        break;
    case kWolfWaiting:
        // waitFrame may have been counted in a longer waiting animation before the mood changed;
        // the remainder keeps the index in range.
        if (animation && animation->pairs.count > 0)
            frame = animation->pairs[waitFrame % animation->pairs.count]->frame;
        break;
    default:
        break;
    }
    if (shown)
        frame = FrameOf(shown, stateTime, false);
    if (!frame)
        return;

    // The way point is the middle of the frame's bottom edge: a frame of 80 by 120 with the feet
    // at (400, 500) is drawn at (360, 380).
    x = Saturated(int64_t{px} - frame->width / 2);
    y = Saturated(int64_t{py} - frame->height);
    host_->AddDrawEntry(DrawEntry{frame, x, y, layer, kDrawOrder});
}

void Wolf::Footstep(int frameIndex)
{
    const bool vertical = facing == kFacingUp || facing == kFacingDown;
    // Going up or down, frame 4 arms a second footstep within the link, and lastFootstepFrame
    // keeps it from sounding again while frame 4 stays. Sideways, a link gives one footstep, at
    // frame 1 or 6.
    if (state == kWolfWalking && vertical && frameIndex == 4 && lastFootstepFrame != 4)
        footstepArmed = true;
    if (!currentWayPoint || !footstepArmed)
        return;
    if (frameIndex == 1 || frameIndex == (vertical ? 4 : 6)) {
        footstepArmed = false;
        playSound("footstep", PanFromX(currentWayPoint->x));
        lastFootstepFrame = frameIndex;
    }
}

void Wolf::PlaySound(const char* name)
{
    playSound(name, PanFromX(x));
}

void Wolf::Update()
{
    if (!currentWayPoint)
        return;
    if (SoundChannel::IsPlaying(outcry))
        SoundChannel::SetPan(outcry, PanFromX(x));
    WayPoint* dest = Destination();
    Draw();
    stateTime += FrameTime();

    const bool stepOver = stateTime > cycle;
    if (state == kWolfAction && stepOver) {
        if (delayed && !FinishDelay())
            return;
        if (!actionEffectDone) {
            // Runs once per action and before EndStep reads nextState, so a SetNextState made
            // during the call still counts.
            host_->TakePendingItem();
            actionEffectDone = true;
        }
    }
    if (!stepOver || state == kWolfHandUp)
        return;

    const int32_t oldState = state;
    Arrive(&dest);
    if (route.count > 0) {
        if (state == kWolfWaiting) {
            // The wait ends before the walk.
            state = kWolfEndWait;
        } else if (TakeNextLink(&dest)) {
            state = kWolfWalking;
        } else {
            // The route ended with a room change.
            state = kWolfWalking;
            // Left armed, the footstep sounds as soon as the next animation reaches a footstep
            // frame. The walking state set above sends EndStep to its last branch, so the wolf
            // begins to wait in the new room whatever it did before.
            footstepArmed = true;
            facing = kFacingNone;
            EndStep();
        }
    } else {
        EndStep();
    }

    // Time left over carries into the next link or waiting frame, which keeps the pace even: 0.45
    // with a cycle of 0.4 starts it at 0.05. The other states start at 0 and show their animation
    // from its beginning.
    const bool goesOnWalking = oldState == kWolfWalking && state == kWolfWalking && currentWayPoint->room == dest->room;
    if (goesOnWalking || state == kWolfWaiting || state == kWolfEndWait)
        stateTime -= cycle;
    else
        stateTime = 0;
}

// The pause between an exploding box's action and the blow: false while it lasts.
bool Wolf::FinishDelay()
{
    // The first call starts the clock and opens the item, later ones only compare: begun at 10
    // with a delayLength of 2, the blow comes from 12 on.
    if (delayStart == 0) {
        delayStart = GameTime();
        host_->OpenPendingItem();
        return false;
    }
    return GameTime() >= delayStart + delayLength;
}

void Wolf::Arrive(WayPoint** dest)
{
    // Facing must still be that of the finished step here, before TakeNextLink changes it. Any
    // other kind of step resets the halves, so the next sideways walk begins with the first.
    const bool stepped = state == kWolfWalking && (facing == kFacingLeft || facing == kFacingRight);
    currentLink = nullptr;
    secondHalf = stepped ? !secondHalf : false;
    currentWayPoint = *dest;
}

// Takes links off the route: a link between rooms puts the wolf into the next room at once.
// True when a link inside a room is being walked now.
bool Wolf::TakeNextLink(WayPoint** dest)
{
    while (route.count > 0) {
        WayLink* link = route[0];
        route.RemoveAt(0);
        currentLink = link;
        host_->OnLinkPassed(link);
        if (!link->JoinsRooms())
            break;
        currentWayPoint = link->OtherEnd(currentWayPoint);
        currentLink = nullptr;
        host_->EnterRoom(currentWayPoint->room);
    }
    if (!currentLink)
        return false;
    *dest = currentLink->OtherEnd(currentWayPoint);
    footstepArmed = true;
    const int32_t dx = (*dest)->x - currentWayPoint->x;
    const int32_t dy = (*dest)->y - currentWayPoint->y;
    // The longer axis decides, and equal ones count as vertical: (30, -30) faces up.
    if (std::abs(dx) > std::abs(dy))
        facing = dx > 0 ? kFacingRight : kFacingLeft;
    else
        facing = dy > 0 ? kFacingDown : kFacingUp;
    return true;
}

// What follows a finished step with nothing left to walk.
void Wolf::EndStep()
{
    switch (state) {
    case kWolfBlownBack:
        state = kWolfStandingUp;
        PlaySound("wolf_bonus_standup");
        return;
    case kWolfAction:
        // With kWolfBeginWait next, the action leaves by the shared end below, which also applies
        // a pending facing; other next states keep that facing for later.
        if (nextState == kWolfBeginWait)
            break;
        state = nextState;
        if (state == kWolfBlownBack)
            BlowBack();
        else if (state == kWolfJoy)
            PlaySound("wolf_bonus_joy");
        return;
    case kWolfHandUp:
        return;
    case kWolfWaiting: {
        const SpriteAnimation* wait = WaitAnimation();
        const int frames = wait ? wait->pairs.count : 0;
        waitFrame = frames > 0 ? (waitFrame + 1) % frames : 0;
        return;
    }
    case kWolfBeginWait:
        waitFrame = 0;
        state = kWolfWaiting;
        return;
    default:
        break;
    }
    state = kWolfBeginWait;
    if (pendingFacing != kFacingNone) {
        facing = pendingFacing;
        pendingFacing = kFacingNone;
    }
}

// Slides back along the link of this room whose far end lies farthest away from the side the
// wolf faces; without one it stays, still falling and standing up.
void Wolf::BlowBack()
{
    // A positive distance lies behind the wolf. Facing left at x 300, ends at 350 and 420 give 50
    // and 120, so 420 wins; one at 200 gives -100 and is passed over.
    const int32_t away = facing == kFacingLeft ? 1 : -1;
    WayLink* best = nullptr;
    int32_t bestDistance = 0;
    for (WayLink* link : currentWayPoint->links) {
        if (link->JoinsRooms())
            continue;
        const int32_t distance = (link->OtherEnd(currentWayPoint)->x - currentWayPoint->x) * away;
        if (distance > bestDistance) {
            best = link;
            bestDistance = distance;
        }
    }
    // Set directly and not through the route, so OnLinkPassed is not called and the link's walking
    // flags play no part; the next Arrive lands the wolf at the far end.
    currentLink = best;
    SoundChannel::SetPan(outcry, PanFromX(x));
    SoundChannel::Play(outcry, false);
}
