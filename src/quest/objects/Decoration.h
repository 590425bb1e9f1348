#pragma once

#include <cstdint>
#include <string>

#include "quest/objects/QuestObject.h"

class SpriteAnimation;

// One still frame of a sprite at a fixed place: the quest's own ornaments and the opened boxes
// that taken items leave behind.
class Decoration : public QuestObject {
public:
    Decoration() = default;
    explicit Decoration(const DecorationRecord& record);
    ~Decoration() override;

    QuestObjectKind Kind() const override { return kDecorationKind; }
    // The remains of an item: the decoration takes over the animation.
    void Setup(int atX, int atY, uint8_t atLayer, uint32_t atFrame, SpriteAnimation* takenAnimation,
               const std::string& path, uint8_t atOrder);
    // Adds the frame to the quest screen's draw list; a frame past the animation's last shows
    // the last one.
    void Update();
    DecorationRecord Record() const { return DecorationRecord{name, spritePath, x, y, layer, frame, order}; }

    int32_t x = 0;
    int32_t y = 0;
    uint8_t layer = 0;
    uint32_t frame = 0;
    SpriteAnimation* animation = nullptr;  // owned
    std::string spritePath;
    uint8_t order = 0;
};
