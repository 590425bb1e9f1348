#pragma once

// A screen rectangle: left and top inclusive, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The rectangle of width by height at (x, y); the right and bottom edges stop at the largest int,
// so a picture placed near the edge of the type still has a rectangle.
inline Rect RectAt(int x, int y, int width, int height)
{
    constexpr long long kMax = 2147483647;
    const long long right = static_cast<long long>(x) + width;
    const long long bottom = static_cast<long long>(y) + height;
    return Rect{x, y, static_cast<int>(right > kMax ? kMax : right), static_cast<int>(bottom > kMax ? kMax : bottom)};
}

// The overlap of two rectangles; empty (possibly with right < left) when they do not meet.
inline Rect IntersectRects(const Rect& a, const Rect& b)
{
    Rect r;
    r.left = a.left > b.left ? a.left : b.left;
    r.top = a.top > b.top ? a.top : b.top;
    r.right = a.right < b.right ? a.right : b.right;
    r.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return r;
}

// In place: below lo becomes lo, then above hi becomes hi (so an inverted range gives hi).
inline void ClampInt(int& value, int lo, int hi)
{
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
}

// Each edge of r clamped into bounds, the left and right between bounds' left and right, the
// top and bottom between its top and bottom.
inline Rect ClampRect(Rect r, const Rect& bounds)
{
    ClampInt(r.left, bounds.left, bounds.right);
    ClampInt(r.top, bounds.top, bounds.bottom);
    ClampInt(r.right, bounds.left, bounds.right);
    ClampInt(r.bottom, bounds.top, bounds.bottom);
    return r;
}
