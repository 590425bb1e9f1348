// The sector6 kind's slice tiles, each repeated across a 48 x 48 disc by the game:
// "bmp\Sector6\empty", "P" (paper), "R" (rock) and "S" (scissors). None is pure black, the
// colour key of the discs.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"

#include <cmath>
#include <string>

namespace {

const int kTile = 12;

void Tile(BuildContext& context, const char* name, uint32_t ground, uint32_t mark, int pattern)
{
    Canvas canvas(kTile, kTile, false);
    cairo_t* cr = canvas.Cr();
    SetRgb(cr, ground);
    cairo_paint(cr);
    SetRgb(cr, mark);
    cairo_set_line_width(cr, 1.5);
    switch (pattern) {
    case 0:  // ruled paper
        cairo_move_to(cr, 0, 4.5);
        cairo_line_to(cr, kTile, 4.5);
        cairo_move_to(cr, 0, 10.5);
        cairo_line_to(cr, kTile, 10.5);
        cairo_stroke(cr);
        break;
    case 1:  // pebbles of rock
        cairo_arc(cr, 3.5, 3.5, 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 9, 8.5, 2.6, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case 2:  // crossed blades
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, kTile - 1, kTile - 1);
        cairo_move_to(cr, kTile - 1, 1);
        cairo_line_to(cr, 1, kTile - 1);
        cairo_stroke(cr);
        break;
    case 3:  // empty: a plain ground with a glint
        cairo_arc(cr, kTile / 2.0, kTile / 2.0, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    context.data.Write(std::string("bmp\\Sector6\\") + name + ".png", PngBytes(canvas));
}

}  // namespace

void BuildSector6Pictures(BuildContext& context)
{
    // No dark ground: a ball is all slices, and it rolls on the dark disc and waits in the dark tube.
    Tile(context, "empty", 0xB8A8E0, 0xE4DCF8, 3);
    Tile(context, "P", 0xF2EEDC, 0x7090C0, 0);
    Tile(context, "R", 0xA89C8C, 0x4A443E, 1);
    Tile(context, "S", 0xE8503C, 0xFFE0A0, 2);
}
