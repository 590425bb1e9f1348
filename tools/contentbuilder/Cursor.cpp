// The mouse cursor, the sprite "bmp\cursor": an arrow whose tip is each frame's top-left corner,
// because the cursor's default hot spot is (0, 0). The frames and their times are described in
// content/sprites/cursor.txt; frame 0 is the plain arrow, frames 1 to 3 carry a glint.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"

namespace {

const int kFrameSize = 32;
const int kFrames = 4;

void ArrowPath(cairo_t* cr, double dx, double dy)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 1 + dx, 1 + dy);
    cairo_line_to(cr, 1 + dx, 23 + dy);
    cairo_line_to(cr, 7 + dx, 18 + dy);
    cairo_line_to(cr, 11 + dx, 27 + dy);
    cairo_line_to(cr, 15 + dx, 25 + dy);
    cairo_line_to(cr, 11 + dx, 16 + dy);
    cairo_line_to(cr, 18 + dx, 16 + dy);
    cairo_close_path(cr);
}

void DrawArrow(cairo_t* cr, int frame)
{
    ArrowPath(cr, 2, 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);  // soft shadow
    cairo_fill(cr);
    ArrowPath(cr, 0, 0);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 16, 26);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.97, 0.85);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.90, 0.72, 0.30);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    if (frame > 0) {
        // A bright band across the arrow, further down in each frame.
        const double at = 4.0 + 6.0 * frame;
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_pattern_t* glint = cairo_pattern_create_linear(0, at - 5, 3, at + 5);
        cairo_pattern_add_color_stop_rgba(glint, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(glint, 0.5, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(glint, 1, 1, 1, 1, 0);
        cairo_set_source(cr, glint);
        cairo_paint(cr);
        cairo_pattern_destroy(glint);
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    SetRgb(cr, 0x201408);
    cairo_stroke(cr);
}

}  // namespace

void BuildCursor(BuildContext& context)
{
    Canvas canvas(kFrameSize, kFrameSize * kFrames, true);
    cairo_t* cr = canvas.Cr();
    for (int frame = 0; frame < kFrames; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 0, frame * kFrameSize);
        cairo_rectangle(cr, 0, 0, kFrameSize, kFrameSize);
        cairo_clip(cr);
        DrawArrow(cr, frame);
        cairo_restore(cr);
    }
    context.data.Write("bmp\\cursor.png", PngBytes(canvas, CompileSpriteBlock(context, "sprites/cursor.txt")));
}
