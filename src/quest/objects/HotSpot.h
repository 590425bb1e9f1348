#pragma once

#include <string>

#include "quest/objects/QuestObject.h"

class SpriteAnimation;

// An area of a room the pointer reacts to: the clickable face of a door or an item, or a plain
// place that shows its cursor and lets a click walk the wolf toward it. Only a hot spot with a
// cursor animation reacts at all.
class HotSpot : public OutlineObject {
public:
    explicit HotSpot(const HotSpotRecord& record);
    ~HotSpot() override;

    QuestObjectKind Kind() const override { return kHotSpotKind; }
    // The cursor animation from the catalogue; none for an empty path.
    void Resolve();
    // The even-odd rule over the closed polygon of the points; fewer than three points enclose
    // nothing. Products in 128 bits: points read from a file may lie anywhere in 32 bits.
    bool Contains(int px, int py) const;
    HotSpotRecord Record() const { return HotSpotRecord{WriteBase(), cursorPath}; }

    std::string cursorPath;
    SpriteAnimation* cursorAnimation = nullptr;  // owned
};
