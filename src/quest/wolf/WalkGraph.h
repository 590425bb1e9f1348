#pragma once

#include <cstdint>

#include "base/DynArray.h"

class QuestRoom;
struct WayLink;

// A place in a room where the wolf can stand. The room owns its way points.
struct WayPoint {
    uint8_t layer = 0;  // the wolf's draw layer while it stands here
    int32_t x = 0;      // where the wolf's feet stand, screen pixels
    int32_t y = 0;
    QuestRoom* room = nullptr;
    // Every link with this way point as one of its ends, in the order of the map's link list.
    DynArray<WayLink> links{50, false};
};

enum WayLinkFlag : uint32_t {
    kWalkAToB = 1,
    kWalkBToA = 2,
};

// A link between two way points, in one room or between two rooms. A closed door clears one or
// both walking directions.
struct WayLink {
    // The route search's working value: links between this one and the search's target.
    static constexpr int32_t kUnlabelled = 0x7fffffff;

    int32_t label = 0;
    int32_t id = 0;  // doors and triggers name links by it
    WayPoint* endA = nullptr;
    WayPoint* endB = nullptr;
    QuestRoom* roomA = nullptr;
    QuestRoom* roomB = nullptr;
    uint32_t flags = kWalkAToB | kWalkBToA;

    // The end that is not `from` (end A when `from` is neither).
    WayPoint* OtherEnd(const WayPoint* from) const { return from == endA ? endB : endA; }
    bool JoinsRooms() const { return roomA != roomB; }
    bool InRoom(const QuestRoom* room) const { return roomA == room && roomB == room; }
};

// Every link of the quest map (owned, in file order) and the route search over them. A route is
// a list of links to walk, in order from the start (not owning, grow 50).
class WalkGraph {
public:
    WalkGraph() = default;
    WalkGraph(const WalkGraph&) = delete;
    WalkGraph& operator=(const WalkGraph&) = delete;

    // Takes the link, whose ends are set, and appends it to the links of end A, then end B.
    void Add(WayLink* link);
    // A new link from a to b, open both ways, with the rooms of its ends, added as above.
    WayLink* AddLink(WayPoint* a, WayPoint* b, int32_t id);
    // The first link with that id; null for none.
    WayLink* FindLink(int32_t id) const;

    // Empties the route, then fills it with the fewest links that lead from `from` to `to`,
    // walking only in the directions the links allow; on equal counts the earlier link of a
    // way point wins. With sameRoom only links inside `from`'s room count. True when a route was
    // found, also from a way point to itself (the route stays empty); false with a null end.
    bool FindRoute(WayPoint* from, WayPoint* to, DynArray<WayLink>* route, bool sameRoom);
    // Marks the links read with the room (those whose end A lies in it), or every link with no
    // room, as unlabelled.
    void ResetLinkLabels(const QuestRoom* room);
    // Breadth-first backwards from the target: each link that can be walked toward the target
    // gets its distance in links from it (inside the room when one is given).
    void LabelLinksToward(WayPoint* target, const QuestRoom* room);

    DynArray<WayLink> links{64, true};

private:
    DynArray<WayPoint> frontier_{128, false};
    DynArray<WayPoint> next_{128, false};
};
