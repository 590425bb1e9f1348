/*
 * Ties a puzzle to one link of the walk graph. The constructor copies the record, and Resolve must
 * then turn its references into pointers before Update can drive the picture and the link. A click
 * sends the wolf to one end of the link and, while the door is closed, registers the door as
 * pending; RunPuzzle then plays the level and a win sets the open flag. Both the picture and the
 * link's passability are derived from that flag.
 */
#include "quest/objects/Door.h"

#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "draw/MouseCursor.h"
#include "image/Sprite.h"
#include "puzzle/PuzzleLevel.h"
#include "quest/QuestHost.h"
#include "quest/objects/AnimationCatalogue.h"
#include "quest/objects/HotSpot.h"
#include "quest/objects/QuestAnimation.h"
#include "quest/room/QuestRoom.h"
#include "quest/wolf/WalkGraph.h"
#include "quest/wolf/Wolf.h"
#include "sound/MusicStreamer.h"

namespace {

// A door opened by a won puzzle: its animation time runs from this mark, long past by now, so
// it shows its open picture at once.
constexpr double kOpenedMark = 0.1;

}  // namespace

Door::Door(const DoorRecord& record)
    : guardedLinkId(record.guardedLink), puzzleName(record.puzzle), spritePath(record.sprite),
      referenceA(record.referenceA), referenceB(record.referenceB)
{
    name = record.name;
    pictureAnimation = AnimationFromReference(CurrentQuestScreen->Catalogue(), spritePath.c_str());
    // A door with something to solve or to show starts closed, unless the file says otherwise.
    open = !puzzleName.empty() || pictureAnimation ? 0 : 1;
    if (record.hasOpen)
        open = record.open;
}

Door::~Door()
{
    delete pictureAnimation;
}

DoorRecord Door::Record() const
{
    DoorRecord record;
    record.name = name;
    // The id comes from the resolved link, so a door whose link was not found is saved with -1.
    record.guardedLink = guardedLink ? guardedLink->id : -1;
    record.puzzle = puzzleName;
    record.sprite = spritePath;
    record.referenceA = referenceA;
    record.referenceB = referenceB;
    record.hasOpen = true;
    record.open = open;
    return record;
}

// Looks everything up by name or id on the current quest screen, so the objects and links must be
// there first. Pointers are cleared before they are set, so a failed lookup leaves null and not an
// old target.
void Door::Resolve()
{
    QuestObject* a = CurrentQuestScreen->FindQuestObject(referenceA.c_str());
    objectA = nullptr;
    if (a && a->Kind() == kAnimationKind)
        objectA = static_cast<QuestAnimation*>(a);
    else if (a)
        DebugPrint("Door %s: picture %s is no animation, ignored", name.c_str(), referenceA.c_str());
    QuestObject* b = CurrentQuestScreen->FindQuestObject(referenceB.c_str());
    objectB = nullptr;
    if (b && b->Kind() == kHotSpotKind)
        objectB = static_cast<HotSpot*>(b);
    else if (b)
        DebugPrint("Door %s: %s is no hot spot, ignored", name.c_str(), referenceB.c_str());
    guardedLink = CurrentQuestScreen->FindLinkById(guardedLinkId);
}

void Door::UpdateAnimation()
{
    if (!objectA || !objectA->animation)
        return;
    double t = 0.0;
    // A mark of zero means the door was open without a win in this session, so the animation's
    // total length is used as the time. After a win at game time 60 the time is 60 - 0.1 = 59.9
    // seconds.
    if (open)
        t = openMark > 0.0 ? GameTime() - openMark : objectA->animation->total;
    objectA->SetTime(t, false);
}

void Door::SetLinkPassable()
{
    if (!guardedLink)
        return;
    if (open)
        guardedLink->flags |= kWalkAToB | kWalkBToA;
    else
        guardedLink->flags &= ~static_cast<uint32_t>(kWalkAToB | kWalkBToA);
}

void Door::Update()
{
    UpdateAnimation();
    SetLinkPassable();
}

void Door::MarkSolved(bool won)
{
    if (!won)
        return;
    open = 1;
    openMark = kOpenedMark;
}

void Door::OnClick()
{
    if (GetLives() <= 0 || !guardedLink)
        return;
    QuestHost* screen = CurrentQuestScreen;
    Wolf* wolf = screen->QuestWolf();
    int side;
    if (!guardedLink->JoinsRooms() && !open) {
        // Which end lies on the wolf's side: the one it can reach without passing the door.
        DynArray<WayLink> route(50, false);
        // A closed door has its link's flags cleared, so a route to end A means the wolf stands on
        // A's side. That gives side 1, which is flipped below to 0 and sends the wolf to end A, in
        // front of the door.
        side = screen->Graph().FindRoute(wolf->currentWayPoint, guardedLink->endA, &route, true) ? 1 : 0;
    } else {
        // Here the room decides. If end A is in the door's room, side is 1: an open door sends the
        // wolf on to end B, a closed one is flipped and stops it at end A.
        side = guardedLink->endA->room == room ? 1 : 0;
    }
    if (!open || (screen->CurrentRoom() && screen->CurrentRoom()->endRoom)) {
        side = 1 - side;
        screen->ClearPending();
        screen->SetPendingDoor(this);
    }
    wolf->WalkTo(side == 0 ? guardedLink->endA : guardedLink->endB);
}

void Door::RunPuzzle()
{
    QuestHost* screen = CurrentQuestScreen;
    if (screen->CurrentRoom() && screen->CurrentRoom()->endRoom) {
        screen->RequestClose();
        return;
    }
    if (puzzleName.empty())
        return;
    const OneParam* entry = FindParam(RotateData, puzzleName.c_str());
    FatalCheck(entry != nullptr, "Не могу найти головоломку %s", puzzleName.c_str());
    const ParamBlock* block = entry->MustParamBlock();
    SoftwareCursor.SetAnimation(nullptr, false);
    PuzzleOutcome outcome = RunPuzzleLevel(block, puzzleName.c_str());
    if (outcome.result == -1)
        ExitProgram(1);
    // Opened before the room is drawn again under the puzzle, so the way back shows it open.
    MarkSolved(outcome.result == 1);
    LeavePuzzleLevel(&outcome);
    // Leaving the puzzle can end with no quest screen, so the global is tested and read again from
    // here on in place of the local pointer.
    if (!CurrentQuestScreen)
        return;
    SwitchMusic(CurrentQuestScreen->CurrentRoom()->music.c_str());
    if (outcome.result == 1) {
        // The link is opened now, without waiting for the next Update, so it is already passable
        // when the room is told of the win.
        SetLinkPassable();
        room->OnObjectSolved(this, outcome.background.c_str());
    } else {
        CurrentQuestScreen->BurstLastHeart();
    }
}
