// The wolf beside the puzzle wheel, as run-length frames: for each count of visible rings
// (folder n = 6 - rings, 1 to 5) the left and right paw resting on the wheel's rim, 12 frames each
// ("bmp\volk\<n>\left<i>.rle", "right<i>.rle", i = 0..11), and the head between them, seven angry
// frames ("bmp\volk\head<i>.rle") and seven joyful ones ("bmp\volk\HeadJoy<i>.rle", i = 1..7).
// Every frame stands on the screen's bottom edge; the game places the paws at fixed x positions
// per folder, and the heads at x 160 (angry) and 110 (joyful).

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"
#include "WolfLook.h"

#include <cmath>
#include <string>

namespace {


// The wheel on the screen and the game's paw positions per folder n (index n - 1).
const double kWheelX = 272, kWheelY = 336;
const int kLeftPawX[5] = {2, 0, 4, 12, 22};
const int kRightPawX[5] = {342, 342, 330, 316, 320};
const int kPawWidth = 200;
const int kPawFrames = 12;
const int kHeadFrames = 7;

double RimRadius(int folder)
{
    const int rings = 6 - folder;
    return 128.0 + 25.6 * rings;
}

// One paw frame, drawn as the left paw (the right one is its mirror image): the forearm rises
// from the bottom edge to the paw that grips the rim at (px, py); the phase rolls the toes and
// tilts the paw a little, so the frames step as the wheel turns under it.
void DrawPaw(cairo_t* cr, int height, double px, double py, int frame)
{
    const double phase = 2 * M_PI * frame / kPawFrames;
    const double tilt = 0.12 * std::sin(phase);
    const double shift = 4.0 * std::sin(phase);
    px += shift;
    // Forearm: a thick band from the bottom edge to the paw.
    cairo_new_path(cr);
    cairo_move_to(cr, px - 70, height + 2);
    cairo_curve_to(cr, px - 60, py + 40, px - 40, py + 10, px - 22, py + 8);
    cairo_line_to(cr, px + 30, py + 12);
    cairo_curve_to(cr, px + 20, py + 50, px + 10, height - 20, px + 25, height + 2);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(px - 70, 0, px + 30, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.36, 0.38, 0.43);
    cairo_pattern_add_color_stop_rgb(shade, 0.6, 0.55, 0.57, 0.61);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.42, 0.44, 0.49);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    SetRgb(cr, kWolfOutline);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Fur strokes along the arm, moving with the phase.
    cairo_set_line_width(cr, 1.5);
    SetRgb(cr, kWolfFurDark);
    for (int k = 0; k < 4; ++k) {
        const double t = std::fmod(k * 0.25 + frame / double(kPawFrames) * 0.25, 1.0);
        const double y = py + 20 + t * (height - py - 20);
        cairo_move_to(cr, px - 50 + 25 * t, y);
        cairo_line_to(cr, px - 30 + 35 * t, y - 6);
        cairo_stroke(cr);
    }
    // The paw itself, with four toes and claws curling over the rim.
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, tilt - 0.5);
    Ellipse(cr, 0, 0, 34, 22);
    FillAndOutline(cr, kWolfFur);
    for (int toe = 0; toe < 4; ++toe) {
        const double a = -2.5 + toe * 0.55 + 0.08 * std::sin(phase + toe);
        const double tx = 30 * std::cos(a), ty = 22 * std::sin(a);
        Ellipse(cr, tx, ty, 9, 8);
        FillAndOutline(cr, kWolfFurLight, 1.5);
        cairo_new_path(cr);
        cairo_move_to(cr, tx + 6 * std::cos(a), ty + 6 * std::sin(a));
        cairo_line_to(cr, tx + 15 * std::cos(a), ty + 15 * std::sin(a));
        SetRgb(cr, 0xF2EEE0);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void BuildPaws(BuildContext& context)
{
    for (int folder = 1; folder <= 5; ++folder) {
        const double r = RimRadius(folder);
        // The paws grip the rim down and to each side of the wheel's centre.
        const double rimY = kWheelY + 0.8 * r;
        const int top = int(rimY) - 45;
        const int height = 600 - top;
        for (int side = 0; side < 2; ++side) {
            const bool left = side == 0;
            const int x0 = left ? kLeftPawX[folder - 1] : kRightPawX[folder - 1];
            const double rimX = left ? kWheelX - 0.6 * r : kWheelX + 0.6 * r;
            for (int frame = 0; frame < kPawFrames; ++frame) {
                Canvas canvas(kPawWidth, height, true);
                cairo_t* cr = canvas.Cr();
                double px = rimX - x0;
                if (!left) {
                    // Draw the left paw's shape mirrored about the picture's middle.
                    cairo_translate(cr, kPawWidth, 0);
                    cairo_scale(cr, -1, 1);
                    px = kPawWidth - px;
                }
                DrawPaw(cr, height, px, rimY - top, frame);
                const std::string name = std::string("bmp\\volk\\") + std::to_string(folder) + (left ? "\\left" : "\\right") +
                                         std::to_string(frame) + ".rle";
                context.data.Write(name, RleBytes(canvas));
            }
        }
    }
}

// The head: ears, skull, muzzle, eyes and nose; angry (0..1) draws the brows down and bares the
// teeth, joy (0..1) curves the mouth and closes the eyes into arcs; hands raises both paws beside
// the head (the joyful jump), tongue shows it.
struct HeadLook {
    double angry = 0;
    double joy = 0;
    bool hands = false;
    bool tongue = false;
};

void DrawHead(cairo_t* cr, double width, double height, const HeadLook& look)
{
    const double cx = width / 2, cy = height - 82;
    const double rx = 92, ry = 70;
    if (look.hands) {
        for (int s = -1; s <= 1; s += 2) {
            const double hx = cx + s * (rx + 40);
            Ellipse(cr, hx, cy - 10, 22, 40, s * 0.3);
            FillAndOutline(cr, kWolfFur);
            Ellipse(cr, hx, cy - 44, 20, 16);
            FillAndOutline(cr, kWolfFurLight, 1.5);
        }
    }
    // Ears, laid back a little when angry.
    for (int s = -1; s <= 1; s += 2) {
        const double lean = s * (0.15 + 0.35 * look.angry);
        cairo_save(cr);
        cairo_translate(cr, cx + s * 52, cy - ry + 18);
        cairo_rotate(cr, lean);
        cairo_new_path(cr);
        cairo_move_to(cr, -24, 10);
        cairo_line_to(cr, 0, -58);
        cairo_line_to(cr, 24, 10);
        cairo_close_path(cr);
        FillAndOutline(cr, kWolfFur);
        cairo_new_path(cr);
        cairo_move_to(cr, -12, 4);
        cairo_line_to(cr, 0, -38);
        cairo_line_to(cr, 12, 4);
        cairo_close_path(cr);
        SetRgb(cr, kWolfInnerEar);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Skull with cheek tufts.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - ry * 1.3, cx + rx, cy - ry * 1.3, cx + rx, cy);
    cairo_line_to(cr, cx + rx + 16, cy + 22);
    cairo_line_to(cr, cx + rx - 6, cy + 26);
    cairo_line_to(cr, cx + rx + 8, cy + 44);
    cairo_curve_to(cr, cx + 50, cy + ry, cx - 50, cy + ry, cx - rx - 8, cy + 44);
    cairo_line_to(cr, cx - rx + 6, cy + 26);
    cairo_line_to(cr, cx - rx - 16, cy + 22);
    cairo_close_path(cr);
    FillShadedFur(cr, cx, cy - 30, 10, cx, cy, rx * 1.3, 2.5);
    // Light muzzle.
    Ellipse(cr, cx, cy + 26, 46, 34);
    FillAndOutline(cr, kWolfFurLight, 1.5);
    // Eyes.
    for (int s = -1; s <= 1; s += 2) {
        const double ex = cx + s * 36, ey = cy - 14;
        if (look.joy > 0.6) {
            // Happy, closed eyes: arcs.
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey + 4, 11, M_PI * 1.15, M_PI * 1.85);
            SetRgb(cr, kWolfOutline);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        } else {
            const double open = 1.0 - 0.45 * look.angry;
            Ellipse(cr, ex, ey, 13, 11 * open);
            FillAndOutline(cr, kWolfEye, 1.5);
            Ellipse(cr, ex + s * 2, ey, 5, 7 * open);
            SetRgb(cr, 0x101010);
            cairo_fill(cr);
        }
        // Brows: level when calm, slanting down to the nose when angry, raised when joyful.
        cairo_new_path(cr);
        const double inner = ey - 18 + 14 * look.angry - 6 * look.joy;
        const double outer = ey - 20 - 4 * look.angry - 4 * look.joy;
        cairo_move_to(cr, cx + s * 18, inner);
        cairo_line_to(cr, cx + s * 54, outer);
        SetRgb(cr, kWolfFurDark);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Nose.
    Ellipse(cr, cx, cy + 8, 14, 9);
    SetRgb(cr, 0x141418);
    cairo_fill(cr);
    Ellipse(cr, cx - 4, cy + 5, 4, 2.5);
    SetRgb(cr, 0x8A8A96);
    cairo_fill(cr);
    // Mouth.
    const double my = cy + 36;
    if (look.angry > 0) {
        const double gape = 6 + 16 * look.angry;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 30, my - 2);
        cairo_curve_to(cr, cx - 10, my - 8, cx + 10, my - 8, cx + 30, my - 2);
        cairo_curve_to(cr, cx + 20, my + gape, cx - 20, my + gape, cx - 30, my - 2);
        cairo_close_path(cr);
        FillAndOutline(cr, kWolfMouth, 2.0);
        SetRgb(cr, 0xFAF6EA);
        for (int t = -1; t <= 1; t += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + t * 20, my - 4);
            cairo_line_to(cr, cx + t * 16, my + 4 + 6 * look.angry);
            cairo_line_to(cr, cx + t * 12, my - 5);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else {
        const double smile = 4 + 14 * look.joy;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 28, my - 4);
        cairo_curve_to(cr, cx - 14, my + smile, cx + 14, my + smile, cx + 28, my - 4);
        if (look.tongue) {
            cairo_close_path(cr);
            FillAndOutline(cr, kWolfMouth, 2.0);
            Ellipse(cr, cx, my + smile * 0.55, 10, 8);
            FillAndOutline(cr, kWolfTongue, 1.5);
        } else {
            SetRgb(cr, kWolfOutline);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

// The heads are drawn at 0.6 of the design size, so that at rest the head peeks over the screen's
// bottom edge below the wheel instead of covering it.
const double kHeadScale = 0.6;

void WriteHead(BuildContext& context, const std::string& name, double width, const HeadLook& look)
{
    const double height = 200;
    Canvas canvas(int(width * kHeadScale), int(height * kHeadScale), true);
    cairo_scale(canvas.Cr(), kHeadScale, kHeadScale);
    DrawHead(canvas.Cr(), width, height, look);
    context.data.Write(name, RleBytes(canvas));
}

void BuildHeads(BuildContext& context)
{
    for (int i = 1; i <= kHeadFrames; ++i) {
        // Angry: frame 1 calm, growing angrier to frame 7.
        HeadLook angry;
        angry.angry = (i - 1) / double(kHeadFrames - 1);
        WriteHead(context, "bmp\\volk\\head" + std::to_string(i) + ".rle", 224, angry);
        // Joyful: frames 1 to 4 smile wider, 5 to 7 the jump with raised hands (6 and 7 laughing).
        HeadLook joy;
        joy.joy = std::min(1.0, (i - 1) / 3.0);
        joy.hands = i >= 5;
        joy.tongue = i >= 6;
        WriteHead(context, "bmp\\volk\\HeadJoy" + std::to_string(i) + ".rle", 324, joy);
    }
}

}  // namespace

void BuildPuzzleWolf(BuildContext& context)
{
    BuildPaws(context);
    BuildHeads(context);
}
