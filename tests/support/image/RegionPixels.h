#pragma once

#include "image/SpanRegion.h"

// How many pixels the spans of a region cover.
inline int PixelCount(const SpanRegion& region)
{
    int n = 0;
    for (int r = 0; r < region.rows; ++r) {
        for (int k = 0; k < region.Count(r); ++k)
            n += region.Ends(r)[k] - region.Starts(r)[k];
    }
    return n;
}
