#include <gtest/gtest.h>

#include "quest/QuestFixture.h"
#include "quest/effects/EndingHare.h"
#include "quest/files/HighScore.h"
#include "quest/objects/Door.h"
#include "quest/objects/Trigger.h"
#include "quest/room/QuestRoom.h"
#include "quest/wolf/Wolf.h"

namespace {

class QuestEndingTest : public QuestTest {
protected:
    // The wolf comes into the end room over the tower's way out, as the walk does.
    QuestRoom* EnterTheEnd(QuestScreen* quest)
    {
        QuestRoom* end = nullptr;
        for (QuestRoom* room : quest->Rooms())
            if (room->endRoom)
                end = room;
        quest->QuestWolf()->PlaceAt(end->wayPoints[0]);
        quest->EnterRoom(end);
        return end;
    }

    // Frames until the quest asks to close (false when it does not within the time).
    bool RunUntilClosed(QuestScreen* quest, double seconds)
    {
        bool closed = false;
        clock.Run(seconds, [&] {
            if (!closed)
                quest->Frame();
            closed = closed || quest->CloseRequested();
        });
        return closed;
    }
};

TEST_F(QuestEndingTest, AScoreThatTiesTheBestGivesTheHappyEnding)
{
    HighScoreTable table;
    table.Add(300, "Hare", 1);
    ASSERT_TRUE(table.Save());
    QuestScreen* quest = NewQuest();
    SetScore(300);
    QuestRoom* end = EnterTheEnd(quest);
    EXPECT_TRUE(end->success);
    EXPECT_EQ(quest->QuestWolf()->mood, kMoodHappyEnding);
    EXPECT_EQ(end->items.count, 1);
    EXPECT_TRUE(end->itemsDisabled);
    // The hare brings the treat: the items become reachable, the fireworks start.
    ASSERT_EQ(quest->Effects().count, 1);
    clock.Run(6.0, [&] { quest->Frame(); });
    EXPECT_FALSE(end->itemsDisabled);
    EXPECT_TRUE(end->fireworksStarted);
    // The finished game is in the table.
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(table.records.count, 2);
}

TEST_F(QuestEndingTest, ALowerScoreTakesTheTreatAwayAndTheWolfWalksOutThroughTheDoor)
{
    HighScoreTable table;
    table.Add(1000, "Hare", 1);
    ASSERT_TRUE(table.Save());
    QuestScreen* quest = NewQuest();
    SetScore(100);
    QuestRoom* end = EnterTheEnd(quest);
    EXPECT_FALSE(end->success);
    EXPECT_EQ(quest->QuestWolf()->mood, kMoodSadEnding);
    EXPECT_EQ(end->items.count, 0);
    EXPECT_EQ(quest->Effects().count, 0);
    // The wolf walks off to the door at the left, and the door ends the quest.
    EXPECT_TRUE(RunUntilClosed(quest, 30.0));
    EXPECT_EQ(quest->QuestWolf()->currentWayPoint, end->doors[0]->guardedLink->endA);
}

TEST_F(QuestEndingTest, TheTreatTakenAwayLeavesNoTriggerPointingAtIt)
{
    HighScoreTable table;
    table.Add(1000, "Hare", 1);
    ASSERT_TRUE(table.Save());
    QuestScreen* quest = NewQuest();
    auto* trigger = new Trigger(TriggerRecord{"watch", -1, -1.0f, -1, 0, "", {"theend.Item.treat", "theend.Hot spot.treat_spot"}});
    trigger->room = quest->Rooms()[0];
    quest->Rooms()[0]->triggers.Add(trigger);
    trigger->Setup();
    ASSERT_NE(trigger->targets[0], nullptr);
    ASSERT_NE(trigger->targets[1], nullptr);
    SetScore(100);
    EnterTheEnd(quest);
    EXPECT_EQ(trigger->targets[0], nullptr);
    EXPECT_EQ(trigger->targets[1], nullptr);
    trigger->Fire();
}

TEST_F(QuestEndingTest, FireworksNotYetHandedOverGoWithTheQuest)
{
    HighScoreTable table;
    table.Add(300, "Hare", 1);
    ASSERT_TRUE(table.Save());
    QuestScreen* quest = NewQuest();
    SetScore(300);
    QuestRoom* end = EnterTheEnd(quest);
    // The player quits while the hare still walks: the room holds the fireworks (the leak check
    // of the sanitizer build sees whether they are freed).
    clock.Run(0.5, [&] { quest->Frame(); });
    ASSERT_TRUE(end->fireworksStarted);
    ASSERT_NE(end->fireworks, nullptr);
    screen.reset();
}

}  // namespace
