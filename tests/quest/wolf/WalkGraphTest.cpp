#include <gtest/gtest.h>

#include "WalkGraphFixture.h"

namespace {

using Ids = std::vector<int32_t>;

class WalkGraphTest : public testing::Test, public WalkGraphFixture {};

TEST_F(WalkGraphTest, AOneWayLinkIsWalkedOnlyFromEndAToEndB)
{
    QuestRoom* room = Room(1);
    WayPoint* a = Point(room, 0, 0);
    WayPoint* b = Point(room, 100, 0);
    WayPoint* c = Point(room, 50, 50);
    Link(a, b, 1, kWalkAToB);
    Link(b, c, 2);
    Link(c, a, 3);

    EXPECT_TRUE(graph.FindRoute(a, b, &route, false));
    EXPECT_EQ(IdsOf(route), Ids({1}));
    // Back from B the one-way link is closed: the way round through C is taken.
    EXPECT_TRUE(graph.FindRoute(b, a, &route, false));
    EXPECT_EQ(IdsOf(route), Ids({2, 3}));

    graph.FindLink(3)->flags = kWalkBToA;  // now only from A to C
    EXPECT_FALSE(graph.FindRoute(b, a, &route, false));
    EXPECT_EQ(route.count, 0);
}

TEST_F(WalkGraphTest, OnEqualLinkCountsTheEarlierLinkOfTheStartWins)
{
    QuestRoom* room = Room(1);
    WayPoint* start = Point(room, 0, 0);
    WayPoint* up = Point(room, 50, -50);
    WayPoint* down = Point(room, 50, 50);
    WayPoint* goal = Point(room, 100, 0);
    // The longer way on screen comes first in the start's list; lengths do not count.
    Link(start, down, 1);
    Link(start, up, 2);
    Link(up, goal, 3);
    Link(down, goal, 4);
    EXPECT_TRUE(graph.FindRoute(start, goal, &route, true));
    EXPECT_EQ(IdsOf(route), Ids({1, 4}));
    // Fewest links beat any tie: a direct link added later wins.
    Link(goal, start, 5);
    EXPECT_TRUE(graph.FindRoute(start, goal, &route, true));
    EXPECT_EQ(IdsOf(route), Ids({5}));
}

TEST_F(WalkGraphTest, TheSameRoomSearchNeverLeavesTheRoom)
{
    QuestRoom* hall = Room(1);
    QuestRoom* cellar = Room(2);
    WayPoint* a = Point(hall, 0, 0);
    WayPoint* b = Point(hall, 100, 0);
    WayPoint* c = Point(hall, 200, 0);
    WayPoint* d = Point(hall, 300, 0);
    WayPoint* stairs = Point(cellar, 0, 0);
    Link(a, b, 1);
    Link(b, c, 2);
    Link(c, d, 3);
    // A shortcut from a to d through the cellar.
    Link(a, stairs, 10);
    Link(stairs, d, 11);

    EXPECT_TRUE(graph.FindRoute(a, d, &route, false));
    EXPECT_EQ(IdsOf(route), Ids({10, 11}));
    EXPECT_TRUE(graph.FindRoute(a, d, &route, true));
    EXPECT_EQ(IdsOf(route), Ids({1, 2, 3}));
    // A way point of another room is out of reach of a same-room search.
    EXPECT_FALSE(graph.FindRoute(a, stairs, &route, true));
    EXPECT_TRUE(graph.FindRoute(c, stairs, &route, false));
    EXPECT_EQ(IdsOf(route), Ids({3, 11}));
}

TEST_F(WalkGraphTest, ARouteToItselfIsEmptyAndANullEndOrNoWayFails)
{
    QuestRoom* room = Room(1);
    WayPoint* a = Point(room, 0, 0);
    WayPoint* b = Point(room, 100, 0);
    WayPoint* island = Point(room, 500, 500);
    Link(a, b, 1);

    ASSERT_TRUE(graph.FindRoute(a, b, &route, false));
    EXPECT_TRUE(graph.FindRoute(a, a, &route, false));
    EXPECT_EQ(route.count, 0);
    ASSERT_TRUE(graph.FindRoute(a, b, &route, false));
    EXPECT_FALSE(graph.FindRoute(nullptr, b, &route, false));
    EXPECT_EQ(route.count, 0);
    EXPECT_FALSE(graph.FindRoute(a, nullptr, &route, false));
    EXPECT_FALSE(graph.FindRoute(a, island, &route, false));
    EXPECT_EQ(route.count, 0);
    EXPECT_FALSE(graph.FindRoute(island, a, &route, false));
}

TEST_F(WalkGraphTest, LabelsCountLinksFromTheTargetAndStayAfterTheSearch)
{
    QuestRoom* room = Room(1);
    WayPoint* a = Point(room, 0, 0);
    WayPoint* b = Point(room, 100, 0);
    WayPoint* c = Point(room, 200, 0);
    WayPoint* island = Point(room, 500, 500);
    WayLink* ab = Link(a, b, 1);
    WayLink* bc = Link(b, c, 2);
    WayLink* lone = Link(island, Point(room, 600, 600), 3);
    EXPECT_EQ(ab->label, 0);  // as loaded
    ASSERT_TRUE(graph.FindRoute(a, c, &route, false));
    EXPECT_EQ(bc->label, 0);
    EXPECT_EQ(ab->label, 1);
    EXPECT_EQ(lone->label, WayLink::kUnlabelled);
    EXPECT_EQ(graph.FindLink(4), nullptr);
    EXPECT_EQ(graph.FindLink(2), bc);
    // Each way point lists its links, end A's list first.
    EXPECT_EQ(b->links.count, 2);
    EXPECT_EQ(b->links[0], ab);
    EXPECT_EQ(b->links[1], bc);
}

}  // namespace
