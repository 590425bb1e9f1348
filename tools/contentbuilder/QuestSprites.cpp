// The quest map's sprites and panels: the heart row's heart, the boxes' contents, the cursors,
// the score panel, the save picture, the fireworks' glow (under "bmp\"), and the sprites the quest
// file's catalogue and the ending name (under "ted\"). Every sprite stacks its frames from top to
// bottom; its block is content/sprites/<name>.txt.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"
#include "PictureWords.h"

#include <cmath>
#include <functional>

namespace {

// Draws small pictures with cairo and stores them as PNG files through the build context.
// BuildQuestSprites pairs each frame drawer with a cell size, a frame count and a block name;
// WriteSprite calls the drawer once per frame on one tall canvas and stores the result together
// with its compiled block. The drawers keep no state between frames: pose, colour and fading
// follow from the frame number, so the count in the table must agree with the arithmetic in the
// drawer. The score panel, the saving picture and the glow are single pictures, which make their
// own canvas and have no block.
constexpr double kPi = 3.141592653589793;

using FrameDrawer = std::function<void(cairo_t*, int frame, double w, double h)>;

// Draws count frames of w x h, each clipped to its own cell, into one tall picture.
void WriteSprite(BuildContext& context, const std::string& gamePath, const std::string& block, int w, int h,
                 int count, const FrameDrawer& draw)
{
    Canvas canvas(w, h * count, true);
    cairo_t* cr = canvas.Cr();
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, h * i);
        cairo_rectangle(cr, 0, 0, w, h);
        // The clip keeps a drawer from painting into its neighbour's cell. Box needs it: its
        // raised lid reaches above the top of the cell and would otherwise show up in the frame
        // before. Clipping also clears the path, so the drawer starts with an empty one.
        cairo_clip(cr);
        // A drawer must use up its path with a fill or a stroke before it returns. cairo_restore
        // does not clear the path, and a leftover would join the next cell's clip rectangle.
        draw(cr, i, w, h);
        cairo_restore(cr);
    }
    context.data.Write(gamePath, PngBytes(canvas, CompileSpriteBlock(context, "sprites/" + block + ".txt")));
}

// Leaves the outline as the current path for the caller to fill and stroke. The tip lies 0.45 of
// size below the centre and the notch 0.3 above it; for Heart's 26 pixel cell, size is 24.7 and
// the tip comes to about y 25.
void HeartPath(cairo_t* cr, double cx, double cy, double size, double squeeze)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, size * 0.45);
    cairo_curve_to(cr, -size * 0.9, -size * 0.1, -size * 0.45, -size * 0.75, 0, -size * 0.3);
    cairo_curve_to(cr, size * 0.45, -size * 0.75, size * 0.9, -size * 0.1, 0, size * 0.45);
    cairo_close_path(cr);
    // cairo keeps the path across a restore but drops the scaling, so the caller's outline has the
    // same thickness at every squeeze.
    cairo_restore(cr);
}

void Heart(cairo_t* cr, int frame, double w, double h)
{
    // A quarter turn every six frames: the width follows the cosine, the back side darker. The
    // width never falls below half, so a heart seen edge-on still reads as a heart in the row.
    const double angle = 2 * kPi * frame / 24.0;
    // Frame 0 gives the full width 1, frame 4 (60 degrees) 0.75 and frame 6 (90 degrees) 0.5.
    const double squeeze = 0.5 + 0.5 * std::fabs(std::cos(angle));
    HeartPath(cr, w / 2, h / 2 + 1, h * 0.95, squeeze);
    SetRgb(cr, std::cos(angle) >= 0 ? 0xE02838 : 0xA01828);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetRgb(cr, 0x400810);
    cairo_stroke(cr);
    // The highlight moves towards the middle as the heart narrows, but stays on the left for the
    // back side too.
    cairo_arc(cr, w / 2 - 5 * squeeze, h / 2 - 4, 2.5, 0, 2 * kPi);
    SetRgb(cr, 0xFFE0E0, 0.8);
    cairo_fill(cr);
}

void Explosion(cairo_t* cr, int frame, double w, double h)
{
    // t runs from 1/8 in the first frame to 1 in the last of eight. In a 96 pixel cell the radius
    // grows from about 6 to 46, while the alpha at the centre falls from 0.925 to 0.4.
    const double t = (frame + 1) / 8.0;
    const double r = w * 0.48 * t;
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.8, 1 - t * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 0.6, 0.1, 0.9 - t * 0.6);
    // The last stop must be fully transparent: a gradient carries its outermost colour on beyond
    // the radius, and cairo_paint covers the whole cell.
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 0.1, 0, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Splinters of the box flying out.
    SetRgb(cr, 0x704020, 1 - t * 0.7);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + 0.3;
        // The splinters ride just inside the edge of the glow. In the last frame they are about 41
        // pixels from the centre, still within the 48 to the cell's edge.
        const double d = r * 0.9;
        cairo_rectangle(cr, w / 2 + std::cos(a) * d - 3, h / 2 + std::sin(a) * d - 2, 6, 4);
        cairo_fill(cr);
    }
}

void Scroll(cairo_t* cr, int frame, double w, double h)
{
    // The halo brightens from 0.4 to 0.85 over the four frames. The sheet itself stands still, at
    // fixed coordinates that centre it in a 48 pixel cell.
    const double glow = 0.4 + 0.15 * frame;
    cairo_pattern_t* halo = cairo_pattern_create_radial(w / 2, h / 2, 4, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.6, 0.9, 1, glow);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.6, 0.9, 1, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_rectangle(cr, 12, 10, 24, 28);
    SetRgb(cr, 0xF0E0B0);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x705020);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 16, 16 + k * 5);
        cairo_line_to(cr, 32, 16 + k * 5);
    }
    cairo_stroke(cr);
}

void Footprints(cairo_t* cr, int frame, double w, double h)
{
    // Two paws, the lit one changing with the frame.
    for (int k = 0; k < 2; ++k) {
        const double x = 10 + k * 12;
        const double y = 20 - k * 8;
        // Frames 0 and 1 light the lower left paw, frames 2 and 3 the upper right one.
        SetRgb(cr, (frame / 2) % 2 == k ? 0xFFE070 : 0xC09040);
        cairo_arc(cr, x, y, 4.5, 0, 2 * kPi);
        cairo_fill(cr);
        for (int toe = 0; toe < 3; ++toe) {
            cairo_arc(cr, x - 4 + toe * 4, y - 6, 1.8, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

void Doorway(cairo_t* cr, int frame, double w, double h)
{
    cairo_rectangle(cr, 8, 4, 18, 26);
    SetRgb(cr, 0x302010);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0xE0C070);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The arrow moves 2 pixels a frame, so its tip goes from x 12 to x 18, about the middle of the
    // doorway.
    const double dx = 2 * (frame % 4);
    cairo_move_to(cr, 0 + dx, 17);
    cairo_line_to(cr, 12 + dx, 17);
    cairo_line_to(cr, 8 + dx, 12);
    cairo_move_to(cr, 12 + dx, 17);
    cairo_line_to(cr, 8 + dx, 22);
    SetRgb(cr, 0xFFFFFF);
    cairo_stroke(cr);
}

void Chocolate(cairo_t* cr, int frame, double w, double h)
{
    cairo_rectangle(cr, 4, 6, w - 8, h - 12);
    SetRgb(cr, 0x5A3018);
    cairo_fill(cr);
    SetRgb(cr, 0x3A1C08);
    cairo_set_line_width(cr, 1.5);
    for (int k = 1; k < 4; ++k) {
        cairo_move_to(cr, 4 + k * (w - 8) / 4, 6);
        cairo_line_to(cr, 4 + k * (w - 8) / 4, h - 6);
    }
    cairo_move_to(cr, 4, h / 2);
    cairo_line_to(cr, w - 4, h / 2);
    cairo_stroke(cr);
    // The wrapper's gold end and the shine running along.
    cairo_rectangle(cr, w - 18, 4, 14, h - 8);
    SetRgb(cr, 0xE0B840);
    cairo_fill(cr);
    // The shine starts at x 6, 18, 30 and 42; in the last frame it just overlaps the gold end.
    cairo_rectangle(cr, 6 + frame * 12, 8, 6, h - 16);
    SetRgb(cr, 0xFFFFFF, 0.35);
    cairo_fill(cr);
}

// The sixteen frames form four phases of four: hopping left, lowering the treat, turning round,
// and hopping right. Everything is drawn facing left and mirrored for the other direction, so new
// parts need only left-facing coordinates.
void Hare(cairo_t* cr, int frame, double w, double h)
{
    const int phase = frame / 4;
    const int step = frame % 4;
    // The hop rises by 0, 9.9, 14 and 9.9 pixels; the other two phases stay on the ground.
    const double hop = (phase == 0 || phase == 3) ? std::fabs(std::sin(step * kPi / 4)) * 14 : 0;
    // Frames 0 to 3 and 8 to 9 face left; the turn is the change of side in the middle of phase 2.
    const bool facingLeft = phase == 0 || (phase == 2 && step < 2);
    cairo_save(cr);
    if (!facingLeft) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // All parts hang from this ground line, so the hop lifts them together. At its top the ears
    // still end about 10 pixels below the upper edge of the 160 pixel cell.
    const double base = h - 6 - hop;
    // Body, head and the long ears.
    cairo_save(cr);
    cairo_translate(cr, w / 2 + 6, base - 38);
    cairo_scale(cr, 1.2, 1.0);
    cairo_arc(cr, 0, 0, 26, 0, 2 * kPi);
    cairo_restore(cr);
    SetRgb(cr, 0xC8B8A0);
    cairo_fill(cr);
    cairo_arc(cr, w / 2 - 22, base - 72, 17, 0, 2 * kPi);
    cairo_fill(cr);
    for (int ear = 0; ear < 2; ++ear) {
        cairo_save(cr);
        cairo_translate(cr, w / 2 - 26 + ear * 9, base - 100);
        cairo_rotate(cr, -0.25 + ear * 0.35 + (phase == 1 ? 0.1 * step : 0));
        cairo_scale(cr, 0.35, 1.0);
        cairo_arc(cr, 0, -14, 16, 0, 2 * kPi);
        cairo_restore(cr);
        SetRgb(cr, 0xB8A890);
        cairo_fill(cr);
    }
    cairo_arc(cr, w / 2 - 30, base - 76, 2.5, 0, 2 * kPi);
    SetRgb(cr, 0x201008);
    cairo_fill(cr);
    // Feet, and in the setting phase the treat lowered to the ground.
    SetRgb(cr, 0xA89880);
    cairo_rectangle(cr, w / 2 - 10, base - 10, 16, 10);
    cairo_rectangle(cr, w / 2 + 16, base - 10, 18, 10);
    cairo_fill(cr);
    if (phase == 1) {
        // The treat's top goes down from y 114 to 141 in steps of 9, which brings its lower edge
        // to the level of the feet.
        cairo_rectangle(cr, w / 2 - 44, base - 40 + step * 9, 28, 14);
        SetRgb(cr, 0x5A3018);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Door(cairo_t* cr, int frame, double w, double h)
{
    // The frame and the dark opening behind the leaf.
    cairo_rectangle(cr, 4, 4, w - 8, h - 4);
    SetRgb(cr, 0x504030);
    cairo_fill(cr);
    cairo_rectangle(cr, 12, 12, w - 24, h - 12);
    SetRgb(cr, 0x100808);
    cairo_fill(cr);
    // The leaf turns on its left hinge: narrower with every frame.
    const double open = frame / 5.0;
    // The factor 0.92 stops the turn at about 83 degrees, so the last frame still shows a leaf
    // some 9.5 pixels wide instead of none. Frame 0 gives 76, which covers the opening completely.
    const double leaf = (w - 24) * std::cos(open * kPi / 2 * 0.92);
    cairo_rectangle(cr, 12, 12, leaf, h - 12);
    SetRgb(cr, 0x8A5A2A);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x3A2410);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The knob has a fixed place at x 78, but from frame 2 on the leaf ends left of that.
    if (frame == 0) {
        cairo_arc(cr, w - 22, h / 2 + 8, 4, 0, 2 * kPi);
        SetRgb(cr, 0xE0C040);
        cairo_fill(cr);
    }
}

// Frames 0 to 3 are the back with its lid and frames 4 to 7 the front, kept apart so that
// something can be shown between the two layers. Both reach down to the same line, and the front
// starts 12 pixels lower.
void Box(cairo_t* cr, int frame, double w, double h)
{
    const bool front = frame >= 4;
    const int step = frame % 4;
    if (!front) {
        // The back of the box and its lid, lifting with the frames.
        cairo_rectangle(cr, 6, 20, w - 12, h - 24);
        SetRgb(cr, 0x6A4020);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 6, 20);
        // A negative angle turns anticlockwise on the screen, so the lid swings up about its left
        // corner, by 0.4 radians a step up to 1.2.
        cairo_rotate(cr, -step * 0.4);
        cairo_rectangle(cr, 0, -10, w - 12, 10);
        SetRgb(cr, 0x9A6030);
        cairo_fill_preserve(cr);
        SetRgb(cr, 0x3A2410);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    // The front panel, in front of the content.
    cairo_rectangle(cr, 6, 32, w - 12, h - 36);
    SetRgb(cr, 0x8A5028);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x3A2410);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, w / 2 - 5, 36, 10, 8);
    SetRgb(cr, step == 0 ? 0xE0C040 : 0xA08030);
    cairo_fill(cr);
}

// The mark of saving, on the save box and on the picture shown while a game is saved: a gold
// quill on a light round shield of radius r.
void QuillBadge(cairo_t* cr, double cx, double cy, double r, bool lit)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetRgb(cr, lit ? 0xF0E4B0 : 0xC0B488);
    cairo_fill(cr);
    // The quill's coordinates are written for a radius of 8.5, the size on the save box. The
    // saving picture's radius of 34 gives k = 4, which scales the shaft's thickness too.
    const double k = r / 8.5;
    SetRgb(cr, 0xC89018);
    cairo_set_line_width(cr, 2.5 * k);
    cairo_move_to(cr, cx - 5 * k, cy + 6 * k);
    cairo_line_to(cr, cx + 5 * k, cy - 6 * k);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 5 * k, cy - 6 * k);
    cairo_curve_to(cr, cx + 1 * k, cy - 4 * k, cx - 2 * k, cy, cx - 2 * k, cy + 3 * k);
    cairo_curve_to(cr, cx + 2 * k, cy + 1 * k, cx + 5 * k, cy - 2 * k, cx + 5 * k, cy - 6 * k);
    cairo_fill(cr);
}

// The save box: a blue steel casket with a rounded lid, riveted bands and a gold quill on its
// front, so that no player takes it for one of the wooden boxes that hold a life or a blast.
void SaveBox(cairo_t* cr, int frame, double w, double h)
{
    const bool front = frame >= 4;
    const int step = frame % 4;
    if (!front) {
        cairo_rectangle(cr, 5, 20, w - 10, h - 24);
        SetRgb(cr, 0x1E3050);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 5, 22);
        cairo_rotate(cr, -step * 0.4);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        // Control points 16 pixels up give an arch 12 pixels high, so the closed lid tops out at y
        // 10.
        cairo_curve_to(cr, 0, -16, w - 10, -16, w - 10, 0);
        cairo_close_path(cr);
        SetRgb(cr, 0x5078B0);
        cairo_fill_preserve(cr);
        SetRgb(cr, 0x101828);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    cairo_rectangle(cr, 5, 30, w - 10, h - 34);
    SetRgb(cr, 0x3A5C90);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0x101828);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Two steel bands with rivets.
    SetRgb(cr, 0xA8B8D0);
    // Both values must be doubles, as a braced list in a range loop needs a single type. In the 64
    // pixel cell the bands start at x 12 and 48, leaving room for the badge between them.
    for (const double x : {12.0, w - 16.0}) {
        cairo_rectangle(cr, x, 30, 4, h - 34);
        cairo_fill(cr);
    }
    QuillBadge(cr, w / 2, 41, 8.5, step == 0);
}

void Bird(cairo_t* cr, int frame, double w, double h)
{
    // The wing tips are level, up, level and down, so frames 0 and 2 are the same picture and the
    // four frames loop smoothly.
    const double wing = std::sin(frame * kPi / 2) * 9;
    SetRgb(cr, 0x202838);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 4, h / 2 - wing);
    cairo_curve_to(cr, 12, h / 2 - wing - 2, 16, h / 2, w / 2, h / 2 + 2);
    cairo_curve_to(cr, w - 16, h / 2, w - 12, h / 2 - wing - 2, w - 4, h / 2 - wing);
    cairo_stroke(cr);
}

void Sparkle(cairo_t* cr, int frame, double w, double h)
{
    for (int k = 0; k < 7; ++k) {
        const double a = k * 2 * kPi / 7 + frame * 0.5;
        // The ring widens from 10 to 35 pixels while the sparks shrink from 3.5 to 1.5 and fade to
        // 2/7, so the last frame is still visible.
        const double d = 10 + frame * 5;
        cairo_arc(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, 3.5 - frame * 0.4, 0, 2 * kPi);
        SetRgb(cr, k % 2 ? 0xFFF0A0 : 0xA0E0FF, 1 - frame / 7.0);
        cairo_fill(cr);
    }
}

void Lamp(cairo_t* cr, int frame, double w, double h)
{
    // The halo goes down first, so that the post and the globe lie on top of it.
    if (frame == 1) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(w / 2, 22, 2, w / 2, 22, w / 2);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.9, 0.5, 0.9);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
    }
    cairo_rectangle(cr, w / 2 - 2, 30, 4, h - 30);
    SetRgb(cr, 0x303030);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, 22, 7, 0, 2 * kPi);
    SetRgb(cr, frame == 1 ? 0xFFF0B0 : 0x807860);
    cairo_fill(cr);
}

void Hand(cairo_t* cr, int frame, double w, double h)
{
    SetRgb(cr, frame ? 0xFFE0B0 : 0xF0C890);
    cairo_rectangle(cr, 10, 12, 14, 14);
    cairo_fill(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 10 + k * 3.6, 4 + (k == 1 || k == 2 ? 0 : 3), 3, 10);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 4, 16, 7, 4);
    cairo_fill(cr);
}

void Lock(cairo_t* cr, int frame, double w, double h)
{
    cairo_set_line_width(cr, 3);
    SetRgb(cr, 0xC0C0C8);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle: the
    // shackle. The body is drawn later and covers its ends.
    cairo_arc(cr, w / 2, 13, 7, kPi, 2 * kPi);
    cairo_stroke(cr);
    cairo_rectangle(cr, 7, 13, 18, 15);
    SetRgb(cr, frame ? 0xF0D050 : 0xD0B040);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, 20, 2.5, 0, 2 * kPi);
    SetRgb(cr, 0x302010);
    cairo_fill(cr);
}

void Eye(cairo_t* cr, int frame, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The white is 9.1 or 5.85 pixels high on each side of the middle; the iris, of radius 5, fits
    // into both.
    cairo_scale(cr, 1.0, frame ? 0.45 : 0.7);
    cairo_arc(cr, 0, 0, 13, 0, 2 * kPi);
    cairo_restore(cr);
    SetRgb(cr, 0xFFFFFF);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2, 5, 0, 2 * kPi);
    SetRgb(cr, 0x3060A0);
    cairo_fill(cr);
}

void ScorePanel(BuildContext& context)
{
    Canvas canvas(420, 40, false);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 1.5, 1.5, 417, 37);
    FillFramed(cr, 0x473824, 0x1F170D, 0, 40, 3);
    // The wells behind the four score digits and the eight hearts.
    cairo_rectangle(cr, 12, 7, 140, 27);
    // Eight hearts of 28 pixels take 224 of the 236 here. Both wells form one path and are
    // darkened by a single fill.
    cairo_rectangle(cr, 180, 2, 236, 34);
    SetRgb(cr, 0x000000, 0.45);
    cairo_fill(cr);
    context.data.Write("bmp\\quest\\score.png", PngBytes(canvas));
}

void SavePicture(BuildContext& context)
{
    for (const char* language : {"rus", "eng"}) {
        // The save box's mark beside the word, so the picture reads as that box at work.
        Canvas canvas(420, 110, false);
        cairo_t* cr = canvas.Cr();
        cairo_rectangle(cr, 2, 2, 416, 106);
        FillFramed(cr, 0x2A4470, 0x18203A, 0, 110, 4);
        QuillBadge(cr, 62, 55, 34, true);
        SetRgb(cr, 0xF4E8C0);
        CentredText(cr, FontFace(context, Face::SansBold), 32, PictureWord(context, "saving", language), 250, 67);
        // The language is part of the path, so each language gets its own file, apart from the
        // scroll sprite at bmp\quest\save.png.
        context.data.Write(std::string("bmp\\") + language + "\\save.png", PngBytes(canvas));
    }
}

// The fireworks' glow: a round soft spot, only its alpha counts.
void FireGlow(BuildContext& context)
{
    Canvas canvas(64, 64, true);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.25, 1, 1, 1, 0.6);
    // Zero alpha at the radius leaves the corners of the square clear, so no edge shows around the
    // spot.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    context.data.Write("bmp\\firework\\fire64-x.png", PngBytes(canvas));
}

}  // namespace

// The numbers are cell width, cell height and frame count. Several drawers rely on them: Heart
// divides by 24, Explosion by 8 and Door by 5, one less than its six frames, while many
// coordinates are fixed for these cell sizes. Each picture has a canvas of its own, so nothing
// drawn carries over from one call to the next.
void BuildQuestSprites(BuildContext& context)
{
    WriteSprite(context, "bmp\\quest\\heart.png", "heart", 28, 26, 24, Heart);
    WriteSprite(context, "bmp\\quest\\explode.png", "explode", 96, 96, 8, Explosion);
    WriteSprite(context, "bmp\\quest\\save.png", "save", 48, 48, 4, Scroll);
    WriteSprite(context, "bmp\\quest\\cursor_go.png", "cursor_go", 32, 32, 4, Footprints);
    WriteSprite(context, "bmp\\quest\\InDoor.png", "indoor", 32, 32, 4, Doorway);
    ScorePanel(context);
    SavePicture(context);
    FireGlow(context);

    WriteSprite(context, "ted\\theend\\chocolate.png", "chocolate", 64, 40, 4, Chocolate);
    WriteSprite(context, "ted\\theend\\hare.png", "hare", 104, 160, 16, Hare);
    WriteSprite(context, "ted\\objects\\door.png", "door", 100, 140, 6, Door);
    WriteSprite(context, "ted\\objects\\box.png", "box", 64, 56, 8, Box);
    WriteSprite(context, "ted\\objects\\savebox.png", "savebox", 64, 56, 8, SaveBox);
    WriteSprite(context, "ted\\objects\\bird.png", "bird", 40, 24, 4, Bird);
    WriteSprite(context, "ted\\objects\\sparkle.png", "sparkle", 80, 80, 6, Sparkle);
    WriteSprite(context, "ted\\objects\\lamp.png", "lamp", 30, 60, 2, Lamp);
    WriteSprite(context, "ted\\objects\\hand.png", "hand", 32, 32, 2, Hand);
    WriteSprite(context, "ted\\objects\\lock.png", "lock", 32, 32, 2, Lock);
    WriteSprite(context, "ted\\objects\\eye.png", "eye", 32, 32, 2, Eye);
}
