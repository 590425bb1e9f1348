/*
 * Does set arithmetic on pixel regions kept as sorted spans per row: union, intersection,
 * complement, clipping and shape filling. Union and intersection match rows by absolute y and
 * leave the merging to per-row methods. These build the new row in a scratch buffer and store it
 * through SetRow, which may replace the arrays, so pointers from Starts and Ends must be fetched
 * again afterwards. Resize leaves the counts unset, so a row must be set or cleared before it is
 * read.
 */
#include "image/SpanRegion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "image/PixelFormats.h"
#include "platform/Surface.h"

namespace {

// Row results are built here and copied back; it grows with the busiest row ever seen, so a
// row of any length fits.
struct SpanBuffer {
    std::vector<int> starts;
    std::vector<int> ends;

    void Reset()
    {
        starts.clear();
        ends.clear();
    }
    void Add(int start, int end)
    {
        starts.push_back(start);
        ends.push_back(end);
    }
    int Size() const { return static_cast<int>(starts.size()); }
};

// One buffer per thread, emptied on each call but keeping its memory. A second call wipes the
// first result, so a row must be stored with SetRow before the next one is begun.
SpanBuffer& WorkBuffer()
{
    thread_local SpanBuffer buffer;
    buffer.Reset();
    return buffer;
}

}  // namespace

SpanRegion::SpanRegion(int top, int rows, int capacity)
    : top(top), rows(rows > 0 ? rows : 0), capacity(capacity > 0 ? capacity : 0)
{
    Allocate();
}

void SpanRegion::Allocate()
{
    if (rows <= 0)
        return;
    // A capacity of 0 still gets one-element arrays, so the pointers are non-null whenever the
    // band has rows.
    const size_t cells = static_cast<size_t>(rows) * capacity;
    counts = new int[rows];
    starts = new int[cells > 0 ? cells : 1];
    ends = new int[cells > 0 ? cells : 1];
}

void SpanRegion::Free()
{
    delete[] counts;
    delete[] starts;
    delete[] ends;
    counts = nullptr;
    starts = nullptr;
    ends = nullptr;
}

SpanRegion& SpanRegion::Assign(const SpanRegion& other)
{
    if (&other == this)
        return *this;
    if (top != other.top || rows != other.rows || capacity != other.capacity)
        Resize(other.top, other.rows, other.capacity);
    if (rows > 0) {
        const size_t cells = static_cast<size_t>(rows) * capacity;
        std::memcpy(counts, other.counts, sizeof(int) * rows);
        std::memcpy(starts, other.starts, sizeof(int) * cells);
        std::memcpy(ends, other.ends, sizeof(int) * cells);
    }
    return *this;
}

void SpanRegion::Resize(int newTop, int newRows, int newCapacity)
{
    Free();
    top = newTop;
    rows = newRows > 0 ? newRows : 0;
    capacity = newCapacity > 0 ? newCapacity : 0;
    Allocate();
}

void SpanRegion::ResizeEmpty(int newTop, int newRows, int newCapacity)
{
    Resize(newTop, newRows, newCapacity);
    Clear();
}

void SpanRegion::Clear()
{
    for (int r = 0; r < rows; ++r)
        counts[r] = 0;
}

bool SpanRegion::Reallocate(int newTop, int newRows, int newCapacity)
{
    // The new arrays live in a temporary region, because the rows are copied out of the old ones.
    // Going from band [10, 14) to [12, 20) copies y = 12 and 13: old rows 2 and 3 become new rows
    // 0 and 1.
    SpanRegion grown(newTop, newRows, newCapacity);
    grown.Clear();
    const int first = std::max(top, grown.top);
    const int last = std::min(Bottom(), grown.Bottom());
    const int keep = std::min(capacity, grown.capacity);
    for (int y = first; y < last; ++y) {
        const int from = y - top;
        const int to = y - grown.top;
        const int n = std::min(counts[from], keep);
        std::memcpy(grown.starts + to * grown.capacity, Starts(from), sizeof(int) * n);
        std::memcpy(grown.ends + to * grown.capacity, Ends(from), sizeof(int) * n);
        grown.counts[to] = n;
    }
    Free();
    top = grown.top;
    rows = grown.rows;
    capacity = grown.capacity;
    counts = grown.counts;
    starts = grown.starts;
    ends = grown.ends;
    // The arrays now belong to this region; without the nulls the destructor of grown would free
    // them while they are in use.
    grown.counts = grown.starts = grown.ends = nullptr;
    return true;
}

void SpanRegion::SetRow(int row, int n, const int* rowStarts, const int* rowEnds)
{
    // Growing frees the old arrays, so a list longer than capacity must not lie inside this
    // region. A list that fits may overlap the target, hence memmove below.
    if (n > capacity)
        Reallocate(top, rows, n + 1);
    if (n > 0) {
        std::memmove(starts + row * capacity, rowStarts, sizeof(int) * n);
        std::memmove(ends + row * capacity, rowEnds, sizeof(int) * n);
    }
    counts[row] = n;
}

void SpanRegion::CopyRow(int row, const SpanRegion& other, int otherRow)
{
    SetRow(row, other.counts[otherRow], other.Starts(otherRow), other.Ends(otherRow));
}

// Merges two lists sorted by start in one pass, extending a pending span until the next start lies
// beyond its end. For row spans [2, 5) and [9, 12) with given [5, 8), the pending [2, 5) grows to
// [2, 8) because touching counts as joining, and [9, 12) follows separately.
void SpanRegion::UniteRow(int row, int n, const int* bStarts, const int* bEnds)
{
    const int na = counts[row];
    const int* aStarts = Starts(row);
    const int* aEnds = Ends(row);
    SpanBuffer& out = WorkBuffer();
    int i = 0;
    int j = 0;
    bool open = false;
    int openStart = 0;
    int openEnd = 0;
    while (i < na || j < n) {
        // The next span by start; the given list's on equal starts.
        int s;
        int e;
        if (j < n && (i >= na || bStarts[j] <= aStarts[i])) {
            s = bStarts[j];
            e = bEnds[j];
            ++j;
        } else {
            s = aStarts[i];
            e = aEnds[i];
            ++i;
        }
        if (open && s <= openEnd) {
            openEnd = std::max(openEnd, e);
            continue;
        }
        if (open)
            out.Add(openStart, openEnd);
        open = true;
        openStart = s;
        openEnd = e;
    }
    if (open)
        out.Add(openStart, openEnd);
    SetRow(row, out.Size(), out.starts.data(), out.ends.data());
}

SpanRegion& SpanRegion::Unite(const SpanRegion& other)
{
    if (other.rows == 0)
        return *this;
    // The old band is remembered because Reallocate changes top and rows. Rows outside it held
    // nothing, so they are copied without a merge; rows in a gap between the bands stay empty.
    const int oldTop = top;
    const int oldBottom = Bottom();
    const int newTop = std::min(top, other.top);
    const int newBottom = std::max(Bottom(), other.Bottom());
    if (newTop < top || newBottom > Bottom())
        Reallocate(newTop, newBottom - newTop, capacity);
    for (int r = 0; r < other.rows; ++r) {
        const int y = other.top + r;
        if (y < oldTop || y >= oldBottom)
            CopyRow(y - top, other, r);
        else
            UniteRow(y - top, other.counts[r], other.Starts(r), other.Ends(r));
    }
    return *this;
}

// Walks both sorted lists in step, alternating between finding where two spans meet and closing
// the overlap at the smaller end. With row spans [2, 6) and [8, 12) and given [4, 10), 4 opens and
// 6 closes, then 8 opens and 10 closes, giving [4, 6) and [8, 10). Opening moves neither index, so
// an opened overlap is closed before the loop can end.
void SpanRegion::IntersectRow(int row, int n, const int* bStarts, const int* bEnds)
{
    const int na = counts[row];
    const int* aStarts = Starts(row);
    const int* aEnds = Ends(row);
    SpanBuffer& out = WorkBuffer();
    int i = 0;
    int j = 0;
    bool open = false;
    int openStart = 0;
    while (i < na && j < n) {
        if (!open) {
            if (aStarts[i] >= bStarts[j]) {
                // Equality counts as meeting, so spans that only touch give an empty span: [5, 8)
                // with [2, 5) yields [5, 5).
                if (bEnds[j] >= aStarts[i]) {
                    open = true;
                    openStart = aStarts[i];
                } else {
                    ++j;
                }
            } else if (aEnds[i] >= bStarts[j]) {
                open = true;
                openStart = bStarts[j];
            } else {
                ++i;
            }
        } else {
            // Close at the smaller end; the list that had it advances (B on equal ends).
            if (aEnds[i] < bEnds[j]) {
                out.Add(openStart, aEnds[i]);
                ++i;
            } else {
                out.Add(openStart, bEnds[j]);
                ++j;
            }
            open = false;
        }
    }
    SetRow(row, out.Size(), out.starts.data(), out.ends.data());
}

SpanRegion& SpanRegion::Intersect(const SpanRegion& other)
{
    if (other.rows == 0)
        return *this;
    for (int r = 0; r < rows; ++r) {
        const int y = top + r;
        if (y < other.top || y >= other.Bottom()) {
            counts[r] = 0;
            continue;
        }
        const int o = y - other.top;
        IntersectRow(r, other.counts[o], other.Starts(o), other.Ends(o));
    }
    return *this;
}

// Emits the gaps between spans, with gapStart as the first x not yet covered. For x0 = 0, x1 = 10
// and spans [2, 4), [6, 12) the row becomes [0, 2), [4, 6); gapStart ends at 12, so no last gap
// follows. The result's band is the rectangle's rows, none when y1 <= y0.
std::unique_ptr<SpanRegion> SpanRegion::ComplementInRect(int x0, int y0, int x1, int y1) const
{
    auto result = std::make_unique<SpanRegion>();
    result->ResizeEmpty(y0, y1 - y0, std::max(capacity, 2));
    const int full[2] = {x0, x1};
    for (int r = 0; r < result->rows; ++r) {
        const int y = y0 + r;
        if (y < top || y >= Bottom() || counts[y - top] == 0) {
            result->SetRow(r, 1, &full[0], &full[1]);
            continue;
        }
        const int row = y - top;
        const int n = counts[row];
        const int* s = Starts(row);
        const int* e = Ends(row);
        SpanBuffer& out = WorkBuffer();
        int gapStart = x0;
        for (int k = 0; k < n; ++k) {
            // Parts of spans outside the rectangle take nothing from it.
            if (e[k] <= x0 && s[k] < e[k])
                continue;
            if (s[k] >= x1)
                break;
            if (s[k] <= gapStart) {
                gapStart = std::max(gapStart, e[k]);
                continue;
            }
            out.Add(gapStart, s[k]);
            gapStart = e[k];
        }
        if (gapStart < x1)
            out.Add(gapStart, x1);
        result->SetRow(r, out.Size(), out.starts.data(), out.ends.data());
    }
    return result;
}

void SpanRegion::BoundingBox(Rect* out) const
{
    int left = 0xFFFFFF;
    int right = -0xFFFFFF;
    int first = -1;
    int last = -1;
    for (int r = 0; r < rows; ++r) {
        const int n = counts[r];
        // A row counts as soon as it lists a span, so an empty span such as [5, 5) also widens the
        // box.
        if (n == 0)
            continue;
        if (first < 0)
            first = r;
        last = r;
        const int* s = Starts(r);
        const int* e = Ends(r);
        for (int k = 0; k < n; ++k) {
            left = std::min(left, s[k]);
            right = std::max(right, e[k]);
        }
    }
    out->left = left;
    out->right = right;
    if (first < 0) {
        out->top = top + rows;
        out->bottom = top;
    } else {
        out->top = top + first;
        out->bottom = top + last + 1;
    }
}

// Cuts a sorted row in place; kept never passes k, so unread spans are not overwritten. For x0 =
// 3, x1 = 10 the spans [1, 5), [7, 12), [14, 16) become [3, 5), [7, 10). Only the first remaining
// span can start before x0, provided the row's spans do not overlap.
void SpanRegion::ClipRow(int row, int x0, int x1)
{
    const int n = counts[row];
    int* s = starts + row * capacity;
    int* e = ends + row * capacity;
    int k = 0;
    while (k < n && e[k] < x0)
        ++k;
    int kept = 0;
    if (k < n) {
        const int first = std::max(s[k], x0);
        const int firstEnd = std::min(e[k], x1);
        if (first <= firstEnd) {
            s[kept] = first;
            e[kept] = firstEnd;
            ++kept;
        }
        // Spans after the first: kept while they start left of x1, the one crossing x1 is cut.
        for (++k; k < n && s[k] < x1 && (kept == 0 || e[kept - 1] < x1); ++k) {
            s[kept] = s[k];
            e[kept] = std::min(e[k], x1);
            ++kept;
        }
    }
    counts[row] = kept;
}

void SpanRegion::ClipToRect(int x0, int y0, int x1, int y1)
{
    for (int r = 0; r < rows; ++r) {
        const int y = top + r;
        if (y < y0 || y >= y1)
            counts[r] = 0;
        else
            ClipRow(r, x0, x1);
    }
}

void SpanRegion::Offset(int dx, int dy)
{
    top += dy;
    if (dx == 0)
        return;
    for (int r = 0; r < rows; ++r) {
        int* s = starts + r * capacity;
        int* e = ends + r * capacity;
        for (int k = 0; k < counts[r]; ++k) {
            s[k] += dx;
            e[k] += dx;
        }
    }
}

bool SpanRegion::Contains(int x, int y) const
{
    if (y < top || y >= Bottom())
        return false;
    const int r = y - top;
    const int* s = Starts(r);
    const int* e = Ends(r);
    for (int k = 0; k < counts[r]; ++k)
        if (s[k] <= x && x < e[k])
            return true;
    return false;
}

void SpanRegion::SetRect(int x0, int y0, int x1, int y1)
{
    Resize(y0, y1 - y0, 2);
    for (int r = 0; r < rows; ++r) {
        starts[r * capacity] = x0;
        ends[r * capacity] = std::max(x0, x1);
        counts[r] = 1;
    }
}

// Row dy has the half width sqrt(r * r - dy * dy), truncated. For r = 5, dy = -3 gives h = 4 and
// the span [cx - 4, cx + 4); the top row dy = -5 gives h = 0 and an empty span that still counts
// as one.
void SpanRegion::SetCircle(int cx, int cy, int r)
{
    Resize(cy - r, 2 * r, 2);
    for (int dy = -r; dy < r; ++dy) {
        const int h = static_cast<int>(std::sqrt(static_cast<double>(r) * r - static_cast<double>(dy) * dy));
        const int row = dy + r;
        starts[row * capacity] = cx - h;
        ends[row * capacity] = cx + h;
        counts[row] = 1;
    }
}

void SpanRegion::SetEllipse(int x0, int y0, int x1, int y1)
{
    Resize(y0, y1 - y0, 2);
    if (y0 >= y1)
        return;
    const double cx = (x0 + x1) * 0.5;
    const double cy = (y0 + y1) * 0.5;
    const double rx = x1 - cx;
    const double ry = y1 - cy;
    for (int y = y0; y < y1; ++y) {
        const double t = (y - cy) / ry;
        // Each row is measured at its own y against the centre. For the box (0, 0)-(10, 10), y = 0
        // gives t = -1 and the empty span [5, 5), y = 5 gives t = 0 and [0, 10). The max keeps
        // rounding from handing sqrt a negative number.
        const double h = rx * std::sqrt(std::max(0.0, 1.0 - t * t));
        const int row = y - y0;
        starts[row * capacity] = static_cast<int>(cx - h);
        ends[row * capacity] = static_cast<int>(cx + h);
        counts[row] = 1;
    }
}

void SpanRegion::AddRect(const Rect& rect)
{
    const int first = std::max(rect.top, top);
    const int last = std::min(rect.bottom, Bottom());
    for (int y = first; y < last; ++y)
        UniteRow(y - top, 1, &rect.left, &rect.right);
}

// The merge pass comes first, so the shrink pass measures the reduced counts. Merging turns [0,
// 3), [3, 5), [7, 7), [9, 10) into [0, 5), [9, 10).
void SpanRegion::Compact(int flags)
{
    if (flags & 2) {
        for (int r = 0; r < rows; ++r) {
            int* s = starts + r * capacity;
            int* e = ends + r * capacity;
            // The first span stays even when empty, so e[kept - 1] exists for every later
            // comparison.
            int kept = counts[r] > 0 ? 1 : 0;
            for (int k = 1; k < counts[r]; ++k) {
                if (s[k] == e[k])
                    continue;
                if (s[k] == e[kept - 1]) {
                    e[kept - 1] = e[k];
                    continue;
                }
                s[kept] = s[k];
                e[kept] = e[k];
                ++kept;
            }
            counts[r] = kept;
        }
    }
    if (flags & 1) {
        int first = -1;
        int last = -1;
        int widest = 0;
        for (int r = 0; r < rows; ++r) {
            if (counts[r] == 0)
                continue;
            if (first < 0)
                first = r;
            last = r;
            widest = std::max(widest, counts[r]);
        }
        // A region without spans keeps its band: an empty band would read as "no restriction"
        // to Intersect.
        if (first < 0)
            return;
        if (first != 0 || last != rows - 1 || widest != capacity)
            Reallocate(top + first, last - first + 1, widest);
    }
}

std::unique_ptr<SpanRegion> SpanRegion::FromSurface(const platform::Surface& surface)
{
    auto region = std::make_unique<SpanRegion>();
    region->ResizeEmpty(0, surface.Height(), 2);
    const int bpp = surface.Format().BytesPerPixel();
    SpanBuffer spans;
    for (int y = 0; y < surface.Height(); ++y) {
        const uint8_t* row = surface.Row(y);
        spans.Reset();
        int runStart = -1;
        // The scan goes one column past the right edge, where lit stays false, so a run reaching
        // the edge is closed: with width 4 and columns 2 and 3 lit, x = 4 adds [2, 4).
        for (int x = 0; x <= surface.Width(); ++x) {
            bool lit = false;
            if (x < surface.Width()) {
                const uint8_t* p = row + x * bpp;
                if (bpp == 2)
                    lit = (p[0] | p[1]) != 0;
                else if (bpp == 3)
                    lit = (p[0] | p[1] | p[2]) != 0;
                else
                    lit = (p[0] | p[1] | p[2] | p[3]) != 0;
            }
            if (lit && runStart < 0) {
                runStart = x;
            } else if (!lit && runStart >= 0) {
                spans.Add(runStart, x);
                runStart = -1;
            }
        }
        region->SetRow(y, spans.Size(), spans.starts.data(), spans.ends.data());
    }
    return region;
}

void DrawRegionGdi(const SpanRegion& region, unsigned colour, platform::Surface* surface)
{
    const uint32_t value = PackColorRef(surface->Format(), colour);
    for (int r = 0; r < region.rows; ++r) {
        const int y = region.top + r;
        for (int k = 0; k < region.counts[r]; ++k) {
            const Rect line{region.Starts(r)[k], y, region.Ends(r)[k], y + 1};
            surface->Fill(&line, value);
        }
    }
}
