#include "draw/ThickLine.h"

#include <algorithm>

#include "image/PixelFormats.h"

namespace {

// The segment in doubled coordinates, so that pixel centres (x + 0.5) are whole numbers and the
// test of a pixel is exact integer arithmetic.
struct DoubledSegment {
    int64_t ax, ay, bx, by;
    int64_t reach;  // the pen width: half the width, doubled

    bool Covers(int x, int y) const
    {
        const int64_t px = 2 * int64_t{x} + 1, py = 2 * int64_t{y} + 1;
        const int64_t ex = bx - ax, ey = by - ay;
        const int64_t length2 = ex * ex + ey * ey;
        const int64_t t = (px - ax) * ex + (py - ay) * ey;
        if (length2 == 0 || t <= 0)
            return (px - ax) * (px - ax) + (py - ay) * (py - ay) <= reach * reach;
        if (t >= length2)
            return (px - bx) * (px - bx) + (py - by) * (py - by) <= reach * reach;
        const int64_t cross = (px - ax) * ey - (py - ay) * ex;
        return cross * cross <= reach * reach * length2;
    }
};

}  // namespace

void DrawThickLine(platform::Surface* surface, int x0, int y0, int x1, int y1, int width, uint32_t colorRef)
{
    if (!surface || width <= 0)
        return;
    const DoubledSegment segment{2 * int64_t{x0}, 2 * int64_t{y0}, 2 * int64_t{x1}, 2 * int64_t{y1}, width};
    const int half = width / 2 + 1;
    const int left = std::max(0, std::min(x0, x1) - half);
    const int right = std::min(surface->Width(), std::max(x0, x1) + half);
    const int top = std::max(0, std::min(y0, y1) - half);
    const int bottom = std::min(surface->Height(), std::max(y0, y1) + half);
    const uint32_t value = PackColorRef(surface->Format(), colorRef);
    // The pen's shape is convex, so each row it touches is one run of pixels.
    for (int y = top; y < bottom; ++y) {
        int first = left;
        while (first < right && !segment.Covers(first, y))
            ++first;
        int last = right;
        while (last > first && !segment.Covers(last - 1, y))
            --last;
        if (first < last) {
            const Rect run{first, y, last, y + 1};
            surface->Fill(&run, value);
        }
    }
}
