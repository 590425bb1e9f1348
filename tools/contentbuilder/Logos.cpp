// The two opening pictures: "bmp\Logo" (the game's wheel emblem and title) and "bmp\Studio-Logo",
// each a full 800 x 600 screen.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"
#include "PictureWords.h"

#include <cmath>

namespace {

// Paints two full-screen pictures and writes each to the data folder as a PNG. BuildLogos hands
// each drawing function a fresh canvas; the function first paints all of it, then lays shapes and
// text on top in call order, so reordering the calls changes what covers what.
void DrawGameLogo(const BuildContext& context, Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_radial(400, 260, 40, 400, 300, 520);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.22, 0.42);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.02, 0.03, 0.08);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context keeps its own reference to its source, so ours can be dropped once the paint is
    // done.
    cairo_pattern_destroy(sky);

    const std::vector<uint32_t> palette = {0xD23C3C, 0x3C8CD2, 0x3CB45A, 0xE6C83C, 0x9B5AC8};
    DrawWheel(cr, 400, 250, 95, 190, 3, 10, palette);
    // The inner floor where the balls roll.
    cairo_arc(cr, 400, 250, 93, 0, 2 * M_PI);
    SetRgb(cr, 0x1A2030);
    cairo_fill(cr);
    DrawBall(cr, 370, 225, 22, 0xE04848);
    DrawBall(cr, 432, 262, 22, 0x4898E0);
    DrawBall(cr, 385, 290, 22, 0x48C060);

    SetRgb(cr, 0xF0D070);
    CentredText(cr, FontFace(context, Face::SerifBold), 84, PictureWord(context, "logo_title", "all"), 400, 530, 6, 0x301808);
    SetRgb(cr, 0xA8B4D0);
    CentredText(cr, FontFace(context, Face::Sans), 22, PictureWord(context, "logo_motto", "all"), 400, 570);
}

void DrawStudioLogo(const BuildContext& context, Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    SetRgb(cr, 0x050608);
    cairo_paint(cr);
    // A crescent moon: a disc with a second one cut out of it.
    cairo_push_group(cr);
    cairo_arc(cr, 400, 240, 110, 0, 2 * M_PI);
    // The gradient runs between opposite corners of the disc's bounding box: 400 - 110 = 290 and
    // 240 - 110 = 130, to 510 and 350.
    cairo_pattern_t* glow = cairo_pattern_create_linear(290, 130, 510, 350);
    cairo_pattern_add_color_stop_rgb(glow, 0, 0.92, 0.94, 1.0);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.45, 0.55, 0.75);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // CLEAR erases only inside the group, so the dark background painted earlier survives under
    // the cut.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, 455, 205, 100, 0, 2 * M_PI);
    cairo_fill(cr);
    // Popping also restores the state saved by the push, so the paint below uses the normal
    // operator again, not CLEAR.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);

    SetRgb(cr, 0xDCE4F4);
    CentredText(cr, FontFace(context, Face::Sans), 64, PictureWord(context, "studio_name", "all"), 400, 450);
    SetRgb(cr, 0x7888A8);
    CentredText(cr, FontFace(context, Face::Sans), 26, PictureWord(context, "studio_motto", "all"), 400, 495);
}

}  // namespace

void BuildLogos(BuildContext& context)
{
    {
        // The block ends this canvas's life before the next is made.
        Canvas canvas(800, 600, false);
        DrawGameLogo(context, canvas);
        context.data.Write("bmp\\Logo.png", PngBytes(canvas));
    }
    {
        Canvas canvas(800, 600, false);
        DrawStudioLogo(context, canvas);
        context.data.Write("bmp\\Studio-Logo.png", PngBytes(canvas));
    }
}
