/*
 * Runs the quest screen on the demo map and checks its start, doors, references, items and saves.
 * The tests load a quest, act directly on its rooms, doors and items instead of through the mouse,
 * and read the outcome from those objects, from the global score and lives, or from the files in
 * the save folder. Loading a save deletes the screen before it, so pointers into the old quest
 * must be fetched again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "quest/QuestFixture.h"
#include "draw/MouseCursor.h"
#include "image/ImageFolders.h"
#include "quest/QuestRunner.h"
#include "quest/files/QuestFile.h"
#include "quest/objects/Door.h"
#include "quest/objects/HotSpot.h"
#include "quest/objects/Item.h"
#include "quest/room/QuestRoom.h"
#include "quest/wolf/Wolf.h"
#include "ui/DigitCounter.h"
#include "ui/InputReceiver.h"

namespace {

// Gives null for an unknown name, which most callers dereference unchecked, so the names used here
// have to exist in the demo map.
QuestRoom* RoomNamed(QuestScreen* screen, const char* shortName)
{
    for (QuestRoom* room : screen->Rooms())
        if (room->shortName == shortName)
            return room;
    return nullptr;
}

using QuestScreenTest = QuestTest;

TEST_F(QuestScreenTest, ANewQuestStartsInItsFirstRoomWithTheNewGameValues)
{
    // Score 55 and one life differ from a new game's 0 and 3, so the checks below can pass only if
    // loading resets them.
    SetScore(55);
    SetLives(1);
    QuestScreen* quest = NewQuest();
    EXPECT_EQ(GetScore(), 0);
    EXPECT_EQ(GetLives(), 3);
    EXPECT_EQ(GetBallReserve(), 4);
    EXPECT_EQ(quest->ScoreCounter()->value, 0);
    EXPECT_EQ(quest->Rooms().count, 6);
    ASSERT_TRUE(quest->CurrentRoom());
    EXPECT_EQ(quest->CurrentRoom()->shortName, "hall");
    EXPECT_EQ(quest->QuestWolf()->currentWayPoint, quest->CurrentRoom()->wayPoints[1]);
    EXPECT_EQ(quest->PlayerName(), "Tester");  // a quest file holds no name
    EXPECT_TRUE(RoomNamed(quest, "theend")->endRoom);
    EXPECT_TRUE(RoomNamed(quest, "theend")->itemsDisabled);
}

TEST_F(QuestScreenTest, AClosedDoorBlocksItsLinkAndAnOpenOneLetsThrough)
{
    QuestScreen* quest = NewQuest();
    quest->Frame();
    Door* gate = RoomNamed(quest, "hall")->doors[0];
    ASSERT_TRUE(gate->guardedLink);
    EXPECT_FALSE(gate->open);
    // Masking both direction bits shows that a closed door stops the way back as well as the way
    // through.
    EXPECT_EQ(gate->guardedLink->flags & (kWalkAToB | kWalkBToA), 0u);
    ASSERT_TRUE(gate->objectA);
    ASSERT_TRUE(gate->objectB);
    // A won puzzle opens the door for good, in the same frame.
    gate->MarkSolved(true);
    // Only the door's own Update runs here, not a whole quest frame, so the opening can't depend
    // on a later frame.
    gate->Update();
    EXPECT_TRUE(gate->open);
    EXPECT_EQ(gate->guardedLink->flags & (kWalkAToB | kWalkBToA), kWalkAToB | kWalkBToA);
    EXPECT_TRUE(gate->Record().open);
}

TEST_F(QuestScreenTest, AClickOnAClosedDoorWithNoLivesLeftDoesNothing)
{
    QuestScreen* quest = NewQuest();
    Door* gate = RoomNamed(quest, "hall")->doors[0];
    SetLives(0);
    gate->OnClick();
    EXPECT_FALSE(quest->PendingDoor());
    EXPECT_FALSE(quest->QuestWolf()->target);
    // The same click with lives restored shows that it was the lives, not the door or the wolf,
    // that held the first one back.
    SetLives(3);
    gate->OnClick();
    // The wolf goes to the door's own side of the link and waits there for the puzzle.
    EXPECT_EQ(quest->PendingDoor(), gate);
    EXPECT_EQ(quest->QuestWolf()->target, gate->guardedLink->endA);
}

TEST_F(QuestScreenTest, ReferencesResolveOnlyToObjectsOfTheirKind)
{
    QuestScreen* quest = NewQuest();
    QuestRoom* hall = RoomNamed(quest, "hall");
    // A reference reads room, kind, name. Parts after the third are ignored, while fewer than
    // three, or a room or name that is not there, find nothing.
    struct Case {
        const char* reference;
        QuestObject* expected;
    } cases[] = {
        {"hall.Door.gate", hall->doors[0]},
        {"hall.Door.gate.more.parts", hall->doors[0]},
        {"hall.Hot spot.window", hall->hotSpots[2]},
        {"hall.Item.chest", hall->items[0]},
        {"hall.Trigger.gate_won", hall->triggers[0]},
        {"nowhere.Door.gate", nullptr},
        {"hall.Door", nullptr},
        {"hall.Door.nothing", nullptr},
        {"hall.Decoration.lamp_left", nullptr},  // decorations cannot be named
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quest->FindQuestObject(c.reference), c.expected) << (c.reference ? c.reference : "null");
    // The table compares pointers only; this ties index 2 to the name it was looked up by.
    ASSERT_EQ(hall->hotSpots[2]->name, "window");

    // A door whose picture or hot spot names an object of another kind ignores it.
    Door* gate = hall->doors[0];
    gate->referenceA = "hall.Hot spot.window";
    gate->referenceB = "hall.Door.gate";
    // Both names do find objects, as the table above shows, so it is their kind alone that makes
    // Resolve leave the pointers null.
    gate->Resolve();
    EXPECT_FALSE(gate->objectA);
    EXPECT_FALSE(gate->objectB);
    gate->UpdateAnimation();  // draws nothing, and does not fail
}

TEST_F(QuestScreenTest, ItemContentsComeFromTheirNamesTheirRoomAndTheWeights)
{
    QuestScreen* quest = NewQuest();
    const uint32_t chest = RoomNamed(quest, "hall")->items[0]->content;
    // The chest's content is drawn by weight, so either outcome is accepted.
    EXPECT_TRUE(chest == kContentBonusLife || chest == kContentExplosion);
    EXPECT_EQ(RoomNamed(quest, "garden")->items[0]->content, kContentSaveBox);
    EXPECT_EQ(RoomNamed(quest, "theend")->items[0]->content, kContentTreat);
    // A way-point index the room does not hold is no way point.
    Item* crate = RoomNamed(quest, "cellar")->items[0];
    // 99 lies past the end and -7 below zero, so both bounds of the index check are tried.
    crate->secondWayPointIndex = 99;
    crate->firstWayPointIndex = -7;
    crate->Setup();
    EXPECT_FALSE(crate->firstWayPoint);
    EXPECT_FALSE(crate->secondWayPoint);
}

TEST_F(QuestScreenTest, ASaveLoadedAndSavedAgainIsTheSameFile)
{
    // Three saves in a chain: a from the played quest, b from a loaded, c from b loaded. A value
    // lost or changed in loading would make the bytes differ.
    QuestScreen* quest = NewQuest();
    // Some progress first: a door opened, a score.
    RoomNamed(quest, "hall")->doors[0]->MarkSolved(true);
    SetScore(120);
    SetLives(2);
    // A save holds a thumbnail of the back image, so the screen is blacked before each save to
    // keep the picture out of the comparison.
    ClearScreen();
    ASSERT_TRUE(quest->Save(SavePathFor("a.sav").c_str()));
    EXPECT_EQ(quest->FilePath(), SavePathFor("a.sav"));

    quest = LoadSaved(SavePathFor("a.sav"));
    // 120 and 2 are not the new-game values, so they must have come from the file.
    EXPECT_EQ(GetScore(), 120);
    EXPECT_EQ(GetLives(), 2);
    EXPECT_EQ(quest->PlayerName(), "Tester");
    EXPECT_TRUE(RoomNamed(quest, "hall")->doors[0]->open);
    ClearScreen();
    ASSERT_TRUE(quest->Save(SavePathFor("b.sav").c_str()));

    quest = LoadSaved(SavePathFor("b.sav"));
    ClearScreen();
    ASSERT_TRUE(quest->Save(SavePathFor("c.sav").c_str()));
    const std::vector<uint8_t> a = Bytes(SavePathFor("a.sav"));
    // Bytes gives an empty vector for a file it cannot open, and three of those would compare
    // equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, Bytes(SavePathFor("b.sav")));
    EXPECT_EQ(a, Bytes(SavePathFor("c.sav")));
}

TEST_F(QuestScreenTest, ASaveThatCannotBeWrittenLeavesTheQuestRunning)
{
    QuestScreen* quest = NewQuest();
    const std::string path = SavePathFor("no/such/folder/00.sav");
    EXPECT_FALSE(quest->Save(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(quest->FilePath(), "ted\\quest.ted");  // the rotation goes on from the last good file
    EXPECT_EQ(CurrentQuestScreen, quest);
}

TEST_F(QuestScreenTest, ASaveToASlotMakesThePlayersFolderOnDemand)
{
    QuestScreen* quest = NewQuest();
    ClearScreen();
    // Slots count from 1 and files from 0, so slot 3 is written as 02.
    ASSERT_TRUE(quest->SaveToSlot(3));
    EXPECT_TRUE(std::filesystem::exists(folder + "/save/T!e!s!t!e!r/02.sav"));
    ASSERT_TRUE(quest->AutoSave());
    // After the slot file 02 the rotation goes on with 03.
    EXPECT_TRUE(std::filesystem::exists(folder + "/save/T!e!s!t!e!r/03.sav"));
}

TEST_F(QuestScreenTest, ASlotBeyondTwoToThe31IsAFileOfItsOwnNumber)
{
    QuestScreen* quest = NewQuest();
    ClearScreen();
    // 0x80000001 is 2147483649, and one less is 2147483648, just past the largest signed 32-bit
    // value. A signed slot number would come out negative in the file name.
    ASSERT_TRUE(quest->SaveToSlot(0x80000001u));
    EXPECT_TRUE(std::filesystem::exists(folder + "/save/T!e!s!t!e!r/2147483648.sav"));
    ASSERT_TRUE(quest->SaveToSlot(0xFFFFFFFFu));
    EXPECT_TRUE(std::filesystem::exists(folder + "/save/T!e!s!t!e!r/4294967294.sav"));
}

TEST_F(QuestScreenTest, ASaveBoxIsUsedUpInTheSaveItWrites)
{
    QuestScreen* quest = NewQuest();
    QuestRoom* garden = RoomNamed(quest, "garden");
    const int decorations = garden->decorations.count;
    const int spots = garden->hotSpots.count;
    ClearScreen();
    // The box has to be gone before the file is written; otherwise loading the save would bring it
    // back for a second use. One hot spot goes with it and two decorations appear, in the running
    // quest and in the saved one alike.
    ASSERT_TRUE(quest->UseSaveBox(garden->items[0]));
    EXPECT_EQ(garden->items.count, 0);
    EXPECT_EQ(garden->hotSpots.count, spots - 1);
    EXPECT_EQ(garden->decorations.count, decorations + 2);
    // The save box's slot 0 is the rotation: the first save is 00.
    quest = LoadSaved(folder + "/save/T!e!s!t!e!r/00.sav");
    // The old garden pointer belonged to the quest that LoadSaved deleted.
    garden = RoomNamed(quest, "garden");
    EXPECT_EQ(garden->items.count, 0);
    EXPECT_EQ(garden->hotSpots.count, spots - 1);
    EXPECT_EQ(garden->decorations.count, decorations + 2);
}

TEST_F(QuestScreenTest, ASaveBoxWhoseSaveFailsStaysForAnotherTry)
{
    QuestScreen* quest = NewQuest();
    QuestRoom* garden = RoomNamed(quest, "garden");
    // The player's folder cannot be made: a file stands where the "save" folder should be.
    std::ofstream(folder + "/save") << "not a folder";
    EXPECT_FALSE(quest->UseSaveBox(garden->items[0]));
    // A failed save must not cost the player the box, so it has to be in the room again, or still,
    // when UseSaveBox returns false.
    EXPECT_EQ(garden->items.count, 1);
    EXPECT_EQ(CurrentQuestScreen, quest);
}

TEST_F(QuestScreenTest, AQuestThatCannotBeReadGivesTheKeysBack)
{
    // Stands for whatever took the keys before the quest; they must go back to this very object.
    InputReceiver below;
    // Hidden beforehand, so a visible cursor at the end proves that leaving the quest showed it.
    SoftwareCursor.Hide();
    RunQuestScreen("ted\\no_such_quest.ted", "Tester");
    EXPECT_EQ(CurrentQuestScreen, nullptr);
    EXPECT_EQ(CurrentReceiver, &below);
    // Leaving the quest gave the menus back their pictures and the cursor.
    EXPECT_STREQ(GetImageFolder(), "bmp\\");
    EXPECT_TRUE(SoftwareCursor.IsVisible());
}

}  // namespace
