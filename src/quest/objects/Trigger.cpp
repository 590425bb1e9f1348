/*
 * Turns three kinds of event into Activate calls on a list of targets: Tick handles elapsed time,
 * OnLinkPassed a matching link and OnSourceSolved a solved door. They all lead to Fire, which
 * keeps the count. Setup has to run first, as it turns the ids and references into the pointers
 * used here.
 */
#include "quest/objects/Trigger.h"

#include "base/GameClock.h"
#include "quest/QuestHost.h"

Trigger::Trigger(const TriggerRecord& record)
    : linkId(record.link), period(record.period), count(record.count), rearm(record.rearm),
      sourceReference(record.source), targetReferences(record.targets), remaining(record.count)
{
    name = record.name;
}

void Trigger::Setup()
{
    link = CurrentQuestScreen->FindLinkById(linkId);
    source = CurrentQuestScreen->FindQuestObject(sourceReference.c_str());
    targets.clear();
    for (const std::string& reference : targetReferences)
        targets.push_back(CurrentQuestScreen->FindQuestObject(reference.c_str()));
}

void Trigger::Tick()
{
    const double now = GameTime();
    if (lastFiring == 0.0)
        lastFiring = now;
    if (period < 0)
        return;
    // A period of 5 first ticked at 100 fires at the first tick from 105 on, and the next wait is
    // counted from that tick.
    if (now - lastFiring >= period) {
        Fire();
        lastFiring = now;
    }
}

void Trigger::Fire()
{
    if (remaining != -1) {
        if (remaining < 1)
            return;
        --remaining;
    }
    for (QuestObject* target : targets)
        if (target)
            target->Activate(this);
}

void Trigger::Rearm()
{
    if (rearm)
        remaining = count;
}

void Trigger::OnLinkPassed(const WayLink* passed)
{
    if (link && link == passed)
        Fire();
}

void Trigger::OnSourceSolved()
{
    // Checks only that there is a source; the caller picks the triggers that watch the solved
    // door.
    if (source)
        Fire();
}

void Trigger::ForgetReferencesTo(const QuestObject* object)
{
    if (source == object)
        source = nullptr;
    for (QuestObject*& target : targets)
        if (target == object)
            target = nullptr;
}
