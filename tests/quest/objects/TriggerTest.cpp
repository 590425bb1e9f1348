#include <gtest/gtest.h>

#include <memory>

#include "quest/QuestClock.h"
#include "quest/objects/Trigger.h"
#include "quest/wolf/WalkGraph.h"

namespace {

// A target that counts how often it was activated.
class Target : public QuestObject {
public:
    QuestObjectKind Kind() const override { return kAnimationKind; }
    void Activate(Trigger*) override { ++activations; }
    int activations = 0;
};

std::unique_ptr<Trigger> MakeTrigger(float period, int32_t count, uint8_t rearm, Target* target)
{
    auto trigger = std::make_unique<Trigger>(TriggerRecord{"t", -1, period, count, rearm, "", {}});
    trigger->targets = {target};
    return trigger;
}

// A room's first entry ticks once, then every frame ticks again.
int FiringsOver(Trigger* trigger, Target* target, QuestClock* clock, double seconds)
{
    const int before = target->activations;
    clock->Run(seconds, [&] { trigger->Tick(); });
    return target->activations - before;
}

TEST(TriggerTest, PeriodAndCountDecideHowOftenItFires)
{
    struct Case {
        float period;
        int32_t count;
        double seconds;
        int firings;
    } cases[] = {
        {2.0f, -1, 9.0, 4},   // without limit: every 2 s for as long as the room is current
        {0.5f, 1, 5.0, 1},    // once for the whole quest
        {0.5f, 3, 5.0, 3},
        {0.5f, 0, 5.0, 0},    // never
        {-1.0f, -1, 5.0, 0},  // no periodic firing at all
    };
    for (const Case& c : cases) {
        QuestClock clock;
        Target target;
        auto trigger = MakeTrigger(c.period, c.count, 0, &target);
        trigger->OnEnterRoom();  // the first tick only notes the time
        EXPECT_EQ(target.activations, 0);
        EXPECT_EQ(FiringsOver(trigger.get(), &target, &clock, c.seconds), c.firings)
            << "period " << c.period << " count " << c.count;
    }
}

TEST(TriggerTest, APeriodOfZeroFiresInEveryFrameWhileFiringsRemain)
{
    QuestClock clock;
    Target target;
    auto trigger = MakeTrigger(0.0f, 4, 0, &target);
    trigger->Tick();
    EXPECT_EQ(target.activations, 1);
    EXPECT_EQ(FiringsOver(trigger.get(), &target, &clock, 1.0), 3);
}

TEST(TriggerTest, ReArmingGivesTheCountBackOnTheNextEntry)
{
    for (uint8_t rearm : {0, 1}) {
        QuestClock clock;
        Target target;
        auto trigger = MakeTrigger(0.5f, 2, rearm, &target);
        trigger->Tick();
        EXPECT_EQ(FiringsOver(trigger.get(), &target, &clock, 3.0), 2);
        trigger->Rearm();
        EXPECT_EQ(FiringsOver(trigger.get(), &target, &clock, 3.0), rearm ? 2 : 0) << "re-arm " << int(rearm);
    }
}

TEST(TriggerTest, ASourceDoorOrALinkFiresItOnlyForItsOwn)
{
    Target target;
    auto trigger = MakeTrigger(-1.0f, -1, 0, &target);
    trigger->OnSourceSolved();
    EXPECT_EQ(target.activations, 0);  // no source: nothing watches a door
    Target door;
    trigger->source = &door;
    trigger->OnSourceSolved();
    EXPECT_EQ(target.activations, 1);

    WayLink mine;
    WayLink other;
    trigger->OnLinkPassed(&mine);
    EXPECT_EQ(target.activations, 1);  // no link bound yet
    trigger->link = &mine;
    trigger->OnLinkPassed(&other);
    trigger->OnLinkPassed(&mine);
    trigger->OnLinkPassed(&mine);
    EXPECT_EQ(target.activations, 3);
}

TEST(TriggerTest, AnUnresolvedTargetIsSkippedAndTheCountStillSpent)
{
    Target target;
    auto trigger = MakeTrigger(-1.0f, 1, 0, &target);
    trigger->targets = {nullptr, &target};
    trigger->source = &target;
    trigger->OnSourceSolved();
    trigger->OnSourceSolved();
    EXPECT_EQ(target.activations, 1);
    EXPECT_EQ(trigger->remaining, 0);
    // The count is written, not the firings left: a loaded save starts with the full count.
    EXPECT_EQ(trigger->Record().count, 1);
}

}  // namespace
