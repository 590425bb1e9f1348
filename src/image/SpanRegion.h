#pragma once

#include <memory>

#include "platform/Rect.h"

namespace platform {
class Surface;
}

// A set of pixels: for each row of a band of rows, a sorted list of horizontal spans
// [start, end) (end exclusive). Every row has room for `capacity` spans in two flat arrays, so
// per-row work touches contiguous memory. Row r covers y = top + r. Spans of a row are sorted
// by x; after Unite they neither overlap nor touch. Empty spans (start == end) may occur and
// cover nothing. Row indexes passed to the per-row operations are relative to top and must lie
// in [0, rows).
class SpanRegion {
public:
    SpanRegion() = default;
    // Allocated; the row counts are not cleared (the caller fills or clears them).
    SpanRegion(int top, int rows, int capacity);
    SpanRegion(const SpanRegion&) = delete;
    SpanRegion& operator=(const SpanRegion&) = delete;
    ~SpanRegion() { Free(); }

    // Allocates the three arrays for rows x capacity (nothing for zero rows); counts not set.
    void Allocate();
    void Free();
    // Becomes a copy of other.
    SpanRegion& Assign(const SpanRegion& other);

    void Resize(int top, int rows, int capacity);
    void ResizeEmpty(int top, int rows, int capacity);
    void Clear();
    // Changes band and capacity keeping the spans of rows in both bands (as many as fit);
    // rows new to the band are empty.
    bool Reallocate(int top, int rows, int capacity);

    // Replaces one row by n spans, growing the capacity to n + 1 when they do not fit.
    void SetRow(int row, int n, const int* starts, const int* ends);
    void CopyRow(int row, const SpanRegion& other, int otherRow);
    void UniteRow(int row, int n, const int* starts, const int* ends);
    SpanRegion& Unite(const SpanRegion& other);
    void IntersectRow(int row, int n, const int* starts, const int* ends);
    // A region of zero rows is no restriction: this region stays as it is.
    SpanRegion& Intersect(const SpanRegion& other);
    // The rectangle (x0, y0)-(x1, y1) minus this region.
    std::unique_ptr<SpanRegion> ComplementInRect(int x0, int y0, int x1, int y1) const;
    // An empty region gives left 0xFFFFFF, right -0xFFFFFF, top = top + rows, bottom = top.
    void BoundingBox(Rect* out) const;
    void ClipRow(int row, int x0, int x1);
    // Rows outside the rectangle become empty; the band is kept.
    void ClipToRect(int x0, int y0, int x1, int y1);
    void Offset(int dx, int dy);
    bool Contains(int x, int y) const;
    void SetRect(int x0, int y0, int x1, int y1);
    void SetCircle(int cx, int cy, int r);
    // The filled ellipse inscribed in the rectangle.
    void SetEllipse(int x0, int y0, int x1, int y1);
    // Union with a rectangle; the band does not grow, rows outside it are left out.
    void AddRect(const Rect& rect);
    // Flag 2: drop empty spans after a row's first span and merge spans that touch the
    // previous one. Flag 1: shrink the band to the rows with spans and the capacity to the
    // largest row.
    void Compact(int flags);
    // The non-black pixels of a surface, one row per surface row, from top 0.
    static std::unique_ptr<SpanRegion> FromSurface(const platform::Surface& surface);

    int Count(int row) const { return counts[row]; }
    const int* Starts(int row) const { return starts + row * capacity; }
    const int* Ends(int row) const { return ends + row * capacity; }
    int Bottom() const { return top + rows; }

    int* counts = nullptr;
    int* starts = nullptr;
    int* ends = nullptr;
    int top = 0;
    int rows = 0;
    int capacity = 0;
};

// Debug aid: paints every span onto the surface in a COLORREF colour (red in the low byte),
// clipped to the surface.
void DrawRegionGdi(const SpanRegion& region, unsigned colour, platform::Surface* surface);
