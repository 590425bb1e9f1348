/*
 * Draws a picture by choosing one of three routes: run-length data goes to DrawRleImage, a surface
 * with an alpha plane to DrawImageAlpha, and a plain surface to a blit. The two surface routes
 * share ClipImageRect, which yields matching source and destination rectangles.
 */
#include "image/DrawImage.h"

#include "image/DrawImageAlpha.h"
#include "image/Rle.h"

bool ClipImageRect(const platform::Surface* target, int width, int height, int x, int y, const Rect* clip, Rect* source,
                   Rect* destination)
{
    const Rect bounds{0, 0, target->Width(), target->Height()};
    const Rect limit = clip ? IntersectRects(*clip, bounds) : bounds;
    const Rect whole = RectAt(x, y, width, height);
    // A 100 x 50 picture at (-10, 5) on a 640 x 480 target is visible in {0, 5, 90, 55};
    // subtracting the position gives source {10, 0, 100, 50}.
    const Rect visible = IntersectRects(whole, limit);
    if (visible.IsEmpty())
        return false;
    *destination = visible;
    *source = Rect{visible.left - x, visible.top - y, visible.right - x, visible.bottom - y};
    return true;
}

void DrawImage(platform::Surface* target, const Image* image, int x, int y, const Rect* clip)
{
    if (!target || !image)
        return;
    // Tested before the surface, because run-length pixels live in rleData and the surface check
    // would drop them.
    if (image->IsRle()) {
        DrawRleImage(target, image, x, y, clip);
        return;
    }
    if (!image->surface)
        return;
    Rect source;
    Rect destination;
    if (!ClipImageRect(target, image->width, image->height, x, y, clip, &source, &destination))
        return;
    // A picture with an alpha plane is always blended, even when its surface also has a key.
    if (image->alpha) {
        // Takes the unclipped x and y, since DrawImageAlpha adds the source offset itself.
        DrawImageAlpha(target, x, y, image, source);
        return;
    }
    target->Blit(destination.left, destination.top, *image->surface, source, image->surface->HasColorKey());
}
