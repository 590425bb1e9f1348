#pragma once

#include "base/DynArray.h"

class QuestRoom;
class WalkGraph;
struct DrawEntry;
struct WayLink;
struct WayPoint;

// What the wolf asks of the quest screen it walks on; the quest screen implements it and hands
// itself to the wolf it creates. Rooms stay opaque to the wolf: it only passes them back.
class WolfHost {
public:
    virtual ~WolfHost() = default;

    // The map's links and the route search.
    virtual WalkGraph& Graph() = 0;
    // The room shown, or null.
    virtual QuestRoom* CurrentRoom() = 0;
    // Makes current, without entering it, the first room whose short name equals shortName
    // exactly, else the first room; returns it (null when the map has no rooms).
    virtual QuestRoom* MakeSavedRoomCurrent(const char* shortName) = 0;
    // The room's way points in file order, its short name, whether it is the end room.
    virtual const DynArray<WayPoint>& WayPointsOf(QuestRoom* room) = 0;
    virtual const char* ShortNameOf(QuestRoom* room) = 0;
    virtual bool IsEndRoom(QuestRoom* room) = 0;
    // The current room's hover flag: the pointer was over a way point or an actionable hot spot
    // in this frame's mouse handling.
    virtual bool PointerOverTarget() = 0;

    // The pending-door and pending-item operations.
    virtual void ClearPending() = 0;
    virtual void TakePendingItem() = 0;
    virtual void OpenPendingItem() = 0;
    // The wolf starts walking a link: the current room's triggers bound to it fire.
    virtual void OnLinkPassed(WayLink* link) = 0;
    // The wolf has come into another room over a link between rooms.
    virtual void EnterRoom(QuestRoom* room) = 0;

    // Appends a picture to this frame's draw list.
    virtual void AddDrawEntry(const DrawEntry& entry) = 0;
};
