/*
 * Holds a clickable polygon and the cursor animation that goes with it. Resolve fetches the
 * animation from the catalogue, and Contains tests a point against the outline.
 */
#include "quest/objects/HotSpot.h"

#include <cstdint>

#include "draw/MouseCursor.h"
#include "image/Sprite.h"
#include "quest/objects/AnimationCatalogue.h"
#include "quest/QuestHost.h"

HotSpot::HotSpot(const HotSpotRecord& record) : cursorPath(record.cursor)
{
    ReadBase(record.outline);
}

HotSpot::~HotSpot()
{
    // The cursor must not go on showing an animation that is about to be freed.
    if (cursorAnimation && SoftwareCursor.overrideAnimation == cursorAnimation)
        SoftwareCursor.SetAnimation(nullptr, false);
    delete cursorAnimation;
}

void HotSpot::Resolve()
{
    delete cursorAnimation;
    cursorAnimation = AnimationFromReference(CurrentQuestScreen->Catalogue(), cursorPath.c_str());
}

namespace {

using Wide = __int128;

}  // namespace

bool HotSpot::Contains(int px, int py) const
{
    const size_t n = outline.size();
    if (n < 3)
        return false;
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        // For i = 0 this is the last point, which closes the polygon.
        const OutlinePointRecord& from = outline[(i + n - 1) % n];
        const OutlinePointRecord& to = outline[i];
        const int64_t x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
        // Differences take 33 bits, so their products take up to 66.
        const Wide left = static_cast<Wide>(px - x1) * (y0 - y1);
        const Wide right = static_cast<Wide>(py - y1) * (x0 - x1);
        // Counts edges crossed to the right of the point. In a square from (0,0) to (10,10), point
        // (5,5) crosses just the edge at x = 10, so it is inside. Including the lower y and
        // excluding the upper counts a shared corner once.
        if ((y1 <= py && py < y0 && left < right) || (y0 <= py && py < y1 && left > right))
            inside = !inside;
    }
    return inside;
}
