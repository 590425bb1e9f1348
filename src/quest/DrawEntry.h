#pragma once

#include <cstdint>

class Image;

// One picture for the quest screen to draw this frame. The room background's alpha plane is a
// depth map: a picture of layer L shows only where that plane is at most L, and layer 255
// everywhere. Entries are drawn sorted by layer, then by order.
struct DrawEntry {
    Image* frame = nullptr;  // not owned
    int32_t x = 0;           // top-left corner, screen pixels
    int32_t y = 0;
    uint8_t layer = 0;
    uint8_t order = 0;
};
