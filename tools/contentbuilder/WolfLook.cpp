/*
 * Helpers that work on the cairo context's current path: Ellipse replaces that path, and the two
 * fill functions paint it, outline it and use it up.
 */
#include "WolfLook.h"

#include <cmath>

void FillAndOutline(cairo_t* cr, uint32_t rgb, double width)
{
    SetRgb(cr, rgb);
    cairo_fill_preserve(cr);
    SetRgb(cr, kWolfOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    // The path keeps its shape after the restore, so a later stroke has an even width instead of
    // being stretched by rx and ry.
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void FillShadedFur(cairo_t* cr, double lx, double ly, double lightRadius, double cx, double cy, double r, double width)
{
    cairo_pattern_t* shade = cairo_pattern_create_radial(lx, ly, lightRadius, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.66, 0.68, 0.73);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.42, 0.44, 0.50);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this releases just ours.
    cairo_pattern_destroy(shade);
    SetRgb(cr, kWolfOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
