/*
 * Stands in for the quest screen around a Wolf, so that tests can drive it frame by frame. The
 * fake host answers from three small rooms and a hand-built walk graph, and writes down what the
 * wolf reports in counters and vectors. The fixture built on it swaps in a fake clock and a sound
 * recorder, gives the wolf animations of known length, and moves clock and wolf on together. A
 * test typically places the wolf, gives an order, steps until a condition holds and compares the
 * records.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WalkGraphFixture.h"
#include "base/GameClock.h"
#include "image/Sprite.h"
#include "platform/Clock.h"
#include "quest/DrawEntry.h"
#include "quest/wolf/Wolf.h"
#include "quest/wolf/WolfHost.h"
#include "support/FakeClock.h"

// The quest screen as the wolf sees it: three rooms joined by links, with every call the wolf
// makes written down.
//
//   hall:   h0 (100,400) -1- h1 (300,400) -3- h3 (500,400) =4=> cellar c0
//                            |2
//                            h2 (300,200)                 h4 (700,100), no links
//   cellar: c0 (100,300) -5- c1 (400,300) =6=> tower t0
//   tower:  t0 (200,200)
class FakeQuestScreen : public WolfHost, public WalkGraphFixture {
public:
    // Handed out as an opaque QuestRoom pointer, to be read only after RoomData has cast it back.
    // The name hides WalkGraphFixture::Room(int), whose made-up pointers must not reach RoomData.
    struct Room {
        std::string name;
        DynArray<WayPoint> wayPoints{32, false};
        bool endRoom = false;
    };

    FakeQuestScreen()
    {
        // The rooms come first because Add indexes rooms_. The order of the Add calls fixes each
        // way point's index in its room: index 1 in the cellar is c1.
        for (const char* name : {"hall", "cellar", "tower"}) {
            rooms_.push_back(new Room);
            rooms_.back()->name = name;
        }
        h0 = Add(0, 100, 400, 10);
        h1 = Add(0, 300, 400, 30);
        h2 = Add(0, 300, 200, 50);
        h3 = Add(0, 500, 400, 30);
        h4 = Add(0, 700, 100, 30);
        c0 = Add(1, 100, 300, 20);
        c1 = Add(1, 400, 300, 20);
        t0 = Add(2, 200, 200, 40);
        Link(h0, h1, 1);
        Link(h1, h2, 2);
        Link(h1, h3, 3);
        Link(h3, c0, 4);
        Link(c0, c1, 5);
        Link(c1, t0, 6);
        current_ = RoomOf(0);
    }

    ~FakeQuestScreen() override
    {
        // The way points belong to WalkGraphFixture, which frees them after this body has run.
        for (Room* room : rooms_)
            delete room;
    }

    QuestRoom* RoomOf(int index) const { return reinterpret_cast<QuestRoom*>(rooms_[index]); }
    Room* RoomData(QuestRoom* room) const { return reinterpret_cast<Room*>(room); }

    // WolfHost
    WalkGraph& Graph() override { return graph; }
    QuestRoom* CurrentRoom() override { return current_; }
    QuestRoom* MakeSavedRoomCurrent(const char* shortName) override
    {
        // The first room stays current when no name matches. Case counts, so "Cellar" gives the
        // hall just as "attic" does. Unlike EnterRoom, this adds nothing to entered.
        current_ = RoomOf(0);
        for (size_t i = 0; i < rooms_.size(); ++i) {
            if (rooms_[i]->name == shortName) {
                current_ = RoomOf(static_cast<int>(i));
                break;
            }
        }
        return current_;
    }
    const DynArray<WayPoint>& WayPointsOf(QuestRoom* room) override { return RoomData(room)->wayPoints; }
    const char* ShortNameOf(QuestRoom* room) override { return RoomData(room)->name.c_str(); }
    bool IsEndRoom(QuestRoom* room) override { return RoomData(room)->endRoom; }
    bool PointerOverTarget() override { return pointerOverTarget; }
    void ClearPending() override { ++pendingCleared; }
    void TakePendingItem() override { ++itemsTaken; }
    void OpenPendingItem() override { ++itemsOpened; }
    void OnLinkPassed(WayLink* link) override { passed.push_back(link->id); }
    void EnterRoom(QuestRoom* room) override
    {
        current_ = room;
        entered.push_back(RoomData(room)->name);
    }
    void AddDrawEntry(const DrawEntry& entry) override { drawn.push_back(entry); }

    WayPoint* h0 = nullptr;
    WayPoint* h1 = nullptr;
    WayPoint* h2 = nullptr;
    WayPoint* h3 = nullptr;
    WayPoint* h4 = nullptr;
    WayPoint* c0 = nullptr;
    WayPoint* c1 = nullptr;
    WayPoint* t0 = nullptr;

    bool pointerOverTarget = false;
    int pendingCleared = 0;
    int itemsTaken = 0;
    int itemsOpened = 0;
    std::vector<int32_t> passed;
    std::vector<std::string> entered;
    // Step empties this before each update, so it then holds one frame's entries, while passed and
    // entered grow through the whole test.
    std::vector<DrawEntry> drawn;

private:
    WayPoint* Add(int room, int32_t x, int32_t y, uint8_t layer)
    {
        WayPoint* point = Point(RoomOf(room), x, y, layer);
        rooms_[room]->wayPoints.Add(point);
        return point;
    }

    std::vector<Room*> rooms_;
    QuestRoom* current_ = nullptr;
};

// A wolf on the fake quest screen, with a sprite made in memory and a clock moved by hand.
class WolfFixture : public testing::Test, public FakeQuestScreen {
protected:
    // Frames last 0.11 s, so 50 ms steps never land on the end of a step.
    static constexpr float kFrameTime = 0.11f;

    void SetUp() override
    {
        UseFakeClock();
        ResetClock();
        UpdateClock();
        // The list is static and would carry sounds over from the test before.
        sounds().clear();
        wolf = new Wolf(this);
        wolf->playSound = RecordSound;
        MakeAnimations();
    }

    void TearDown() override
    {
        // The wolf goes first, while its host, its sprite and the fake clock still exist.
        delete wolf;
        ResetClock();
        UseRealClock();
    }

    // Sprite frames of 40 x 60 pixels; every animation shows frames 0, 1, 2, ... in turn.
    void MakeAnimations()
    {
        // MakeAnimation indexes these frames directly, so there must be at least as many as the
        // largest count from FramesOf, now 10.
        for (int i = 0; i < 12; ++i) {
            auto* frame = new Image;
            frame->width = 40;
            frame->height = 60;
            sprite_.frames.Add(frame);
        }
        wolf->sprite = &sprite_;
        for (int i = 0; i < Wolf::kAnimationCount; ++i)
            wolf->animations[i] = MakeAnimation(FramesOf(static_cast<Wolf::Animation>(i)));
    }

    // Tests rely on these lengths. The 8 walk frames put the sideways footsteps, on frames 1 and
    // 6, in different halves of the walk, and the 10 frames of taking leave a frame 9 on which the
    // sound due after frame 8 is heard.
    static int FramesOf(Wolf::Animation animation)
    {
        switch (animation) {
        case Wolf::kAnimLeft:
        case Wolf::kAnimRight:
        case Wolf::kAnimUp:
        case Wolf::kAnimDown:
            return 8;
        case Wolf::kAnimWaitLeft:
        case Wolf::kAnimWaitRight:
        case Wolf::kAnimHandUpLeft:
        case Wolf::kAnimHandUpRight:
            return 3;
        case Wolf::kAnimTakeLeft:
        case Wolf::kAnimTakeRight:
        case Wolf::kAnimEat:
            return 10;
        case Wolf::kAnimJoyLeft:
        case Wolf::kAnimJoyRight:
        case Wolf::kAnimBlowLeft:
        case Wolf::kAnimBlowRight:
        case Wolf::kAnimBlowUpLeft:
        case Wolf::kAnimBlowUpRight:
            return 4;
        default:
            return 2;
        }
    }

    SpriteAnimation* MakeAnimation(int frames)
    {
        auto* animation = new SpriteAnimation(&sprite_);
        for (int i = 0; i < frames; ++i)
            animation->Append(kFrameTime, sprite_.frames[i]);
        return animation;
    }

    // The index of a drawn frame among the sprite's frames.
    int FrameIndex(const Image* frame) const
    {
        // Frames are matched by address, so each needs its own Image even though all have the same
        // size.
        for (int i = 0; i < sprite_.frames.count; ++i) {
            if (sprite_.frames[i] == frame)
                return i;
        }
        return -1;
    }

    static void NextFrame()
    {
        // With frames of 0.11 s, an animation of 3 frames lasts 0.33 s and is over at the seventh
        // step, at 0.35 s.
        FakeMilliseconds += 50;
        UpdateClock();
    }

    // One quest frame: the clock moves on, the wolf updates.
    void Step()
    {
        NextFrame();
        drawn.clear();
        wolf->Update();
    }

    // Steps until the condition holds, at most limit frames; the frames taken.
    template <typename Condition>
    int StepUntil(Condition condition, int limit = 200)
    {
        // The condition is tested before the first step, so 0 means it already held, and it runs
        // once more than the steps taken, which matters when it counts or records. Reaching the
        // limit raises no failure: callers must check the outcome themselves. The default 200
        // steps are 10 s of game time.
        int frames = 0;
        while (!condition() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    int StepsUntilWaiting()
    {
        return StepUntil([this] { return wolf->state == kWolfWaiting && !wolf->IsBusy(); });
    }

    static std::vector<std::string>& sounds()
    {
        // Kept outside the fixture because RecordSound is static and has no fixture object to
        // write to.
        static std::vector<std::string> played;
        return played;
    }
    static bool RecordSound(const char* name, int32_t)
    {
        sounds().push_back(name);
        return true;
    }
    static int Count(const std::string& name)
    {
        int n = 0;
        for (const std::string& s : sounds())
            n += s == name;
        return n;
    }

    Wolf* wolf = nullptr;

private:

    Sprite sprite_;
};
