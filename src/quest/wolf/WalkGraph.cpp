#include "quest/wolf/WalkGraph.h"

#include <utility>

namespace {

// A link the search may use: any link without a room, else one inside the room.
bool InSearch(const WayLink* link, const QuestRoom* room)
{
    return !room || link->InRoom(room);
}

// The link leads toward `to` when it may be walked from its other end into `to`.
bool WalkableInto(const WayLink* link, const WayPoint* to)
{
    if (link->endA == to)
        return (link->flags & kWalkBToA) != 0;
    return (link->flags & kWalkAToB) != 0;
}

}  // namespace

void WalkGraph::Add(WayLink* link)
{
    links.Add(link);
    link->endA->links.Add(link);
    link->endB->links.Add(link);
}

WayLink* WalkGraph::AddLink(WayPoint* a, WayPoint* b, int32_t id)
{
    auto* link = new WayLink;
    link->id = id;
    link->endA = a;
    link->endB = b;
    link->roomA = a->room;
    link->roomB = b->room;
    Add(link);
    return link;
}

WayLink* WalkGraph::FindLink(int32_t id) const
{
    for (WayLink* link : links) {
        if (link->id == id)
            return link;
    }
    return nullptr;
}

void WalkGraph::ResetLinkLabels(const QuestRoom* room)
{
    for (WayLink* link : links) {
        if (!room || link->roomA == room)
            link->label = WayLink::kUnlabelled;
    }
}

void WalkGraph::LabelLinksToward(WayPoint* target, const QuestRoom* room)
{
    if (!target)
        return;
    frontier_.count = 0;
    frontier_.Add(target);
    for (int32_t level = 0; frontier_.count > 0; ++level) {
        next_.count = 0;
        for (WayPoint* n : frontier_) {
            for (WayLink* link : n->links) {
                if (!InSearch(link, room) || link->label != WayLink::kUnlabelled || !WalkableInto(link, n))
                    continue;
                link->label = level;
                next_.Add(link->OtherEnd(n));
            }
        }
        // The arrays swap their storage, so neither reallocates once it has grown.
        std::swap(frontier_.data, next_.data);
        std::swap(frontier_.capacity, next_.capacity);
        frontier_.count = next_.count;
    }
}

bool WalkGraph::FindRoute(WayPoint* from, WayPoint* to, DynArray<WayLink>* route, bool sameRoom)
{
    route->count = 0;
    if (!from || !to)
        return false;
    const QuestRoom* room = sameRoom ? from->room : nullptr;
    ResetLinkLabels(room);
    if (from == to)
        return true;
    LabelLinksToward(to, room);

    // Each step takes the link with the smallest label below the one before, so the route
    // descends to the target; unlabelled links never qualify.
    WayPoint* current = from;
    int32_t best = WayLink::kUnlabelled;
    for (;;) {
        WayLink* chosen = nullptr;
        for (WayLink* link : current->links) {
            if (InSearch(link, room) && link->label < best) {
                chosen = link;
                best = link->label;
            }
        }
        if (!chosen)
            return false;
        route->Add(chosen);
        current = chosen->OtherEnd(current);
        if (best == 0)
            return true;
    }
}
