#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quest/objects/QuestObject.h"

struct WayLink;

// Makes things happen in a room without the player touching them: it fires every period, when
// the door it watches is solved, or when the wolf passes its link, and firing activates its
// targets (animations start). It fires at most count times (-1: without limit) and, with
// re-arm, gets the count back on every entry into its room.
class Trigger : public QuestObject {
public:
    explicit Trigger(const TriggerRecord& record);

    QuestObjectKind Kind() const override { return kTriggerKind; }
    // The first entry into the room is the first tick.
    void OnEnterRoom() override { Tick(); }

    // Link, source and targets from their ids and references; a target that does not resolve
    // stays an empty place that firing skips.
    void Setup();
    // Every frame while the room is current: the first tick only notes the time.
    void Tick();
    void Fire();
    void Rearm();
    void OnLinkPassed(const WayLink* passed);
    void OnSourceSolved();
    // The object leaves the quest: as source or target it becomes an empty place.
    void ForgetReferencesTo(const QuestObject* object);
    // The count is written, not the firings left: a loaded save starts with the full count.
    TriggerRecord Record() const { return TriggerRecord{name, linkId, period, count, rearm, sourceReference, targetReferences}; }

    int32_t linkId = 0;
    WayLink* link = nullptr;
    float period = -1.0f;
    int32_t count = -1;
    uint8_t rearm = 0;
    QuestObject* source = nullptr;
    std::vector<QuestObject*> targets;
    std::string sourceReference;
    std::vector<std::string> targetReferences;
    int32_t remaining = -1;
    double lastFiring = 0.0;
};
