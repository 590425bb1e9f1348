#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "WolfFixture.h"
#include "base/Input.h"
#include "platform/FloatingPoint.h"
#include "platform/Message.h"
#include "image/ImageFolders.h"
#include "quest/files/QuestFile.h"
#include "quest/objects/AnimationCatalogue.h"
#include "support/DataFolder.h"
#include "base/FatalCheck.h"

namespace {

using WolfWalk = WolfFixture;

TEST_F(WolfWalk, AWalkOrderGivenMidLinkFinishesThatLinkFirst)
{
    wolf->PlaceAt(h0);
    wolf->WalkTo(h1);
    EXPECT_EQ(wolf->route.count, 1);
    // The wait ends first, then the link is walked.
    StepUntil([this] { return wolf->state == kWolfWalking; });
    EXPECT_EQ(passed, std::vector<int32_t>({1}));
    EXPECT_EQ(wolf->facing, kFacingRight);
    Step();
    Step();
    ASSERT_EQ(wolf->currentLink, graph.FindLink(1));
    ASSERT_EQ(drawn.size(), 1u);
    // On the way: between the two ends, feet at the bottom centre of the frame.
    EXPECT_GT(drawn[0].x + 20, 100);
    EXPECT_LT(drawn[0].x + 20, 300);
    EXPECT_EQ(drawn[0].y + 60, 400);
    EXPECT_GT(drawn[0].layer, 10);
    EXPECT_LT(drawn[0].layer, 30);
    EXPECT_EQ(drawn[0].order, Wolf::kDrawOrder);

    wolf->WalkTo(h2);
    EXPECT_EQ(wolf->target, h2);
    EXPECT_EQ(wolf->currentLink, graph.FindLink(1));
    EXPECT_EQ(wolf->route.count, 1);  // from h1, the far end of the link walked
    EXPECT_TRUE(wolf->IsBusy());
    StepsUntilWaiting();
    EXPECT_EQ(passed, std::vector<int32_t>({1, 2}));
    EXPECT_EQ(wolf->currentWayPoint, h2);
    EXPECT_EQ(wolf->facing, kFacingUp);
    EXPECT_FALSE(wolf->IsBusy());
}

TEST_F(WolfWalk, AWayPointAtTheEdgeOfIntIsFacedWhereItLies)
{
    // h2 is linked to h1 (300, 400) only; moved straight out from it to the edges of int.
    struct Case {
        int32_t x, y;
        int facing;
    } cases[] = {{INT32_MIN, 400, kFacingLeft},
                 {INT32_MAX, 400, kFacingRight},
                 {300, INT32_MIN, kFacingUp},
                 {300, INT32_MAX, kFacingDown}};
    for (const Case& c : cases) {
        h2->x = c.x;
        h2->y = c.y;
        // Each walk from a standing start at h1.
        wolf->route.Clear();
        wolf->currentLink = nullptr;
        wolf->state = kWolfWaiting;
        wolf->PlaceAt(h1);
        wolf->WalkTo(h2);
        StepUntil([this] { return wolf->state == kWolfWalking; });
        EXPECT_EQ(wolf->facing, c.facing) << c.x << "," << c.y;
    }
}

TEST_F(WolfWalk, AnUnreachableTargetIsDroppedAndTheWolfStays)
{
    wolf->PlaceAt(h1);
    wolf->WalkTo(h4);
    EXPECT_EQ(wolf->target, nullptr);
    EXPECT_EQ(wolf->route.count, 0);
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(wolf->currentWayPoint, h1);
    EXPECT_TRUE(passed.empty());
    EXPECT_FALSE(wolf->IsBusy());
}

TEST_F(WolfWalk, ALinkBetweenRoomsPutsTheWolfInTheNextRoomAtOnce)
{
    wolf->PlaceAt(h1);
    wolf->WalkTo(t0);
    EXPECT_EQ(wolf->route.count, 4);
    std::vector<int> framesOnLink(7, 0);
    StepUntil([&] {
        if (wolf->currentLink)
            ++framesOnLink[wolf->currentLink->id];
        return std::find(passed.begin(), passed.end(), 4) != passed.end();
    });
    // The link into the cellar is never walked: the wolf stands at its far end and walks on.
    EXPECT_EQ(passed, std::vector<int32_t>({3, 4, 5}));
    EXPECT_EQ(entered, std::vector<std::string>({"cellar"}));
    EXPECT_EQ(wolf->currentWayPoint, c0);
    EXPECT_EQ(wolf->currentLink, graph.FindLink(5));
    EXPECT_EQ(wolf->state, kWolfWalking);

    StepUntil([&] {
        if (wolf->currentLink)
            ++framesOnLink[wolf->currentLink->id];
        return wolf->state == kWolfWaiting;
    });
    EXPECT_EQ(passed, std::vector<int32_t>({3, 4, 5, 6}));
    EXPECT_EQ(entered, std::vector<std::string>({"cellar", "tower"}));
    EXPECT_EQ(wolf->currentWayPoint, t0);
    EXPECT_EQ(CurrentRoom(), t0->room);
    // A link of 200 pixels and one of 300 take one step of the walk each.
    EXPECT_NEAR(framesOnLink[3], framesOnLink[5], 1);
    EXPECT_NEAR(framesOnLink[3], 9, 1);
}

TEST_F(WolfWalk, FootstepsSoundOnTheirFramesOfEachStep)
{
    wolf->PlaceAt(h0);
    wolf->WalkTo(h3);  // two links to the right: both halves of the sideways walk
    std::vector<int> footstepFrames;
    size_t heard = 0;
    StepUntil([&] {
        if (sounds().size() > heard) {
            heard = sounds().size();
            if (sounds().back() == "footstep")
                footstepFrames.push_back(wolf->lastFootstepFrame);
        }
        return wolf->state == kWolfWaiting && wolf->route.count == 0;
    });
    EXPECT_EQ(footstepFrames, std::vector<int>({1, 6}));

    // Walking up is the whole walk per link: frames 1 and 4.
    footstepFrames.clear();
    wolf->WalkTo(h1);
    StepUntil([this] { return wolf->currentWayPoint == h1 && wolf->state == kWolfWaiting; });
    wolf->WalkTo(h2);
    heard = sounds().size();
    StepUntil([&] {
        if (sounds().size() > heard) {
            heard = sounds().size();
            footstepFrames.push_back(wolf->lastFootstepFrame);
        }
        return wolf->currentWayPoint == h2 && wolf->state == kWolfWaiting;
    });
    EXPECT_EQ(footstepFrames, std::vector<int>({1, 4}));
}

TEST_F(WolfWalk, ClicksOnTheMapWalkOnlyWhileTheWolfWalksOrWaits)
{
    wolf->PlaceAt(h1);
    pointerOverTarget = true;
    OnMouseMessage(platform::MsgMouseMove, 0, 310 | 230 << 16);
    OnMouseMessage(platform::MsgLButtonDown, 1, 310 | 230 << 16);
    for (int32_t state : {kWolfHandUp, kWolfAction, kWolfJoy, kWolfBlownBack, kWolfStandingUp}) {
        wolf->SetState(state);
        wolf->HandleClick();
        EXPECT_TRUE(sounds().empty()) << state;
        EXPECT_EQ(pendingCleared, 0) << state;
        EXPECT_EQ(wolf->target, nullptr) << state;
    }
    wolf->SetState(kWolfWaiting);
    pointerOverTarget = false;
    wolf->HandleClick();
    EXPECT_EQ(wolf->target, nullptr);

    pointerOverTarget = true;
    wolf->HandleClick();
    EXPECT_EQ(sounds(), std::vector<std::string>({"step_select"}));
    EXPECT_EQ(pendingCleared, 1);
    // The nearest way point to the pointer, aimed half the wolf's height below it.
    EXPECT_EQ(wolf->target, h2);
    EXPECT_EQ(wolf->route.count, 1);

    // A held button is no press.
    ClearMouseEdges();
    wolf->WalkTo(h0);
    wolf->HandleClick();
    EXPECT_EQ(wolf->target, h0);
    OnMouseMessage(platform::MsgLButtonUp, 0, 310 | 230 << 16);
    ClearMouseEdges();
}

using WolfActions = WolfFixture;

TEST_F(WolfActions, AnActionSoundsAtItsStartAndAfterFrameEightThenTakesTheItem)
{
    wolf->PlaceAt(h1);
    char name[] = "take_left";
    wolf->StartAction(name);
    EXPECT_STREQ(name, "take_left");  // the caller's text stays as it was
    EXPECT_EQ(wolf->actionName, "take");
    EXPECT_EQ(sounds(), std::vector<std::string>({"wolf_bonus_expectance"}));
    EXPECT_TRUE(wolf->IsBusy());

    int frameAtSound = -1;
    StepUntil([&] {
        if (frameAtSound < 0 && sounds().size() == 2)
            frameAtSound = FrameIndex(drawn.at(0).frame);
        return wolf->state != kWolfAction;
    });
    EXPECT_EQ(sounds(), std::vector<std::string>({"wolf_bonus_expectance", "wolf_bonus_rotation"}));
    EXPECT_EQ(frameAtSound, 9);
    EXPECT_EQ(itemsTaken, 1);
    EXPECT_EQ(itemsOpened, 0);
    EXPECT_EQ(wolf->state, kWolfBeginWait);
    EXPECT_FALSE(wolf->IsBusy());

    // In the end room the eating sound comes after frame 4.
    sounds().clear();
    RoomData(h1->room)->endRoom = true;
    wolf->StartAction("eat");
    frameAtSound = -1;
    StepUntil([&] {
        if (frameAtSound < 0 && sounds().size() == 2)
            frameAtSound = FrameIndex(drawn.at(0).frame);
        return wolf->state != kWolfAction;
    });
    EXPECT_EQ(sounds(), std::vector<std::string>({"wolf_bonus_expectance", "wolf_eat"}));
    EXPECT_EQ(frameAtSound, 5);
    EXPECT_EQ(itemsTaken, 2);
}

TEST_F(WolfActions, AnExplodingBoxBlowsTheWolfBackAfterAPause)
{
    wolf->PlaceAt(h1);
    wolf->facing = kFacingRight;
    wolf->StartAction("take");
    wolf->SetNextState(kWolfBlownBack);
    StepUntil([this] { return itemsOpened == 1; });
    const double opened = GameTime();
    EXPECT_EQ(itemsTaken, 0);
    StepUntil([this] { return itemsTaken == 1; });
    EXPECT_GE(GameTime() - opened, 0.3);
    EXPECT_LT(GameTime() - opened, 0.35);
    // Blown away from the side it faces: along the link whose far end lies farthest left.
    EXPECT_EQ(wolf->state, kWolfBlownBack);
    EXPECT_EQ(wolf->currentLink, graph.FindLink(1));
    EXPECT_TRUE(wolf->IsBusy());
    StepUntil([this] { return wolf->state != kWolfBlownBack; });
    EXPECT_EQ(wolf->state, kWolfStandingUp);
    EXPECT_EQ(wolf->currentWayPoint, h0);
    EXPECT_EQ(Count("wolf_bonus_standup"), 1);
    StepsUntilWaiting();
    EXPECT_EQ(itemsOpened, 1);
    EXPECT_EQ(itemsTaken, 1);
    EXPECT_TRUE(passed.empty());  // sliding back is no walk
}

TEST_F(WolfActions, WithoutALinkBehindItTheWolfFallsWhereItStands)
{
    wolf->PlaceAt(h4);
    wolf->facing = kFacingLeft;
    wolf->StartAction("take_right");
    wolf->SetNextState(kWolfBlownBack);
    StepUntil([this] { return wolf->state == kWolfBlownBack; });
    EXPECT_EQ(wolf->currentLink, nullptr);
    StepUntil([this] { return wolf->state == kWolfStandingUp; });
    EXPECT_EQ(wolf->currentWayPoint, h4);
    EXPECT_EQ(Count("wolf_bonus_standup"), 1);
}

TEST_F(WolfActions, JoyAndTheRaisedHand)
{
    wolf->PlaceAt(h1);
    wolf->StartAction("take");
    wolf->SetNextState(kWolfJoy);
    StepUntil([this] { return wolf->state == kWolfJoy; });
    EXPECT_EQ(Count("wolf_bonus_joy"), 1);
    StepUntil([this] { return wolf->state != kWolfJoy; });
    EXPECT_EQ(wolf->state, kWolfBeginWait);

    // The hand stays up until the quest screen takes it down; busy while it rises.
    wolf->RaiseHand();
    EXPECT_TRUE(wolf->IsBusy());
    const int frames = StepUntil([this] { return !wolf->IsBusy(); });
    EXPECT_EQ(frames, 7);  // 3 frames of 0.11 s
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(wolf->state, kWolfHandUp);
    wolf->SetState(kWolfBeginWait);
    StepsUntilWaiting();
}

TEST_F(WolfActions, APendingFacingIsTakenWhenTheWalkEnds)
{
    wolf->PlaceAt(h0);
    wolf->WalkTo(h1);
    wolf->SetPendingFacing(kFacingLeft);
    StepUntil([this] { return wolf->state == kWolfWalking; });
    EXPECT_EQ(wolf->facing, kFacingRight);
    StepsUntilWaiting();
    EXPECT_EQ(wolf->facing, kFacingLeft);
    EXPECT_EQ(wolf->pendingFacing, kFacingNone);
    // Standing at the target already, the facing changes at once.
    wolf->SetPendingFacing(kFacingRight);
    EXPECT_EQ(wolf->facing, kFacingRight);
}

TEST_F(WolfActions, AnimationsWithoutFramesEndAtOnceWithoutDividingByZero)
{
    for (SpriteAnimation*& animation : wolf->animations) {
        delete animation;
        animation = MakeAnimation(0);
    }
    platform::UnmaskFloatingPointExceptions();
    wolf->PlaceAt(h0);
    wolf->WalkTo(h3);
    const int frames = StepUntil([this] { return wolf->currentWayPoint == h3 && wolf->state == kWolfWaiting; });
    EXPECT_LT(frames, 20);
    wolf->StartAction("take");
    wolf->SetNextState(kWolfBlownBack);
    StepUntil([this] { return wolf->state == kWolfBeginWait; });
    platform::MaskFloatingPointExceptions();
    EXPECT_EQ(itemsTaken, 1);
    EXPECT_TRUE(drawn.empty());  // nothing to show
}

using WolfPlace = WolfFixture;

TEST_F(WolfPlace, TheSavedRoomAndWayPointAreRestoredAndWritten)
{
    struct Case {
        WolfRecord saved;
        WayPoint* expected;
        const char* room;
        uint32_t index;
    };
    for (const Case& c : {
             Case{{"wolf", "cellar", 1}, c1, "cellar", 1},
             Case{{"wolf", "attic", 1}, h1, "hall", 1},   // no such room: the first
             Case{{"wolf", "Cellar", 0}, h0, "hall", 0},  // names match exactly
             Case{{"wolf", "tower", 9}, t0, "tower", 0},  // no such way point: the first
         }) {
        Wolf restored(this);
        restored.Read(c.saved);
        EXPECT_EQ(restored.Write(), c.saved);  // not placed yet: written as read
        restored.PlaceInSavedRoom();
        EXPECT_EQ(restored.currentWayPoint, c.expected) << c.saved.room;
        EXPECT_EQ(CurrentRoom(), c.expected->room);
        EXPECT_EQ(restored.Write(), (WolfRecord{"wolf", c.room, c.index}));
    }
}

}  // namespace

namespace {

// The demo wolf, loaded from the demo data as the quest screen loads it.
TEST(DemoWolfTest, TheDemoSpriteHasEveryAnimationTheWolfUses)
{
    DataFolder data;
    ASSERT_TRUE(data.Enter());
    SetImageFolder("ted\\");
    AnimationCatalogue catalogue;
    catalogue.Read({"wolf\\wolf.png"});
    FakeQuestScreen host;
    Wolf wolf(&host);
    wolf.Read(WolfRecord{"wolf", "", 0});
    wolf.LoadAnimations(&catalogue);
    SetImageFolder("bmp\\");
    for (int i = 0; i < Wolf::kAnimationCount; ++i) {
        const char* name = i < Wolf::kAnimEat ? Wolf::kGroupNames[i] : "theend\\eat";
        ASSERT_NE(wolf.animations[i], nullptr) << name;
        EXPECT_GT(wolf.animations[i]->total, 0.0f) << name;
        // The walks step on frames 1 and 6 (sideways) or 1 and 4; an action sounds after frame 8.
        const int least = i <= Wolf::kAnimDown ? 7 : (i == Wolf::kAnimTakeLeft || i == Wolf::kAnimTakeRight ? 10 : 1);
        EXPECT_GE(wolf.animations[i]->pairs.count, least) << name;
    }
    EXPECT_GT(wolf.animations[Wolf::kAnimEat]->pairs.count, 5);
    int width = 0;
    int height = 0;
    wolf.FrameSize(&width, &height);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 120);
}

TEST(DemoWolfTest, AnUnknownSpriteNameIsFatal)
{
    AnimationCatalogue catalogue;
    catalogue.Read({"wolf\\wolf.png"});
    FakeQuestScreen host;
    Wolf wolf(&host);
    wolf.Read(WolfRecord{"volk", "", 0});
    EXPECT_EXIT(wolf.LoadAnimations(&catalogue), testing::ExitedWithCode(kFatalExitCode), "Sprite not in the catalogue: volk");
}

}  // namespace
