#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quest/objects/QuestObject.h"

class HotSpot;
class SpriteAnimation;
struct WayPoint;

// What an item's box holds.
enum ItemContent : uint32_t {
    kContentUndrawn = 0,
    kContentBonusLife = 1,
    kContentExplosion = 2,
    kContentSaveBox = 3,
    kContentTreat = 4,  // the end room's
};

// A box of the quest map: the wolf walks to it and acts by its content. A taken item leaves its
// opened box behind as decorations. The content of an ordinary item is drawn anew each time the
// quest or a saved game is loaded.
class Item : public OutlineObject {
public:
    explicit Item(const ItemRecord& record);
    ~Item() override;

    QuestObjectKind Kind() const override { return kItemKind; }

    // The content (drawn by the screen's weights unless stored), the hot spot, the content
    // picture, the position and the way points. An index outside the room's way points is none.
    void Setup();
    void OnClick();
    // Space at one of the item's way points.
    void ActAt(WayPoint* wayPoint);
    void Update();
    void MarkOpened() { stateBits |= kOpened; }
    // The wolf's take animation reached its moment.
    void Take();
    // The opened box becomes decorations; the item and its hot spot leave the room, and the item
    // is deleted: nothing of it may be used after this call.
    void LeaveRemains();
    // The decorations LeaveRemains would leave, as records: what a save holds of a used box.
    std::vector<DecorationRecord> RemainsRecords() const;
    void Draw();
    // The content the weights give for a draw r of the generator (0 .. 32767).
    static ItemContent ContentFor(int r, float explosionWeight, float bonusLifeWeight);
    ItemRecord Record() const;

    static constexpr uint32_t kOpened = 1;

    HotSpot* hotSpot = nullptr;
    SpriteAnimation* boxAnimation = nullptr;    // owned
    SpriteAnimation* frontAnimation = nullptr;  // owned
    int32_t boxOffsetX = 0;
    int32_t boxOffsetY = 0;
    std::string hotSpotReference;
    std::string spritePath;
    std::string wolfAnimationName;
    std::string wolfAction;
    int32_t firstWayPointIndex = 0;
    int32_t secondWayPointIndex = 0;
    bool active = false;
    bool approaching = false;
    double arrivalTime = 0.0;
    SpriteAnimation* contentAnimation = nullptr;  // owned
    int32_t positionX = 0;
    int32_t positionY = 0;
    uint8_t layer = 0;
    WayPoint* firstWayPoint = nullptr;
    WayPoint* secondWayPoint = nullptr;
    uint8_t spare = 0;
    uint32_t content = kContentUndrawn;
    bool processed = false;
    uint32_t stateBits = 0;
    uint32_t saveSlot = 0;

private:
    // The wolf is sent to the item (active and approaching); false when there is nothing to send
    // it to: no lives left, already on its way, or no points.
    bool BeginApproach();
    void DrawBox(SpriteAnimation* animation, uint8_t order);
    void DrawContent();
    // Top-left corner of the box frame as drawn.
    void BoxCorner(SpriteAnimation* animation, int* x, int* y) const;
    void ContentCorner(int* x, int* y) const;
    DecorationRecord RemainOf(SpriteAnimation* animation, const std::string& path, uint8_t order) const;
    void Act();
};
