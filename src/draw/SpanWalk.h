#pragma once

#include <algorithm>

#include "image/SpanRegion.h"
#include "platform/Rect.h"

// Calls span(y, x0, x1) for every non-empty piece of the region's spans inside limit, row by row
// from the top and in stored order within a row. The cut happens once per span, so the pixel
// loops that the callers run inside never test bounds.
template <typename SpanFn>
void ForEachSpanInRow(const SpanRegion& region, int y, const Rect& limit, SpanFn&& span)
{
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

template <typename SpanFn>
void ForEachSpanInside(const SpanRegion& region, const Rect& limit, SpanFn&& span)
{
    const int first = std::max(region.top, limit.top);
    const int last = std::min(region.Bottom(), limit.bottom);
    for (int y = first; y < last; ++y)
        ForEachSpanInRow(region, y, limit, span);
}

// The end of the run of rows from y (inside the region's band, before last) that hold all of
// limit's columns; y itself when row y does not.
inline int WholeRowsEnd(const SpanRegion& region, int y, int last, const Rect& limit)
{
    const int* count = region.counts + (y - region.top);
    const int* start = region.Starts(y - region.top);
    const int* end = region.Ends(y - region.top);
    for (; y < last && *count > 0 && *start <= limit.left && *end >= limit.right; ++y) {
        ++count;
        start += region.capacity;
        end += region.capacity;
    }
    return y;
}

inline Rect SurfaceBounds(int width, int height)
{
    return Rect{0, 0, width, height};
}

inline Rect OffsetRect(const Rect& r, int dx, int dy)
{
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
