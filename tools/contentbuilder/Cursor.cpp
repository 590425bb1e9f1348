// The mouse cursor, the sprite "bmp\cursor": an arrow whose tip is the picture's top-left corner,
// because the cursor's default hot spot is (0, 0).

#include "AssetFamilies.h"

#include "Canvas.h"

void BuildCursor(BuildContext& context)
{
    Canvas canvas(32, 32, true);
    cairo_t* cr = canvas.Cr();
    auto arrow = [cr](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 1 + dx, 1 + dy);
        cairo_line_to(cr, 1 + dx, 23 + dy);
        cairo_line_to(cr, 7 + dx, 18 + dy);
        cairo_line_to(cr, 11 + dx, 27 + dy);
        cairo_line_to(cr, 15 + dx, 25 + dy);
        cairo_line_to(cr, 11 + dx, 16 + dy);
        cairo_line_to(cr, 18 + dx, 16 + dy);
        cairo_close_path(cr);
    };
    arrow(2, 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);  // soft shadow
    cairo_fill(cr);
    arrow(0, 0);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 16, 26);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.97, 0.85);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.90, 0.72, 0.30);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    SetRgb(cr, 0x201408);
    cairo_stroke(cr);
    context.data.Write("bmp\\cursor.png", canvas.Png());
}
