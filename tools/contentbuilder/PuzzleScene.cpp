// What a puzzle's set-up loads around the wheel, for the demo background "f_metal\metal" and the
// wheel layout "10_5":
// - "bmp\f_metal\metal.jpg": the 800 x 600 background (a plain JPEG of RGB colours); the same
//   file serves as the unshadowed picture the hole of a shattered wheel is cut from;
// - "bmp\f_metal\metal_duga": the arc over the wheel, drawn at (74, -30) with alpha;
// - "bmp\f_metal\metal_inf": the info strip along the top (the panel's area is blacked by the game);
// - "bmp\f_metal\metal_right": the right panel with the tube of reserve balls;
// - "bmp\Shadows\01" .. "05": the shadow the wheel of 1 .. 5 visible rings throws on the
//   background, and "bmp\Shadows\Duga_shadow" for the arc; 800 x 600 alpha planes both, since
//   the game merges them byte by byte;
// - "bmp\10_5.ttl": ten equal sectors (sector 0 centred straight up), six radii (five rings),
//   every cell with four corner points along its middle radius, and its state pictures:
//   "bmp\10_5\normal" behind a normal cell, "bmp\-1" .. "bmp\-5" behind an empty ring (the game
//   names that picture by the visible rings), "bmp\10_5\target" behind the rim cell of a target
//   sector; and "bmp\10_5u.ttl", the same wheel for the pentax kind's upright figures, its cells
//   drawn light ("bmp\10_5u\normal").
// - "bmp\ball" (64 x 64, drawn at half size by the game), "bmp\ball_shadow" (48 x 48, its alpha
//   is the shadow's darkness) and "bmp\ball_spot" (the highlight over a ball, with alpha).
// The puzzle's own sound script (wav\script\metal.dat) is a parameter tree under content/dat.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The wheel square's corner on the screen and the wheel centre in it.
const double kSquareX = 16, kSquareY = 80;
const double kCentre = 256;
const int kSectors = 10;
// Sector 0 is centred straight up: a lost puzzle turns its wheel by pi - k x (2 pi / sectors)
// to bring the empty sector k straight down, where the balls fall out.
const double kFirstAngle = M_PI / 2 - M_PI / kSectors;
const int kRadii[] = {128, 153, 179, 205, 230, 256};
const int kRadiusCount = 6;
// The arc over the wheel and where the game draws it.
const int kArcX = 74, kArcY = -30, kArcWidth = 396, kArcHeight = 150;
const int kRightWidth = 272;

void Brushed(cairo_t* cr, int width, int height, uint32_t seed)
{
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(base, 0, 0.46, 0.49, 0.53);
    cairo_pattern_add_color_stop_rgb(base, 0.5, 0.62, 0.65, 0.69);
    cairo_pattern_add_color_stop_rgb(base, 1, 0.38, 0.40, 0.44);
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);
    // Fine horizontal strokes from a fixed sequence: brushed metal that builds the same every time.
    uint32_t state = seed;
    cairo_set_line_width(cr, 1);
    for (int y = 0; y < height; y += 2) {
        state = state * 1103515245u + 12345u;
        const double shade = ((state >> 16) & 255) / 255.0;
        cairo_set_source_rgba(cr, shade, shade, shade, 0.07);
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, width, y + 0.5);
        cairo_stroke(cr);
    }
}

void Rivet(cairo_t* cr, double x, double y)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(x - 1.5, y - 1.5, 0.5, x, y, 5);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.95, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.32, 0.36);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void BuildBackground(BuildContext& context)
{
    Canvas canvas(800, 600, false);
    cairo_t* cr = canvas.Cr();
    Brushed(cr, 800, 600, 0x5EED);
    // The well the wheel turns in, and the dark disc where the balls roll.
    const double cx = kSquareX + kCentre, cy = kSquareY + kCentre;
    cairo_pattern_t* well = cairo_pattern_create_radial(cx, cy, 100, cx, cy, 262);
    cairo_pattern_add_color_stop_rgb(well, 0, 0.16, 0.17, 0.20);
    cairo_pattern_add_color_stop_rgb(well, 1, 0.28, 0.30, 0.33);
    cairo_set_source(cr, well);
    cairo_arc(cr, cx, cy, 262, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(well);
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - 30, cy - 30, 10, cx, cy, 128);
    cairo_pattern_add_color_stop_rgb(disc, 0, 0.30, 0.24, 0.16);
    cairo_pattern_add_color_stop_rgb(disc, 1, 0.12, 0.09, 0.06);
    cairo_set_source(cr, disc);
    cairo_arc(cr, cx, cy, 128, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        Rivet(cr, cx + 270 * std::cos(a), cy + 270 * std::sin(a));
    }
    context.data.Write("bmp\\f_metal\\metal.jpg", JpegBytes(canvas, 92));
}

void BuildArc(BuildContext& context)
{
    Canvas canvas(kArcWidth, kArcHeight, true);
    cairo_t* cr = canvas.Cr();
    // A bridge of riveted steel over the top of the wheel, centred above its centre.
    const double cx = kSquareX + kCentre - kArcX, cy = kSquareY + kCentre - kArcY;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 290, -M_PI * 0.5 - 0.62, -M_PI * 0.5 + 0.62);
    cairo_arc_negative(cr, cx, cy, 262, -M_PI * 0.5 + 0.62, -M_PI * 0.5 - 0.62);
    cairo_close_path(cr);
    cairo_pattern_t* steel = cairo_pattern_create_linear(0, 0, 0, kArcHeight);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.80, 0.82, 0.86);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.36, 0.38, 0.42);
    cairo_set_source(cr, steel);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(steel);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, 0x25282E);
    cairo_stroke(cr);
    for (int i = -3; i <= 3; ++i) {
        const double a = -M_PI * 0.5 + i * 0.18;
        Rivet(cr, cx + 276 * std::cos(a), cy + 276 * std::sin(a));
    }
    context.data.Write("bmp\\f_metal\\metal_duga.png", PngBytes(canvas));
}

void BuildInfoStrip(BuildContext& context)
{
    Canvas canvas(796, 70, false);
    cairo_t* cr = canvas.Cr();
    Brushed(cr, 796, 70, 0x1F0);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, 0x30343A);
    cairo_rectangle(cr, 12.5, 1.5, 770, 63);
    cairo_stroke(cr);
    Rivet(cr, 6, 35);
    Rivet(cr, 789, 35);
    context.data.Write("bmp\\f_metal\\metal_inf.png", PngBytes(canvas));
}

void BuildRightPanel(BuildContext& context)
{
    Canvas canvas(kRightWidth, 600, false);
    cairo_t* cr = canvas.Cr();
    Brushed(cr, kRightWidth, 600, 0xA11);
    // The tube of reserve balls: slots at x 60 of the panel (588 on the screen), from y 303 down
    // in steps of 39.
    const double tubeX = kSquareX + kCentre + 316 - (800 - kRightWidth);
    cairo_pattern_t* glass = cairo_pattern_create_linear(tubeX - 24, 0, tubeX + 24, 0);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.10, 0.12, 0.16);
    cairo_pattern_add_color_stop_rgb(glass, 0.4, 0.26, 0.30, 0.36);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.08, 0.09, 0.12);
    cairo_set_source(cr, glass);
    cairo_rectangle(cr, tubeX - 24, 275, 48, 325);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // The window behind the targets counter (two digits at 560, 188 on the screen).
    SetRgb(cr, 0x14161A);
    cairo_rectangle(cr, 560 - (800 - kRightWidth) - 6, 182, 76, 56);
    cairo_fill(cr);
    // The field the panel keeps of its own (the game copies it back from an untouched copy).
    SetRgb(cr, 0x3A3E46, 0.6);
    cairo_rectangle(cr, 118, 91, 148, 80);
    cairo_fill(cr);
    for (int y = 20; y < 600; y += 140)
        Rivet(cr, kRightWidth - 12, y);
    context.data.Write("bmp\\f_metal\\metal_right.png", PngBytes(canvas));
}

// An alpha-only picture: black with the given darkness per pixel.
void DarkOnly(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void BuildShadows(BuildContext& context)
{
    const double cx = kSquareX + kCentre, cy = kSquareY + kCentre;
    for (int rings = 1; rings <= 5; ++rings) {
        Canvas canvas(800, 600, true);
        DarkOnly(canvas);
        cairo_t* cr = canvas.Cr();
        // The turning ring throws a soft shadow down to the right; the inner disc stays lit.
        const double outer = kRadii[rings];
        cairo_pattern_t* shade = cairo_pattern_create_radial(cx + 10, cy + 12, outer - 6, cx + 10, cy + 12, outer + 14);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.55);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
        cairo_set_source(cr, shade);
        cairo_arc(cr, cx + 10, cy + 12, outer + 14, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        cairo_pattern_t* inner = cairo_pattern_create_radial(cx - 8, cy - 8, 112, cx - 8, cy - 8, 132);
        cairo_pattern_add_color_stop_rgba(inner, 0, 0, 0, 0, 0.0);
        cairo_pattern_add_color_stop_rgba(inner, 1, 0, 0, 0, 0.45);
        cairo_set_source(cr, inner);
        cairo_arc(cr, cx - 8, cy - 8, 132, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(inner);
        context.data.Write("bmp\\Shadows\\0" + std::to_string(rings) + ".png", PngBytes(canvas));
    }
    Canvas arc(800, 600, true);
    DarkOnly(arc);
    cairo_t* cr = arc.Cr();
    cairo_new_path(cr);
    cairo_arc(cr, cx + 8, cy + 10, 292, -M_PI * 0.5 - 0.62, -M_PI * 0.5 + 0.62);
    cairo_arc_negative(cr, cx + 8, cy + 10, 262, -M_PI * 0.5 + 0.62, -M_PI * 0.5 - 0.62);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    context.data.Write("bmp\\Shadows\\Duga_shadow.png", PngBytes(arc));
}

// A full wheel picture of 512 x 512 in one look; the game copies each cell out of it through
// the cell's region.
void BuildStatePicture(BuildContext& context, const std::string& gamePath, uint32_t face, uint32_t edge)
{
    Canvas canvas(512, 512, false);
    cairo_t* cr = canvas.Cr();
    SetRgb(cr, 0x000000);
    cairo_paint(cr);
    const double step = 2 * M_PI / kSectors;
    for (int ring = 0; ring + 1 < kRadiusCount; ++ring) {
        const double r0 = kRadii[ring], r1 = kRadii[ring + 1];
        for (int s = 0; s < kSectors; ++s) {
            // Sector s spans the wheel angles [first + s step, first + (s + 1) step),
            // counter-clockwise on the screen: Cairo's angles run clockwise, so they are negated.
            const double a0 = -(kFirstAngle + (s + 1) * step), a1 = -(kFirstAngle + s * step);
            cairo_new_path(cr);
            cairo_arc(cr, kCentre, kCentre, r1 - 1.5, a0 + 0.012, a1 - 0.012);
            cairo_arc_negative(cr, kCentre, kCentre, r0 + 1.5, a1 - 0.012, a0 + 0.012);
            cairo_close_path(cr);
            cairo_pattern_t* shade = cairo_pattern_create_radial(kCentre, kCentre, r0, kCentre, kCentre, r1);
            const double red = ((face >> 16) & 255) / 255.0, green = ((face >> 8) & 255) / 255.0,
                         blue = (face & 255) / 255.0;
            const double lift = (s % 2) ? 0.9 : 1.0;
            cairo_pattern_add_color_stop_rgb(shade, 0, red * 0.65 * lift, green * 0.65 * lift, blue * 0.65 * lift);
            cairo_pattern_add_color_stop_rgb(shade, 0.5, red * lift, green * lift, blue * lift);
            cairo_pattern_add_color_stop_rgb(shade, 1, red * 0.55 * lift, green * 0.55 * lift, blue * 0.55 * lift);
            cairo_set_source(cr, shade);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(shade);
            cairo_set_line_width(cr, 1.5);
            SetRgb(cr, edge);
            cairo_stroke(cr);
        }
    }
    context.data.Write(gamePath, PngBytes(canvas));
}

void AppendU32(std::vector<uint8_t>* out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void AppendF32(std::vector<uint8_t>* out, float f)
{
    uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    AppendU32(out, bits);
}

void AppendChunk(std::vector<uint8_t>* out, uint32_t type, const std::vector<uint8_t>& payload)
{
    AppendU32(out, type);
    AppendU32(out, static_cast<uint32_t>(payload.size()));
    out->insert(out->end(), payload.begin(), payload.end());
}

// The upright pictures of the pentax kind (58 x 58, a figure of radius 24) are drawn on the rim
// cell's second corner point: its layout "10_5u" puts that point in the middle of the sector and
// as far out as the rim cell reaches (the game finds a point's cell by where it lies), so that the
// figure lies on the wheel (rim and second ring, drawn light so its black lines read), not over
// the dark ball disc.
const double kUprightRadius = kRadii[1] - 1.5;

// A layout file over the ten sectors and six radii: its state pictures and each cell's four corner
// points along its middle radius, evenly across the sector (or, with uprightPoint, the rim cell's
// second point placed for an upright picture).
void BuildLayout(BuildContext& context, const std::string& name, bool uprightPoint)
{
    std::vector<uint8_t> file;
    // State pictures by cell state: 0 normal, 1 empty ring (the game loads "-<rings>" in place of
    // this entry's name), 2 unused (named, never loaded), 3 the rim cell of a target sector.
    const std::string normal = name + "\\normal";
    const char* pictures[] = {normal.c_str(), "-", "10_5\\unused", "10_5\\target"};
    std::vector<uint8_t> names;
    AppendU32(&names, 4);
    for (const char* picture : pictures) {
        for (const char* c = picture; *c; ++c)
            names.push_back(static_cast<uint8_t>(*c));
        names.push_back(0);
    }
    AppendChunk(&file, 2, names);

    std::vector<float> angles;
    for (int s = 0; s < kSectors; ++s)
        angles.push_back(static_cast<float>(kFirstAngle + 2 * M_PI * s / kSectors));
    std::vector<uint8_t> layout;
    AppendU32(&layout, kSectors);
    AppendU32(&layout, kRadiusCount);
    for (int r : kRadii)
        AppendU32(&layout, static_cast<uint32_t>(r));
    for (float a : angles)
        AppendF32(&layout, a);
    AppendChunk(&file, 100, layout);

    for (int s = 0; s < kSectors; ++s) {
        for (int ring = 0; ring + 1 < kRadiusCount; ++ring) {
            for (int corner = 1; corner <= 4; ++corner) {
                const bool upright = uprightPoint && ring == 0 && corner == 2;
                const double radius = upright ? kUprightRadius : (kRadii[ring] + kRadii[ring + 1]) * 0.5;
                const double across = upright ? 0.5 : corner / 5.0;
                const double a = kFirstAngle + 2 * M_PI * (s + across) / kSectors;
                std::vector<uint8_t> point;
                AppendU32(&point, static_cast<uint32_t>(static_cast<int32_t>(std::lround(kCentre + radius * std::cos(-a)))));
                AppendU32(&point, static_cast<uint32_t>(static_cast<int32_t>(std::lround(kCentre + radius * std::sin(-a)))));
                AppendU32(&point, static_cast<uint32_t>(corner));
                AppendChunk(&file, 200, point);
            }
        }
    }
    context.data.Write("bmp\\" + name + ".ttl", file);
}

void BuildLayouts(BuildContext& context)
{
    BuildLayout(context, "10_5", false);
    BuildLayout(context, "10_5u", true);
    BuildStatePicture(context, "bmp\\10_5\\normal.png", 0x6C7C94, 0x1C2028);
    BuildStatePicture(context, "bmp\\10_5u\\normal.png", 0xD4DAE2, 0x3A424E);
    BuildStatePicture(context, "bmp\\10_5\\target.png", 0xC89A3C, 0x3A2A10);
    for (int rings = 1; rings <= 5; ++rings)
        BuildStatePicture(context, "bmp\\-" + std::to_string(rings) + ".png", 0x34383E, 0x181A1E);
}

void BuildBallPictures(BuildContext& context)
{
    Canvas ball(64, 64, true);
    DrawBall(ball.Cr(), 32, 32, 31, 0xC8CCD4);
    context.data.Write("bmp\\ball.png", PngBytes(ball));

    Canvas shadow(48, 48, true);
    DarkOnly(shadow);
    cairo_pattern_t* soft = cairo_pattern_create_radial(24, 24, 4, 24, 24, 23);
    cairo_pattern_add_color_stop_rgba(soft, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(soft, 1, 0, 0, 0, 0);
    cairo_set_source(shadow.Cr(), soft);
    cairo_paint(shadow.Cr());
    cairo_pattern_destroy(soft);
    context.data.Write("bmp\\ball_shadow.png", PngBytes(shadow));

    Canvas spot(32, 32, true);
    DarkOnly(spot);
    cairo_pattern_t* glint = cairo_pattern_create_radial(11, 11, 0, 11, 11, 9);
    cairo_pattern_add_color_stop_rgba(glint, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(glint, 1, 1, 1, 1, 0);
    cairo_set_source(spot.Cr(), glint);
    cairo_paint(spot.Cr());
    cairo_pattern_destroy(glint);
    context.data.Write("bmp\\ball_spot.png", PngBytes(spot));
}

}  // namespace

void BuildPuzzleScene(BuildContext& context)
{
    BuildBackground(context);
    BuildArc(context);
    BuildInfoStrip(context);
    BuildRightPanel(context);
    BuildShadows(context);
    BuildLayouts(context);
    BuildBallPictures(context);
}
