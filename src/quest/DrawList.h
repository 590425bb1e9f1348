#pragma once

#include <cstdint>
#include <vector>

#include "quest/DrawEntry.h"

class InputReceiver;

// Orders of the pictures of one layer, lowest drawn first.
constexpr uint8_t kOrderBox = 0;
constexpr uint8_t kOrderAnimation = 2;
constexpr uint8_t kOrderContent = 3;
constexpr uint8_t kOrderExplosion = 5;
constexpr uint8_t kOrderFront = 10;
constexpr uint8_t kOrderWolf = 0x80;
constexpr uint8_t kLayerEverywhere = 255;

// Everything the room's objects, the wolf and the effects want drawn this frame, collected
// during the frame and drawn at once in depth order.
class DrawList {
public:
    void Add(Image* frame, int x, int y, uint8_t layer, uint8_t order);
    // Sorts by layer, then order, draws every entry into target through the depth plane
    // (depth: target-sized, null draws every entry everywhere), reports each picture's rectangle
    // to receiver (when given) and empties the list.
    void Draw(Image* target, uint8_t* depth, InputReceiver* receiver);
    void Clear() { entries.clear(); }

    std::vector<DrawEntry> entries;
};
