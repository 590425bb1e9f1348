#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quest/files/QuestFile.h"

class QuestRoom;
class Trigger;

// The six kinds of things a room holds besides its way points. Their numbers are the kinds'
// own and name them in debug lines.
enum QuestObjectKind : int32_t {
    kHotSpotKind = 1,
    kDoorKind = 2,
    kAnimationKind = 3,
    kItemKind = 4,
    kTriggerKind = 5,
    kDecorationKind = 6,
};

class QuestObject {
public:
    QuestObject() = default;
    QuestObject(const QuestObject&) = delete;
    QuestObject& operator=(const QuestObject&) = delete;
    virtual ~QuestObject() = default;

    virtual QuestObjectKind Kind() const = 0;
    // A trigger fired with this object among its targets; only animations react.
    virtual void Activate(Trigger* trigger) {}
    // The room is entered for the first time since the quest was loaded.
    virtual void OnEnterRoom() {}

    std::string name;  // the object's name in references
    QuestRoom* room = nullptr;
};

// Hot spots, animations and items carry a list of points: a hot spot's polygon, an
// animation's path (segment lengths in seconds), an item's place and depth (its first point).
class OutlineObject : public QuestObject {
public:
    void ReadBase(const OutlineRecord& record)
    {
        name = record.name;
        outline = record.points;
    }
    OutlineRecord WriteBase() const { return OutlineRecord{name, outline}; }

    std::vector<OutlinePointRecord> outline;
};
