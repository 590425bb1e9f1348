/*
 * Blends a picture onto a target through its alpha plane. The requested rectangle is cut in
 * picture coordinates, moved to target coordinates, cut again and moved back, so that three row
 * pointers start at the same visible pixel. WithPixelType then picks the row loop for the pixel
 * layout once per call.
 */
#include "image/DrawImageAlpha.h"

#include "image/BlendRows.h"

namespace {

template <typename P>
void BlendThroughAlpha(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, const uint8_t* alpha,
                       int alphaPitch, int width, int height)
{
    // Offsets are computed in ptrdiff_t, so row times pitch is not limited to the range of int.
    for (int row = 0; row < height; ++row)
        BlendRowThroughAlpha<P>(dst + static_cast<ptrdiff_t>(row) * dstPitch, src + static_cast<ptrdiff_t>(row) * srcPitch,
                                alpha + static_cast<ptrdiff_t>(row) * alphaPitch, width);
}

}  // namespace

void DrawImageAlpha(platform::Surface* target, int x, int y, const Image* src, const Rect& source)
{
    if (!target || !src || !src->surface || !src->alpha)
        return;
    const platform::Surface& pixels = *src->surface;
    if (pixels.Format().bitsPerPixel != target->Format().bitsPerPixel)
        return;
    // Cut the rectangle to the picture (its surface and its plane) and then to the target.
    const int width = src->width < pixels.Width() ? src->width : pixels.Width();
    const int height = src->height < pixels.Height() ? src->height : pixels.Height();
    Rect s = IntersectRects(source, Rect{0, 0, width, height});
    const Rect placed{x + s.left, y + s.top, x + s.right, y + s.bottom};
    const Rect visible = IntersectRects(placed, Rect{0, 0, target->Width(), target->Height()});
    if (visible.IsEmpty())
        return;
    // The target cut must move the source too: with x = -10 and a source left of 0, visible.left
    // is 0 and s.left becomes 10.
    s = Rect{visible.left - x, visible.top - y, visible.right - x, visible.bottom - y};

    const int bytes = pixels.Format().BytesPerPixel();
    uint8_t* dst = target->Row(visible.top) + visible.left * bytes;
    const uint8_t* from = pixels.Row(s.top) + s.left * bytes;
    // The plane has one byte per pixel and no row padding, so its stride is the picture width, not
    // the surface pitch.
    const uint8_t* alpha = src->alpha + static_cast<ptrdiff_t>(s.top) * src->width + s.left;
    const int w = visible.Width();
    const int h = visible.Height();
    WithPixelType(LayoutOf(pixels.Format()), [&](auto pixel) {
        BlendThroughAlpha<decltype(pixel)>(dst, target->Pitch(), from, pixels.Pitch(), alpha, src->width, w, h);
    });
}
