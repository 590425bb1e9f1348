/*
 * Collects the frame's pictures and paints them in one pass, lowest layer first. Draw empties the
 * list, so pictures are added afresh for each draw, and the images pointed to must stay alive
 * until then.
 */
#include "quest/DrawList.h"

#include <algorithm>

#include "draw/TranslucentBlits.h"
#include "image/DrawImage.h"
#include "image/Image.h"
#include "ui/InputReceiver.h"

void DrawList::Add(Image* frame, int x, int y, uint8_t layer, uint8_t order)
{
    if (frame)
        entries.push_back(DrawEntry{frame, x, y, layer, order});
}

void DrawList::Draw(Image* target, uint8_t* depth, InputReceiver* receiver)
{
    // std::sort is not stable: entries equal in both layer and order may be drawn either way
    // round, so overlapping pictures need different orders.
    std::sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    // The target's surface with the room's depth plane, borrowed for the draw: the wrapper is
    // emptied before it goes, so it releases neither.
    Image wrapper;
    wrapper.surface = target->surface;
    wrapper.width = target->width;
    wrapper.height = target->height;
    wrapper.alpha = depth;
    for (const DrawEntry& e : entries) {
        if (e.layer == kLayerEverywhere || !depth)
            DrawImage(target->surface, e.frame, e.x, e.y, nullptr);
        else
            BlitAlpha(&wrapper, e.frame, e.x, e.y, e.layer, nullptr);
        if (receiver) {
            const Rect r = RectAt(e.x, e.y, e.frame->width, e.frame->height);
            receiver->Invalidate(r.left, r.top, r.right, r.bottom);
        }
    }
    wrapper.surface = nullptr;
    wrapper.alpha = nullptr;
    entries.clear();
}
