#include "draw/Rotation.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "draw/ImageScaling.h"
#include "image/DrawImage.h"
#include "image/PixelFormats.h"
#include "image/Polygon.h"

namespace {

// One byte per pixel: alpha planes.
struct PixelPlane {
    using Value = uint8_t;
    static constexpr int kBytes = 1;
    static Value Load(const uint8_t* p) { return *p; }
    static void Store(uint8_t* p, Value v) { *p = v; }
};

// Colour bytes as the key test sees them: 16 bits, three bytes or the whole 32-bit word.
template <typename P>
uint32_t KeyBits(uint32_t key)
{
    if constexpr (P::kBytes == 2)
        return key & 0xFFFF;
    else if constexpr (P::kBytes == 3)
        return key & 0xFFFFFF;
    else
        return key;
}

struct Plane {
    uint8_t* pixels;
    int pitch;
    int width;
    int height;
};

// The mapping of one draw: target (x, y) shows texel ((x - dx) C + (y - dy) S + sx,
// (dx - x) S + (y - dy) C + sy), stepped per pixel by (dU, dV) in 16.16 fixed point.
struct Mapping {
    int dx;
    int dy;
    int sx;
    int sy;
    double c;
    double s;
    int32_t du;
    int32_t dv;
};

inline bool Inside(int32_t u, int32_t v, int w, int h)
{
    const int col = u >> 16;
    const int row = v >> 16;
    return col >= 0 && col < w && row >= 0 && row < h;
}

template <typename P, bool kKeyed>
void RotateSpans(const Plane& dst, const Plane& src, const SpanRegion& region, const Mapping& m, uint32_t key)
{
    const typename P::Value keyValue = static_cast<typename P::Value>(KeyBits<P>(key));
    for (int r = 0; r < region.rows; ++r) {
        const int y = region.top + r;
        uint8_t* row = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch;
        for (int k = 0; k < region.Count(r); ++k) {
            int x0 = region.Starts(r)[k];
            int x1 = region.Ends(r)[k];
            int32_t u = static_cast<int32_t>(std::lrint(((x0 - m.dx) * m.c + (y - m.dy) * m.s + m.sx) * 65536.0));
            int32_t v = static_cast<int32_t>(std::lrint(((m.dx - x0) * m.s + (y - m.dy) * m.c + m.sy) * 65536.0));
            // Trim both ends to the texels that lie in the source: no test inside the copy loop.
            while (x0 < x1 && !Inside(u, v, src.width, src.height)) {
                u = static_cast<int32_t>(static_cast<uint32_t>(u) + static_cast<uint32_t>(m.du));
                v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(m.dv));
                ++x0;
            }
            while (x0 < x1) {
                const uint32_t n = static_cast<uint32_t>(x1 - 1 - x0);
                const auto ul = static_cast<int32_t>(static_cast<uint32_t>(u) + n * static_cast<uint32_t>(m.du));
                const auto vl = static_cast<int32_t>(static_cast<uint32_t>(v) + n * static_cast<uint32_t>(m.dv));
                if (Inside(ul, vl, src.width, src.height))
                    break;
                --x1;
            }
            // Locals, so the byte stores cannot make the compiler reload them per pixel.
            const uint8_t* const texels = src.pixels;
            const ptrdiff_t pitch = src.pitch;
            const int32_t du = m.du;
            const int32_t dv = m.dv;
            uint8_t* d = row + x0 * P::kBytes;
            uint8_t* const end = row + x1 * P::kBytes;
            for (; d < end; d += P::kBytes) {
                const typename P::Value value = P::Load(texels + (v >> 16) * pitch + (u >> 16) * P::kBytes);
                if (!kKeyed || value != keyValue)
                    P::Store(d, value);
                u += du;
                v += dv;
            }
        }
    }
}

struct PointD {
    double x;
    double y;
};

// The part of a convex polygon on the inner side of one edge of a box (Sutherland-Hodgman).
// side(p) is the signed distance inside; points on the edge count as inside.
template <typename Side>
std::vector<PointD> ClipAgainst(const std::vector<PointD>& points, Side side)
{
    std::vector<PointD> out;
    for (size_t i = 0; i < points.size(); ++i) {
        const PointD& a = points[i];
        const PointD& b = points[(i + 1) % points.size()];
        const double da = side(a);
        const double db = side(b);
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            const double t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

// The rotated corners cut to the target with a wide margin, so that the scan conversion stays
// within a bounded area whatever the scale; a polygon that already lies within the margin comes
// back unchanged.
std::vector<PointD> ClipToTarget(std::vector<PointD> points, int targetWidth, int targetHeight)
{
    constexpr double kMargin = 1024.0;
    const double left = -kMargin;
    const double top = -kMargin;
    const double right = targetWidth + kMargin;
    const double bottom = targetHeight + kMargin;
    points = ClipAgainst(points, [&](const PointD& p) { return p.x - left; });
    points = ClipAgainst(points, [&](const PointD& p) { return right - p.x; });
    points = ClipAgainst(points, [&](const PointD& p) { return p.y - top; });
    points = ClipAgainst(points, [&](const PointD& p) { return bottom - p.y; });
    return points;
}

// The target area of the rotated source, cut to the clip or the target and to the target anyway.
std::unique_ptr<SpanRegion> DestinationRegion(const Mapping& m, double scale, int w, int h, int targetWidth,
                                              int targetHeight, const SpanRegion* clip)
{
    const int us[4] = {0, w, w, 0};
    const int vs[4] = {0, 0, h, h};
    // Beyond this scale every corner that is not the pivot itself lies a billion pixels away:
    // the polygon, scaled about the pivot down to it, covers the target just the same, and its
    // corners stay small enough for the clipping to keep pixel precision.
    constexpr double kCap = 1.0e9;
    std::vector<PointD> points;
    if (scale <= kCap) {
        const double s2 = scale * scale;
        for (int i = 0; i < 4; ++i)
            points.push_back({m.dx + s2 * (m.c * (us[i] - m.sx) - m.s * (vs[i] - m.sy)),
                              m.dy + s2 * (m.s * (us[i] - m.sx) + m.c * (vs[i] - m.sy))});
    } else {
        const double c = m.c * scale;
        const double s = m.s * scale;
        for (int i = 0; i < 4; ++i)
            points.push_back({m.dx + kCap * (c * (us[i] - m.sx) - s * (vs[i] - m.sy)),
                              m.dy + kCap * (s * (us[i] - m.sx) + c * (vs[i] - m.sy))});
    }
    points = ClipToTarget(points, targetWidth, targetHeight);
    Polygon corners(static_cast<int>(points.size()) + 1);
    for (const PointD& p : points) {
        corners.x[corners.count] = static_cast<int>(std::nearbyint(p.x));
        corners.y[corners.count] = static_cast<int>(std::nearbyint(p.y));
        ++corners.count;
    }
    auto region = ScanConvertPolygon(corners);
    if (clip)
        region->Intersect(*clip);
    region->ClipToRect(0, 0, targetWidth, targetHeight);
    return region;
}

}  // namespace

void RotateBlit(int dx, int dy, double angle, double scale, int sx, int sy, const Image* src, Image* dst,
                const SpanRegion* clip, bool useKey)
{
    // A turn or scale that is no number draws nothing, as a vanishing scale does.
    if (!src || !dst || !std::isfinite(angle) || !std::isfinite(scale) || !(scale >= 0.001))
        return;
    const double a = std::fmod(angle, 2.0 * std::numbers::pi);
    Mapping m{dx, dy, sx, sy, std::cos(-a) / scale, std::sin(-a) / scale, 0, 0};
    m.du = static_cast<int32_t>(std::lrint(m.c * 65536.0));
    m.dv = static_cast<int32_t>(std::lrint(-m.s * 65536.0));

    if (src->surface && dst->surface && src->surface->Format().bitsPerPixel == dst->surface->Format().bitsPerPixel) {
        const platform::Surface* from = src->surface;
        platform::Surface* to = dst->surface;
        const bool keyed = useKey && from->HasColorKey();
        const uint32_t key = from->ColorKey();
        const Plane source{const_cast<uint8_t*>(from->Pixels()), from->Pitch(), from->Width(), from->Height()};
        const Plane target{to->Pixels(), to->Pitch(), to->Width(), to->Height()};
        auto region = DestinationRegion(m, scale, source.width, source.height, target.width, target.height, clip);
        switch (from->Format().BytesPerPixel()) {
        case 2:
            keyed ? RotateSpans<Pixel565, true>(target, source, *region, m, key)
                  : RotateSpans<Pixel565, false>(target, source, *region, m, key);
            break;
        case 3:
            keyed ? RotateSpans<Pixel24, true>(target, source, *region, m, key)
                  : RotateSpans<Pixel24, false>(target, source, *region, m, key);
            break;
        case 4:
            keyed ? RotateSpans<Pixel32, true>(target, source, *region, m, key)
                  : RotateSpans<Pixel32, false>(target, source, *region, m, key);
            break;
        default: break;
        }
    }
    if (src->alpha && dst->alpha) {
        const Plane source{src->alpha, src->width, src->width, src->height};
        const Plane target{dst->alpha, dst->width, dst->width, dst->height};
        auto region = DestinationRegion(m, scale, source.width, source.height, target.width, target.height, clip);
        RotateSpans<PixelPlane, false>(target, source, *region, m, 0);
    }
}

int RotationSide(int w, int h)
{
    return static_cast<int>(std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h)) + 1;
}

void RotatedImage::SetSource(const Image* src)
{
    source = src;
    if (!src)
        return;
    const int side = RotationSide(src->width, src->height);
    work.CreateWithAlpha(side, side);
    half.CreateWithAlpha(side / 2, side / 2);
}

void RotatedImage::Draw(platform::Surface* target, int x, int y, double angle, double scale, const SpanRegion* clip)
{
    if (!source)
        return;
    const int ww = work.surface ? work.surface->Width() : 0;
    const int wh = work.surface ? work.surface->Height() : 0;
    if (work.alpha)
        std::memset(work.alpha, 0, static_cast<size_t>(ww) * wh);
    RotateBlit(ww / 2, wh / 2, angle, scale, source->width / 2, source->height / 2, source, &work, clip, false);
    HalveImage(0, 0, &work, 0, 0, &half, ww / 2, wh / 2);
    DrawImage(target, &half, x - ww / 4, y - wh / 4, nullptr);
}

void MakeRotatedImage(Image* out, const Image* src, double angle)
{
    if (!out || !src || !src->surface)
        return;
    const int side = RotationSide(src->surface->Width(), src->surface->Height());
    Image work;
    if (!work.CreateWithAlpha(side, side) || !out->CreateWithAlpha(side / 2, side / 2))
        return;
    std::memset(work.alpha, 0, static_cast<size_t>(side) * side);
    RotateBlit(side / 2, side / 2, angle, 1.0, src->width / 2, src->height / 2, src, &work, nullptr, false);
    HalveImage(0, 0, &work, 0, 0, out, side / 2, side / 2);
}
