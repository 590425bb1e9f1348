#pragma once

#include <algorithm>

#include "image/SpanRegion.h"
#include "platform/Rect.h"

// Calls span(y, x0, x1) for every non-empty piece of the region's spans inside limit, row by row
// from the top and in stored order within a row. The cut happens once per span, so the pixel
// loops that the callers run inside never test bounds.
template <typename SpanFn>
void ForEachSpanInside(const SpanRegion& region, const Rect& limit, SpanFn&& span)
{
    const int first = std::max(region.top, limit.top);
    const int last = std::min(region.Bottom(), limit.bottom);
    for (int y = first; y < last; ++y) {
        const int r = y - region.top;
        const int* starts = region.Starts(r);
        const int* ends = region.Ends(r);
        for (int k = 0; k < region.Count(r); ++k) {
            const int x0 = std::max(starts[k], limit.left);
            const int x1 = std::min(ends[k], limit.right);
            if (x0 < x1)
                span(y, x0, x1);
        }
    }
}

inline Rect SurfaceBounds(int width, int height)
{
    return Rect{0, 0, width, height};
}

inline Rect OffsetRect(const Rect& r, int dx, int dy)
{
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
