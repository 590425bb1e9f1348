/*
 * Holds one room of the quest: its way points, its links and six lists of objects, built from a
 * record by Read and turned back into one by Write. Setup then connects the objects, and OnEnter
 * prepares them on the first visit. After that Update advances them and HandleMouse turns the
 * pointer into a cursor and clicks on doors or items. The end room takes its own path: OnEnter
 * decides success from the score, and Update, EndTimer and Finale play the happy or unhappy ending
 * from that flag. Objects refer to each other by plain pointers, so one that leaves needs both
 * RemoveObject and ForgetReferencesTo.
 */
#include "quest/room/QuestRoom.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "base/PathParts.h"
#include "base/RegistryKey.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/Sprite.h"
#include "quest/QuestHost.h"
#include "quest/effects/Fireworks.h"
#include "quest/files/HighScore.h"
#include "quest/wolf/Wolf.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"

namespace {

// A pointer this far above or below a way point still counts as over it.
constexpr int kWayPointReach = 40;
// The unhappy ending's walk-out is ordered during this long after the wolf first waits.
constexpr double kWalkOutSeconds = 1.0;

// Drops a single leading step up: "..\music\a" becomes "music\a", and a second step would stay.
// Read keeps the stored form as well, so that Write gives back the text it was given.
std::string PlayedMusic(const std::string& stored)
{
    if (stored.size() >= 3 && stored[0] == '.' && stored[1] == '.' && (stored[2] == '\\' || stored[2] == '/'))
        return stored.substr(3);
    return stored;
}

// One object per record, in file order, each knowing its room before it reads its record.
template <typename Object, typename Record>
void AddObjects(const std::vector<Record>& records, QuestRoom* room, DynArray<Object>* list)
{
    for (const Record& record : records) {
        auto* object = new Object(record);
        object->room = room;
        list->Add(object);
    }
}

// Keeps the list's order, so that record i describes object i when the target starts empty. Write
// relies on this when it erases records by list index.
template <typename Object, typename Record>
void AddRecords(const DynArray<Object>& list, std::vector<Record>* records)
{
    for (const Object* object : list)
        records->push_back(object->Record());
}

template <typename T>
bool RemoveFrom(DynArray<T>* list, QuestObject* object)
{
    for (int i = 0; i < list->count; ++i) {
        if ((*list)[i] == object) {
            list->RemoveAt(i);
            return true;
        }
    }
    return false;
}

// The comparison is case-sensitive, and of two objects with the same name the earlier one in the
// list is found.
template <typename T>
QuestObject* FindNamed(const DynArray<T>& list, const std::string& objectName)
{
    for (T* object : list)
        if (object->name == objectName)
            return object;
    return nullptr;
}

}  // namespace

QuestRoom::QuestRoom()
{
    RegistryKey key = GameSettingsKey();
    key.WriteString("LastGamePlayerName", CurrentQuestScreen ? CurrentQuestScreen->PlayerName().c_str() : "");
}

QuestRoom::~QuestRoom()
{
    decorations.Clear();
    triggers.Clear();
    items.Clear();
    animations.Clear();
    doors.Clear();
    hotSpots.Clear();
    wayPoints.Clear();
}

// Only creates the objects; the pointers between them are left to Setup, because a reference may
// name something that has not been read yet.
void QuestRoom::Read(const RoomRecord& record)
{
    name = record.name;
    shortName = FileNamePart(name.c_str());
    storedMusic = record.music;
    music = PlayedMusic(storedMusic);
    // The file name alone marks the end room, in upper or lower case. Its items are disabled from
    // the start: they are neither updated nor drawn, and their hot spots do not answer the
    // pointer.
    endRoom = strcasecmp(shortName.c_str(), "theend") == 0;
    itemsDisabled = endRoom;
    for (const WayPointRecord& p : record.wayPoints) {
        auto* point = new WayPoint;
        point->layer = p.id;
        point->x = p.x;
        point->y = p.y;
        point->room = this;
        wayPoints.Add(point);
    }
    AddObjects(record.hotSpots, this, &hotSpots);
    AddObjects(record.animations, this, &animations);
    AddObjects(record.items, this, &items);
    AddObjects(record.doors, this, &doors);
    AddObjects(record.triggers, this, &triggers);
    AddObjects(record.decorations, this, &decorations);
}

// With usedSaveBox the record shows the room as if that box had already been taken: its item and
// hot spot are left out and its remains are added as decorations. The live room is not changed.
RoomRecord QuestRoom::Write(const Item* usedSaveBox) const
{
    const QuestHost* screen = CurrentQuestScreen;
    RoomRecord record;
    record.name = name;
    record.music = storedMusic;
    for (const WayPoint* p : wayPoints)
        record.wayPoints.push_back(WayPointRecord{p->layer, p->x, p->y});
    // A link between two rooms is written by its roomA alone, so that it does not appear twice in
    // the file. WayPointIndex gives -1 for a point it cannot find, which is stored as 4294967295.
    for (const WayLink* link : links) {
        if (link->roomA != this)
            continue;
        record.links.push_back(WayLinkRecord{static_cast<uint32_t>(link->roomA->WayPointIndex(link->endA)),
                                             static_cast<uint32_t>(link->roomB->WayPointIndex(link->endB)),
                                             static_cast<uint32_t>(screen->RoomIndexOf(link->roomA)),
                                             static_cast<uint32_t>(screen->RoomIndexOf(link->roomB)),
                                             static_cast<uint32_t>(link->id)});
    }
    AddRecords(hotSpots, &record.hotSpots);
    AddRecords(animations, &record.animations);
    AddRecords(items, &record.items);
    AddRecords(doors, &record.doors);
    AddRecords(triggers, &record.triggers);
    AddRecords(decorations, &record.decorations);
    if (!usedSaveBox)
        return record;
    // The box's hot spot may lie in another room than the box.
    for (int i = hotSpots.count - 1; i >= 0; --i)
        if (usedSaveBox->hotSpot && hotSpots[i] == usedSaveBox->hotSpot)
            record.hotSpots.erase(record.hotSpots.begin() + i);
    if (usedSaveBox->room == this) {
        // Records and list still match index for index here. Going from the end means that an
        // erased record does not shift the ones still to be looked at.
        for (int i = items.count - 1; i >= 0; --i)
            if (items[i] == usedSaveBox)
                record.items.erase(record.items.begin() + i);
        for (const DecorationRecord& remain : usedSaveBox->RemainsRecords())
            record.decorations.push_back(remain);
    }
    return record;
}

// Triggers find their link, source and targets through the screen, so the rooms and links they
// name have to exist before this runs.
void QuestRoom::Setup()
{
    for (HotSpot* o : hotSpots)
        o->Resolve();
    for (Door* o : doors)
        o->Resolve();
    for (QuestAnimation* o : animations)
        o->Setup();
    for (Item* o : items)
        o->Setup();
    for (Trigger* o : triggers)
        o->Setup();
}

// Loads the picture on demand and keeps it until Leave frees the pixels; the next call after that
// loads it again. The score panel becomes part of the picture, except in the end room.
Image* QuestRoom::Background()
{
    if (background.HasPixels())
        return &background;
    background.LoadChecked(WithoutExtension(name.c_str()).c_str());
    const Image* score = CurrentQuestScreen ? CurrentQuestScreen->ScorePicture() : nullptr;
    if (!endRoom && score && score->HasPixels() && background.surface) {
        DrawImage(background.surface, score, 0, 0, nullptr);
        // No sprite is ever drawn over the score panel.
        if (background.alpha) {
            // The marked area is clipped to the smaller of the two pictures. A panel of 800 by 120
            // on a background of 800 by 600 sets the first 120 rows of 800 bytes to 255.
            const int w = score->width < background.width ? score->width : background.width;
            const int h = score->height < background.height ? score->height : background.height;
            for (int y = 0; y < h; ++y)
                std::memset(background.alpha + static_cast<size_t>(y) * background.width, 255, static_cast<size_t>(w));
        }
    }
    return &background;
}

void QuestRoom::Leave()
{
    background.FreePixels();
}

void QuestRoom::OnEnter()
{
    QuestHost* screen = CurrentQuestScreen;
    if (endRoom) {
        // The rank is taken before the score is added, so that the score is not measured against
        // its own entry. Rank 0 counts as success. This block stands before the firstEntry test
        // and so runs on each entry into the end room.
        const int32_t rank = HighScoreRank(GetScore());
        AddHighScore(screen->PlayerName().c_str(), GetScore(), true);
        success = rank == 0;
        screen->QuestWolf()->mood = success ? 1 : 2;
        if (!success)
            RemoveItems();
    }
    if (!firstEntry)
        return;
    firstEntry = false;
    for (HotSpot* o : hotSpots)
        o->OnEnterRoom();
    for (Door* o : doors)
        o->OnEnterRoom();
    for (QuestAnimation* o : animations)
        o->OnEnterRoom();
    for (Item* o : items)
        o->OnEnterRoom();
    // Entering the room is a trigger's first tick, which starts its period. The animations before
    // it already have their pictures by then.
    for (Trigger* o : triggers)
        o->OnEnterRoom();
    for (Decoration* o : decorations)
        o->OnEnterRoom();
}

void QuestRoom::RemoveItems()
{
    QuestHost* screen = CurrentQuestScreen;
    // The loop ends only because RemoveQuestObject takes the item out of this room's list. The hot
    // spot goes first, while the item can still be asked for it.
    while (items.count > 0) {
        Item* item = items[items.count - 1];
        if (item->hotSpot)
            screen->RemoveQuestObject(item->hotSpot);
        screen->RemoveQuestObject(item);
    }
}

void QuestRoom::Update()
{
    for (Decoration* o : decorations)
        o->Update();
    for (QuestAnimation* o : animations)
        o->Update();
    for (Door* o : doors)
        o->Update();
    if (!itemsDisabled) {
        for (Item* o : items)
            o->Update();
    }
    // Triggers come after the animations, so an animation started here is first advanced on a
    // later pass.
    for (Trigger* o : triggers)
        o->Tick();
    // fireworksStarted is needed besides the pointer: Finale gives the fireworks away and leaves
    // the pointer empty, and without the flag a second set would be made.
    if (endRoom && success && !fireworksStarted) {
        fireworksStarted = true;
        fireworks = std::make_unique<Fireworks>();
    }
    EndTimer();
}

// endTimer at 0.0 means that the wolf has not waited yet. If it is first seen waiting at 50.0,
// later updates click the room's first door until the time reaches 51.0; after that nothing more
// is ordered.
void QuestRoom::EndTimer()
{
    if (!endRoom || success)
        return;
    Wolf* wolf = CurrentQuestScreen->QuestWolf();
    if (endTimer == 0.0) {
        if (wolf->state == kWolfWaiting)
            endTimer = GameTime();
        return;
    }
    if (GameTime() < endTimer + kWalkOutSeconds && doors.count > 0)
        doors[0]->OnClick();
}

// Puts the room's objects on show without ticking the triggers or the end timer, so no timed
// trigger fires from here.
void QuestRoom::Draw()
{
    for (Decoration* o : decorations)
        o->Update();
    for (QuestAnimation* o : animations)
        o->Update();
    for (Door* o : doors)
        o->UpdateAnimation();
    if (!itemsDisabled)
        for (Item* o : items)
            o->Draw();
}

bool QuestRoom::HotSpotIsItemFace(const HotSpot* spot) const
{
    for (const Item* item : items)
        if (item->hotSpot == spot)
            return true;
    return false;
}

// Where hot spots overlap, the earlier one in the list wins. A hot spot without a cursor animation
// cannot be hit, so it takes no clicks either.
HotSpot* QuestRoom::HotSpotUnderPointer(int px, int py) const
{
    for (HotSpot* spot : hotSpots) {
        if (itemsDisabled && HotSpotIsItemFace(spot))
            continue;
        if (spot->cursorAnimation && spot->Contains(px, py))
            return spot;
    }
    return nullptr;
}

void QuestRoom::HandleMouse()
{
    hover = false;
    const MousePoint p = MousePos();
    HotSpot* spot = HotSpotUnderPointer(p.x, p.y);
    if (!spot) {
        HoverWayPoints(p.x, p.y);
        return;
    }
    QuestHost* screen = CurrentQuestScreen;
    Door* door = nullptr;
    // A door's clickable hot spot is its objectB. An open door shows the open-door cursor and
    // leaves hover false, while a closed door or an item sets it.
    for (Door* d : doors) {
        if (d->objectB == spot) {
            door = d;
            break;
        }
    }
    if (door && door->open) {
        SoftwareCursor.SetAnimation(screen->OpenDoorCursor(), true);
    } else {
        hover = true;
        SoftwareCursor.SetAnimation(spot->cursorAnimation, true);
    }
    if (!(MouseButtons() & kMouseLeftPressed))
        return;
    // The cursor has been updated by now; only the click is dropped while the wolf is in one of
    // these two states.
    const int state = screen->QuestWolf()->state;
    if (state == kWolfHandUp || state == kWolfAction)
        return;
    ClickHotSpot(spot, p.x);
}

// Doors are searched before items, and the first owner of the hot spot takes the click. A hot spot
// that belongs to neither only clears what was pending.
void QuestRoom::ClickHotSpot(HotSpot* spot, int px)
{
    QuestHost* screen = CurrentQuestScreen;
    screen->ClearPending();
    const int32_t pan = PanFromX(px);
    for (Door* door : doors) {
        if (door->objectB != spot)
            continue;
        screen->MarkClickHandled();
        door->OnClick();
        // The sound is chosen after OnClick, so it follows the door's state once the click has
        // been handled.
        PlayNamedSound(door->open ? "step_select" : "lock_select", pan);
        return;
    }
    for (Item* item : items) {
        if (item->hotSpot != spot)
            continue;
        PlayNamedSound("bonus_select", PanFromX(screen->QuestWolf()->x));
        screen->MarkClickHandled();
        item->OnClick();
        return;
    }
}

// The reach is as wide as the wolf's frame, shifted by half the cursor. With a cursor 32 wide, a
// wolf 100 wide and a point at x = 400, dx is px - 384, so px from 334 to 433 counts as over it. A
// wolf frame of width 0 matches nothing.
void QuestRoom::HoverWayPoints(int px, int py)
{
    QuestHost* screen = CurrentQuestScreen;
    int cw = 0;
    int ch = 0;
    if (screen->WayPointCursor())
        screen->WayPointCursor()->FrameSize(&cw, &ch);
    int ww = 0;
    int wh = 0;
    screen->QuestWolf()->FrameSize(&ww, &wh);
    for (const WayPoint* point : wayPoints) {
        // Way points from a file may lie anywhere in 32 bits.
        const int64_t dx = int64_t{cw / 2} - point->x + px;
        const int64_t dy = int64_t{ch / 2} - point->y + py;
        if (-(ww / 2) <= dx && dx < ww / 2 && -kWayPointReach <= dy && dy <= kWayPointReach) {
            SoftwareCursor.SetAnimation(screen->WayPointCursor(), true);
            hover = true;
            return;
        }
    }
    SoftwareCursor.SetAnimation(nullptr, false);
}

void QuestRoom::RearmTriggers()
{
    for (Trigger* t : triggers)
        t->Rearm();
}

void QuestRoom::OnLinkPassed(const WayLink* link)
{
    for (Trigger* t : triggers)
        t->OnLinkPassed(link);
}

void QuestRoom::OnObjectSolved(Door* door, const char* puzzleBackground)
{
    char sound[300];
    std::snprintf(sound, sizeof sound, "door_%s", puzzleBackground);
    // The middle value is used for panning when the door has no objectA to give a place.
    int x = 400;
    int y = 0;
    if (door->objectA)
        door->objectA->Position(&x, &y);
    PlayNamedSound(sound, PanFromX(x));
    for (Trigger* t : triggers)
        if (t->source == door)
            t->OnSourceSolved();
}

void QuestRoom::PauseSounds()
{
    for (QuestAnimation* a : animations)
        a->PauseSound();
}

void QuestRoom::ResumeSounds()
{
    for (QuestAnimation* a : animations)
        a->ResumeSound();
}

void QuestRoom::Finale()
{
    QuestHost* screen = CurrentQuestScreen;
    if (!success) {
        WayPoint* point = screen->QuestWolf()->currentWayPoint;
        WayPoint* reached = nullptr;
        const WayLink* used = nullptr;
        // Follows at most two links inside the room and never goes straight back over the one just
        // used. From A with links A-B and B-C the wolf is sent to C; if B leads nowhere else, it
        // is sent to B. Only the last point reached is ordered, in a single walk.
        for (int step = 0; step < 2 && point; ++step) {
            const WayLink* next = nullptr;
            for (const WayLink* link : point->links) {
                if (link->roomA == link->roomB && link != used) {
                    next = link;
                    break;
                }
            }
            if (!next)
                break;
            used = next;
            point = next->OtherEnd(point);
            reached = point;
        }
        if (reached)
            screen->QuestWolf()->WalkTo(reached);
    }
    // release gives up ownership to the screen's effect list, and a second call finds no fireworks
    // to add.
    if (fireworks)
        screen->AddEffect(fireworks.release());
}

Door* QuestRoom::FindDoorForLink(const WayLink* link) const
{
    // Without this test a null link would match a door that guards none.
    if (!link)
        return nullptr;
    for (Door* d : doors)
        if (d->guardedLink == link)
            return d;
    return nullptr;
}

Item* QuestRoom::FindItemAtWayPoint(const WayPoint* wayPoint) const
{
    // An item may have one or both way points missing, and a null argument would match such an
    // item.
    if (!wayPoint)
        return nullptr;
    for (Item* item : items)
        if (item->firstWayPoint == wayPoint || item->secondWayPoint == wayPoint)
            return item;
    return nullptr;
}

int QuestRoom::WayPointIndex(const WayPoint* wayPoint) const
{
    if (!wayPoint)
        return -1;
    for (int i = 0; i < wayPoints.count; ++i)
        if (wayPoints[i] == wayPoint)
            return i;
    return -1;
}

// The reverse of WayPointIndex: an index out of range, such as its -1, gives no point.
WayPoint* QuestRoom::WayPointAt(int32_t index) const
{
    if (index < 0 || index >= wayPoints.count)
        return nullptr;
    return wayPoints[index];
}

// Kind picks the list to search, and an object that is not in it changes nothing. Pointers to the
// object held by others stay until ForgetReferencesTo clears them.
void QuestRoom::RemoveObject(QuestObject* object)
{
    switch (object->Kind()) {
    case kHotSpotKind: RemoveFrom(&hotSpots, object); break;
    case kDoorKind: RemoveFrom(&doors, object); break;
    case kAnimationKind: RemoveFrom(&animations, object); break;
    case kItemKind: RemoveFrom(&items, object); break;
    case kTriggerKind: RemoveFrom(&triggers, object); break;
    case kDecorationKind: RemoveFrom(&decorations, object); break;
    }
}

// Has to reach rooms other than the object's own too, since an item's hot spot may lie in another
// room.
void QuestRoom::ForgetReferencesTo(const QuestObject* object)
{
    for (Item* item : items)
        if (item->hotSpot == object)
            item->hotSpot = nullptr;
    for (Door* door : doors) {
        if (door->objectA == object)
            door->objectA = nullptr;
        if (door->objectB == object)
            door->objectB = nullptr;
    }
    for (Trigger* trigger : triggers)
        trigger->ForgetReferencesTo(object);
}

// The kind has to match these words exactly, capitals included. Decorations have no word here and
// cannot be found by reference, so their kind gives null like an unknown one.
QuestObject* QuestRoom::FindObject(const std::string& kind, const std::string& objectName) const
{
    if (kind == "Hot spot")
        return FindNamed(hotSpots, objectName);
    if (kind == "Door")
        return FindNamed(doors, objectName);
    if (kind == "Animation")
        return FindNamed(animations, objectName);
    if (kind == "Item")
        return FindNamed(items, objectName);
    if (kind == "Trigger")
        return FindNamed(triggers, objectName);
    return nullptr;
}
