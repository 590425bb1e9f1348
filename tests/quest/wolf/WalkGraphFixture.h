#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "quest/wolf/WalkGraph.h"

// Builds walk graphs by hand. The graph only compares rooms, so a room here is a distinct
// pointer that is never followed.
class WalkGraphFixture {
public:
    static QuestRoom* Room(int n) { return reinterpret_cast<QuestRoom*>(static_cast<uintptr_t>(0x1000 * n)); }

    WayPoint* Point(QuestRoom* room, int32_t x, int32_t y, uint8_t layer = 0)
    {
        auto& point = points_.emplace_back(std::make_unique<WayPoint>());
        point->room = room;
        point->x = x;
        point->y = y;
        point->layer = layer;
        return point.get();
    }

    WayLink* Link(WayPoint* a, WayPoint* b, int32_t id, uint32_t flags = kWalkAToB | kWalkBToA)
    {
        WayLink* link = graph.AddLink(a, b, id);
        link->flags = flags;
        return link;
    }

    // The ids of a route's links, in order.
    static std::vector<int32_t> IdsOf(const DynArray<WayLink>& route)
    {
        std::vector<int32_t> ids;
        for (WayLink* link : route)
            ids.push_back(link->id);
        return ids;
    }

    WalkGraph graph;
    DynArray<WayLink> route{50, false};

private:
    std::vector<std::unique_ptr<WayPoint>> points_;
};
