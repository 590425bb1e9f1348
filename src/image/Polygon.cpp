/*
 * Holds integer polygons and turns them into spans, one list per row. ScanConvertPolygon takes the
 * row band from BoundingBox, walks each edge downwards to collect sorted crossings, then pairs
 * them into the spans of a SpanRegion. It does not depend on the winding, so Orient need not be
 * called first.
 */
#include "image/Polygon.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "image/SpanRegion.h"

Polygon::Polygon(int capacity) : capacity(capacity > 0 ? capacity : 0)
{
    // A capacity of 0 or less still gets one element, so x and y are real arrays. Their values are
    // unset until the caller fills them.
    x = new int[this->capacity > 0 ? this->capacity : 1];
    y = new int[this->capacity > 0 ? this->capacity : 1];
}

Polygon::~Polygon()
{
    delete[] x;
    delete[] y;
}

bool Polygon::IsEmpty()
{
    if (count < 3)
        count = 0;
    return count == 0;
}

void Polygon::Orient()
{
    if (IsEmpty())
        return;
    // Cross product of the first two edges: (0,0), (10,0), (10,10) gives 10 * 10 - 0 * 0 = 100 and
    // stays. The reverse order gives -100 and is turned round, as are three points in line, which
    // give 0.
    const long long turn = static_cast<long long>(y[2] - y[1]) * (x[1] - x[0]) -
                           static_cast<long long>(x[2] - x[1]) * (y[1] - y[0]);
    if (turn < 1) {
        std::reverse(x, x + count);
        std::reverse(y, y + count);
    }
}

void Polygon::BoundingBox(Rect* out) const
{
    if (count < 2) {
        const int px = count > 0 ? x[0] : 0;
        const int py = count > 0 ? y[0] : 0;
        *out = Rect{px, py, px, py};
        return;
    }
    Rect box{x[0], y[0], x[0], y[0]};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, x[i]);
        box.top = std::min(box.top, y[i]);
        box.right = std::max(box.right, x[i]);
        box.bottom = std::max(box.bottom, y[i]);
    }
    // Right and bottom are exclusive: points (2,3) and (7,9) give the box 2, 3, 8, 10.
    box.right += 1;
    box.bottom += 1;
    *out = box;
}

std::unique_ptr<SpanRegion> ScanConvertPolygon(const Polygon& polygon)
{
    Rect box;
    polygon.BoundingBox(&box);
    const int bandRows = box.bottom - box.top;
    auto region = std::make_unique<SpanRegion>();
    if (polygon.count < 3) {
        region->ResizeEmpty(box.top, bandRows, 2);
        return region;
    }

    // Crossings per row, each list kept sorted (a new x goes after equal values).
    std::vector<std::vector<int>> crossings(bandRows);
    size_t busiest = 0;
    for (int i = 0; i < polygon.count; ++i) {
        const int j = i + 1 < polygon.count ? i + 1 : 0;
        if (polygon.y[i] == polygon.y[j])
            continue;
        const bool down = polygon.y[i] < polygon.y[j];
        const int xu = down ? polygon.x[i] : polygon.x[j];
        const int yu = down ? polygon.y[i] : polygon.y[j];
        const int xl = down ? polygon.x[j] : polygon.x[i];
        const int yl = down ? polygon.y[j] : polygon.y[i];
        const long long dx = static_cast<long long>(xl) - xu;
        const long long dy = static_cast<long long>(yl) - yu;
        const int step = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
        const long long adx = std::llabs(dx);
        long long error = 0;
        int cx = xu;
        // The lower end is left out, so a vertex joining two descending edges counts once and each
        // row gets an even number of crossings.
        for (int row = yu; row < yl; ++row) {
            std::vector<int>& list = crossings[row - box.top];
            list.insert(std::upper_bound(list.begin(), list.end(), cx), cx);
            busiest = std::max(busiest, list.size());
            error += adx;
            // Whole-number stepping without division: from (0,0) to (5,2), error reaches 5 after
            // row 0 and drops to 1 in two steps, so row 1 crosses at x = 2.
            while (error > dy) {
                error -= dy;
                cx += step;
            }
        }
    }

    // The crossing room starts at 10 per row and grows by 4; the region gets half of it.
    int room = 10;
    // With 11 crossings room becomes 14, giving space for 7 spans, enough for the 5 pairs the row
    // can form.
    while (static_cast<size_t>(room) < busiest)
        room += 4;
    region->ResizeEmpty(box.top, bandRows, room / 2);
    std::vector<int> starts;
    std::vector<int> ends;
    for (int r = 0; r < bandRows; ++r) {
        const std::vector<int>& list = crossings[r];
        starts.clear();
        ends.clear();
        for (size_t k = 0; k + 1 < list.size(); k += 2) {
            starts.push_back(list[k]);
            ends.push_back(list[k + 1] + 1);
        }
        region->SetRow(r, static_cast<int>(starts.size()), starts.data(), ends.data());
    }
    return region;
}
