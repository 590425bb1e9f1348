#include <gtest/gtest.h>

#include "base/Input.h"
#include "draw/MouseCursor.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "quest/QuestFixture.h"
#include "quest/effects/QuestEffect.h"
#include "quest/objects/Door.h"
#include "quest/objects/HotSpot.h"
#include "quest/objects/Item.h"
#include "quest/objects/Trigger.h"
#include "quest/room/QuestRoom.h"
#include "quest/wolf/Wolf.h"

namespace {

class QuestRoomTest : public QuestTest {
protected:
    void SetUp() override
    {
        QuestTest::SetUp();
        OnFocusLost();
        quest = NewQuest();
        hall = RoomNamed("hall");
    }
    void TearDown() override
    {
        OnFocusLost();
        QuestTest::TearDown();
    }

    QuestRoom* RoomNamed(const char* shortName) const
    {
        for (QuestRoom* room : quest->Rooms())
            if (room->shortName == shortName)
                return room;
        return nullptr;
    }
    // A second item like the hall's chest whose face is the hot spot of the reference.
    Item* AddItemFacing(QuestRoom* room, const std::string& hotSpotReference)
    {
        ItemRecord record = hall->items[0]->Record();
        record.outline.name = "twin";
        record.hotSpot = hotSpotReference;
        auto* item = new Item(record);
        item->room = room;
        room->items.Add(item);
        item->Setup();
        return item;
    }
    // A trigger in the hall whose targets are the objects of the references.
    Trigger* AddTrigger(const std::vector<std::string>& targets)
    {
        auto* trigger = new Trigger(TriggerRecord{"watch", -1, -1.0f, -1, 0, "", targets});
        trigger->room = hall;
        hall->triggers.Add(trigger);
        trigger->Setup();
        return trigger;
    }
    static void MoveMouse(int x, int y) { OnMouseMessage(platform::MsgMouseMove, 0, platform::PackPoint(x, y)); }

    QuestScreen* quest = nullptr;
    QuestRoom* hall = nullptr;
};

TEST_F(QuestRoomTest, APointerUpTo40PixelsBelowAWayPointIsOverIt)
{
    // The hall's second way point stands at (300, 520); the way-point cursor is 32 x 32.
    struct Case {
        int x, y;
        bool over;
    } cases[] = {{284, 544, true}, {284, 545, false}, {284, 464, true}, {284, 463, false}};
    for (const Case& c : cases) {
        MoveMouse(c.x, c.y);
        hall->HandleMouse();
        EXPECT_EQ(hall->hover, c.over) << c.x << "," << c.y;
        EXPECT_EQ(SoftwareCursor.overrideAnimation, c.over ? quest->WayPointCursor() : nullptr);
    }
}

TEST_F(QuestRoomTest, WayPointsAndObjectsAtTheEdgesOfIntAreNeitherOverNorDrawn)
{
    for (int edge : {INT32_MIN, INT32_MAX}) {
        for (WayPoint* point : hall->wayPoints) {
            point->x = edge;
            point->y = edge;
        }
        MoveMouse(10, 10);
        hall->HandleMouse();
        EXPECT_FALSE(hall->hover) << edge;
        // The wolf, the chest and a decoration out there: a frame draws nothing of them.
        quest->QuestWolf()->PlaceAt(hall->wayPoints[1]);
        hall->items[0]->positionX = edge;
        hall->items[0]->positionY = edge;
        ASSERT_GT(hall->decorations.count, 0);
        hall->decorations[0]->x = edge;
        hall->decorations[0]->y = edge;
        clock.Run(0.1, [&] { quest->Frame(); });
    }
}

TEST_F(QuestRoomTest, APlainHotSpotShowsItsCursorOnlyWhenItHasOneAndLetsTheWolfWalk)
{
    HotSpot* window = hall->hotSpots[2];
    ASSERT_EQ(window->name, "window");
    MoveMouse(400, 170);
    hall->HandleMouse();
    EXPECT_TRUE(hall->hover);
    EXPECT_EQ(SoftwareCursor.overrideAnimation, window->cursorAnimation);

    // A click there is no object's: the wolf walks toward the pointer.
    OnMouseMessage(platform::MsgLButtonDown, platform::kMessageLeftButton, 0);
    hall->HandleMouse();
    EXPECT_FALSE(quest->ClickHandled());
    quest->QuestWolf()->HandleClick();
    EXPECT_NE(quest->QuestWolf()->target, nullptr);
    OnMouseMessage(platform::MsgLButtonUp, 0, 0);

    // Without a cursor the hot spot never reacts.
    delete window->cursorAnimation;
    window->cursorAnimation = nullptr;
    hall->HandleMouse();
    EXPECT_FALSE(hall->hover);
    EXPECT_EQ(SoftwareCursor.overrideAnimation, nullptr);
}

TEST_F(QuestRoomTest, AnArrowTakesTheLinkItPointsAtMostClosely)
{
    // From (300, 520): the link up and to the left belongs to Left, the one to the right to Right;
    // Up and Down find only links that a closer arrow keeps.
    WayPoint* start = hall->wayPoints[1];
    struct Case {
        int key;
        WayPoint* target;
    } cases[] = {
        {platform::VkLeft, hall->wayPoints[0]},
        {platform::VkRight, hall->wayPoints[2]},
        {platform::VkUp, nullptr},
        {platform::VkDown, nullptr},
    };
    for (const Case& c : cases) {
        quest->QuestWolf()->route.Clear();  // the order before is forgotten
        quest->QuestWolf()->PlaceAt(start);
        quest->StepByArrow(c.key);
        EXPECT_EQ(quest->QuestWolf()->target, c.target) << c.key;
    }
}

TEST_F(QuestRoomTest, AnArrowLeadsIntoTheNextRoomOnlyThroughAnOpenDoor)
{
    Door* gate = hall->doors[0];
    WayPoint* atGate = hall->wayPoints[3];
    quest->QuestWolf()->PlaceAt(atGate);
    gate->Update();
    quest->StepByArrow(platform::VkRight);
    EXPECT_EQ(quest->QuestWolf()->target, nullptr);
    gate->MarkSolved(true);
    gate->Update();
    quest->QuestWolf()->PlaceAt(atGate);
    quest->StepByArrow(platform::VkRight);
    EXPECT_EQ(quest->QuestWolf()->target, gate->guardedLink->endB);
    EXPECT_EQ(quest->QuestWolf()->target->room, RoomNamed("garden"));
}

TEST_F(QuestRoomTest, ABonusLifeWithFullHeartsStaysOpenInItsBox)
{
    Item* chest = hall->items[0];
    chest->content = kContentBonusLife;
    SetLives(8);
    chest->Take();
    ASSERT_EQ(hall->items.count, 1);
    EXPECT_TRUE(chest->stateBits & Item::kOpened);
    EXPECT_EQ(quest->Effects().count, 0);

    // With a heart free the heart flies to the row, and the opened box stays as decorations.
    SetLives(7);
    const int decorations = hall->decorations.count;
    const int spots = hall->hotSpots.count;
    chest->Take();
    EXPECT_EQ(hall->items.count, 0);
    EXPECT_EQ(hall->hotSpots.count, spots - 1);
    EXPECT_EQ(hall->decorations.count, decorations + 2);  // the box and its front
    EXPECT_EQ(quest->Effects().count, 1);
    EXPECT_EQ(GetLives(), 7);  // the life comes when the heart lands
}

TEST_F(QuestRoomTest, AnExplosionTakesALifeAtOnceAndLeavesNoBox)
{
    Item* chest = hall->items[0];
    chest->content = kContentExplosion;
    const int decorations = hall->decorations.count;
    chest->Take();
    EXPECT_EQ(GetLives(), 2);
    EXPECT_EQ(hall->items.count, 0);
    EXPECT_EQ(hall->decorations.count, decorations);
    EXPECT_EQ(quest->Effects().count, 1);  // the blast
    EXPECT_EQ(quest->Bursts().Count(), 1);  // the last heart
}

TEST_F(QuestRoomTest, TheLastLifeLostEndsTheQuestOnlyOnceItsHeartHasBurst)
{
    Item* chest = hall->items[0];
    chest->content = kContentExplosion;
    SetLives(1);
    chest->Take();
    EXPECT_EQ(GetLives(), 0);
    clock.Run(1.0, [&] { quest->Frame(); });
    EXPECT_FALSE(quest->CloseRequested());
    EXPECT_FALSE(quest->Bursts().IsEmpty());
}

TEST_F(QuestRoomTest, TwoItemsSharingAHotSpotCanBothBeTaken)
{
    Item* chest = hall->items[0];
    HotSpot* face = chest->hotSpot;
    ASSERT_NE(face, nullptr);
    Item* twin = AddItemFacing(hall, "hall.Hot spot.chest_spot");
    ASSERT_EQ(twin->hotSpot, face);
    const int spots = hall->hotSpots.count;
    chest->content = kContentExplosion;
    chest->Take();
    // The shared face left with the first item; the second has none now and is taken without it.
    EXPECT_EQ(twin->hotSpot, nullptr);
    EXPECT_EQ(hall->hotSpots.count, spots - 1);
    twin->content = kContentExplosion;
    twin->Take();
    EXPECT_EQ(hall->items.count, 0);
    EXPECT_EQ(hall->hotSpots.count, spots - 1);
}

TEST_F(QuestRoomTest, AnItemWhoseHotSpotIsInAnotherRoomTakesItFromThatRoom)
{
    QuestRoom* garden = RoomNamed("garden");
    Item* visitor = AddItemFacing(hall, "garden.Hot spot.save_spot");
    ASSERT_NE(visitor->hotSpot, nullptr);
    ASSERT_EQ(visitor->hotSpot->room, garden);
    Item* box = garden->items[0];
    ASSERT_EQ(box->hotSpot, visitor->hotSpot);
    const int spots = garden->hotSpots.count;
    visitor->content = kContentExplosion;
    visitor->Take();
    EXPECT_EQ(garden->hotSpots.count, spots - 1);
    EXPECT_EQ(box->hotSpot, nullptr);
    // The save no longer holds the hot spot either; the quest ends with nothing freed twice.
    ClearScreen();
    ASSERT_TRUE(quest->Save(SavePathFor("visitor.sav").c_str()));
    quest = LoadSaved(SavePathFor("visitor.sav"));
    EXPECT_EQ(RoomNamed("garden")->hotSpots.count, spots - 1);
}

TEST_F(QuestRoomTest, ATriggerWhoseTargetsWereTakenFiresAtNothing)
{
    Item* chest = hall->items[0];
    Trigger* trigger = AddTrigger({"hall.Item.chest", "hall.Hot spot.chest_spot", "hall.Animation.sparks"});
    ASSERT_NE(trigger->targets[0], nullptr);
    ASSERT_NE(trigger->targets[1], nullptr);
    chest->content = kContentExplosion;
    chest->Take();
    EXPECT_EQ(trigger->targets[0], nullptr);
    EXPECT_EQ(trigger->targets[1], nullptr);
    EXPECT_NE(trigger->targets[2], nullptr);
    trigger->Fire();
    // The references stay the file's.
    EXPECT_EQ(trigger->Record().targets.size(), 3u);
}

TEST_F(QuestRoomTest, TakenItemsComeBackFromASaveAsTheirRemains)
{
    Item* chest = hall->items[0];
    chest->content = kContentBonusLife;
    chest->Take();
    ClearScreen();
    ASSERT_TRUE(quest->Save(SavePathFor("remains.sav").c_str()));
    quest = LoadSaved(SavePathFor("remains.sav"));
    hall = RoomNamed("hall");
    EXPECT_EQ(hall->items.count, 0);
    // The box with order 0 and its front with order 10 from the stored sprite paths.
    const Decoration* box = hall->decorations[hall->decorations.count - 2];
    const Decoration* front = hall->decorations[hall->decorations.count - 1];
    EXPECT_EQ(box->spritePath, "box");
    EXPECT_EQ(box->order, 0);
    EXPECT_EQ(front->spritePath, "box.front");
    EXPECT_EQ(front->order, 10);
    EXPECT_NE(box->animation, nullptr);
    EXPECT_NE(front->animation, nullptr);
}

}  // namespace
