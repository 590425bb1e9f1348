// The wolf on the quest map, "ted\wolf\wolf.png": one sprite of 120 x 120 frames, every frame
// with the wolf's feet at the middle of its bottom edge, in the fur, outline and shading of the
// wolf beside the wheel. The groups and their frame times are in content/sprites/quest_wolf.txt;
// the frames come in the order of kGroups below. The ending's sprite "ted\theend\eat.png" (the
// wolf eating the chocolate, facing the player) has its block in content/sprites/theend_eat.txt.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"
#include "WolfLook.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const uint32_t kBox = 0xB8742C;
const uint32_t kChocolate = 0x5A3018;
const uint32_t kWrapper = 0xC8302C;

const int kFrame = 120;
const double kFeetX = 60, kFeetY = 114;
// The figure is drawn at this scale about its feet, so a jump stays inside the frame.
const double kScale = 0.88;

enum class View { Side, Front, Back };

// Everything a frame varies. Side frames face left (the right-facing ones are their mirror
// images); angles are radians, lengths pixels.
struct Pose {
    View view = View::Side;
    double stride = 0;     // walk phase: legs and arms swing with its sine
    double bob = 0;        // the body rises by this
    double lift = 0;       // the whole wolf off the ground (a jump)
    double lean = 0;       // forward (negative) or back (positive) about the hips
    double drop = 0;       // the hips sink by this (falling, bending down)
    double nearArm = 0.3;  // arm angles from hanging straight down, forward positive
    double farArm = -0.3;
    double tail = 0;       // tail swing
    double mouth = 0;      // 0 shut .. 1 wide open
    bool eyesShut = false;
    bool smile = false;
    bool tear = false;
    double headTilt = 0;   // head nods down (positive)
    double stars = -1;     // dizzy stars circling at this angle; negative: none
    double box = -1;       // a box in the hands turned by this angle; negative: none
    double chocolate = -1; // how much of the bar is left, 0..1; negative: none
};

// A limb: a thick round-capped band with an outline, ending in a paw.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t fur)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetRgb(cr, kWolfOutline);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    SetRgb(cr, fur);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    Ellipse(cr, x1, y1, width * 0.65, width * 0.55);
    FillAndOutline(cr, kWolfFurLight, 1.5);
}

void Tail(cairo_t* cr, double x, double y, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -3);
    cairo_curve_to(cr, 16, -3, 28, 8, 32, 24);
    cairo_curve_to(cr, 22, 32, 6, 22, 0, 10);
    cairo_close_path(cr);
    FillAndOutline(cr, kWolfFur);
    Ellipse(cr, 28, 24, 6, 5, 0.6);
    SetRgb(cr, kWolfFurLight);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Body(cairo_t* cr, double x, double y, double rx, double ry)
{
    Ellipse(cr, x, y, rx, ry);
    FillShadedFur(cr, x - 4, y - 8, 2, x, y, ry * 1.2, 2.0);
}

void Eye(cairo_t* cr, double x, double y, bool shut, double size = 1.0)
{
    if (shut) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 2, 3.5 * size, M_PI * 1.15, M_PI * 1.85);
        SetRgb(cr, kWolfOutline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return;
    }
    Ellipse(cr, x, y, 3.5 * size, 3 * size);
    FillAndOutline(cr, kWolfEye, 1.0);
    Ellipse(cr, x - 0.8, y, 1.4 * size, 2.2 * size);
    SetRgb(cr, 0x101010);
    cairo_fill(cr);
}

void Ear(cairo_t* cr, double x, double y, double lean)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, lean);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, 3);
    cairo_line_to(cr, 0, -15);
    cairo_line_to(cr, 6, 3);
    cairo_close_path(cr);
    FillAndOutline(cr, kWolfFur, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -3, 1);
    cairo_line_to(cr, 0, -9);
    cairo_line_to(cr, 3, 1);
    cairo_close_path(cr);
    SetRgb(cr, kWolfInnerEar);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Tear(cairo_t* cr, double x, double y)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 3, y + 5, x + 2, y + 8, x, y + 8);
    cairo_curve_to(cr, x - 2, y + 8, x - 3, y + 5, x, y);
    SetRgb(cr, 0x7FC4F0);
    cairo_fill(cr);
}

void Stars(cairo_t* cr, double x, double y, double angle)
{
    for (int k = 0; k < 3; ++k) {
        const double a = angle + k * 2 * M_PI / 3;
        const double sx = x + 14 * std::cos(a), sy = y + 4 * std::sin(a);
        cairo_new_path(cr);
        for (int p = 0; p < 10; ++p) {
            const double r = p % 2 == 0 ? 4.0 : 1.6;
            const double q = -M_PI / 2 + p * M_PI / 5;
            if (p == 0)
                cairo_move_to(cr, sx + r * std::cos(q), sy + r * std::sin(q));
            else
                cairo_line_to(cr, sx + r * std::cos(q), sy + r * std::sin(q));
        }
        cairo_close_path(cr);
        SetRgb(cr, 0xFFE04A);
        cairo_fill(cr);
    }
}

void Box(cairo_t* cr, double x, double y, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_rectangle(cr, -9, -8, 18, 16);
    FillAndOutline(cr, kBox, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -9, 0);
    cairo_line_to(cr, 9, 0);
    cairo_move_to(cr, 0, -8);
    cairo_line_to(cr, 0, 8);
    SetRgb(cr, 0xE8D060);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Chocolate(cairo_t* cr, double x, double y, double left)
{
    const double w = 6 + 16 * left;
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 11, y - 5, w, 10);
    FillAndOutline(cr, kChocolate, 1.2);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 11 + w * 0.5, y - 6, w * 0.5 + 2, 12);
    FillAndOutline(cr, kWrapper, 1.2);
}

// The head seen from the side, looking left, centred at (x, y).
void SideHead(cairo_t* cr, double x, double y, const Pose& p)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -p.headTilt);
    Ear(cr, 3, -9, 0.25);
    // Skull and the long muzzle.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, -2);
    cairo_curve_to(cr, 12, -16, -6, -16, -10, -6);
    cairo_line_to(cr, -22, -2);
    cairo_curve_to(cr, -26, 0, -24, 5, -20, 5);
    const double jaw = 4 + 7 * p.mouth;
    cairo_line_to(cr, -8, 5);
    cairo_curve_to(cr, -2, 10, 6, 12, 12, 6);
    cairo_close_path(cr);
    FillShadedFur(cr, 0, -6, 2, 0, 0, 18, 2);
    if (p.mouth > 0.05) {
        // The lower jaw drops open.
        cairo_new_path(cr);
        cairo_move_to(cr, -6, 5);
        cairo_line_to(cr, -20, 5 + jaw * 0.6);
        cairo_curve_to(cr, -16, 5 + jaw, -8, 5 + jaw, -2, 8);
        cairo_close_path(cr);
        FillAndOutline(cr, kWolfMouth, 1.5);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, -20, 5);
        if (p.smile)
            cairo_curve_to(cr, -16, 9, -10, 9, -6, 4);
        else
            cairo_line_to(cr, -8, 5);
        SetRgb(cr, kWolfOutline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Light cheek, nose, eye, brow.
    Ellipse(cr, 2, 3, 7, 5, 0.2);
    SetRgb(cr, kWolfFurLight);
    cairo_fill(cr);
    Ellipse(cr, -23, 0, 3.5, 3);
    SetRgb(cr, 0x141418);
    cairo_fill(cr);
    Eye(cr, -6, -6, p.eyesShut);
    cairo_new_path(cr);
    cairo_move_to(cr, -11, -11);
    cairo_line_to(cr, -2, -12);
    SetRgb(cr, kWolfFurDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (p.tear)
        Tear(cr, -8, -2);
    cairo_restore(cr);
}

// A side frame: the wolf upright on its hind legs, looking left.
void DrawSide(cairo_t* cr, const Pose& p)
{
    const double s = std::sin(p.stride);
    const double hipX = kFeetX + 2, hipY = kFeetY - 40 + p.drop - p.bob - p.lift;
    const double legLength = 38 - 0.6 * p.drop;
    // Hips pivot the upper body.
    cairo_save(cr);
    cairo_translate(cr, hipX, hipY);
    cairo_rotate(cr, p.lean);
    Tail(cr, 10, -2, 0.2 + p.tail);
    cairo_restore(cr);

    auto leg = [&](double swing, uint32_t fur) {
        const double a = swing + 0.8 * p.lean;
        Limb(cr, hipX, hipY, hipX - legLength * std::sin(a), hipY + legLength * std::cos(a), 9, fur);
    };
    auto arm = [&](double angle, uint32_t fur) {
        cairo_save(cr);
        cairo_translate(cr, hipX, hipY);
        cairo_rotate(cr, p.lean);
        Limb(cr, -3, -30, -3 - 22 * std::sin(angle), -30 + 22 * std::cos(angle), 7, fur);
        cairo_restore(cr);
    };
    leg(-0.45 * s, kWolfFurDark);
    arm(p.farArm - 0.5 * s, kWolfFurDark);

    cairo_save(cr);
    cairo_translate(cr, hipX, hipY);
    cairo_rotate(cr, p.lean);
    Body(cr, -2, -18, 14, 22);
    Ellipse(cr, -8, -16, 6, 14, 0.15);
    SetRgb(cr, kWolfFurLight);
    cairo_fill(cr);
    SideHead(cr, -6, -48, p);
    if (p.stars >= 0)
        Stars(cr, -4, -66, p.stars);
    cairo_restore(cr);

    leg(0.45 * s, kWolfFur);
    arm(p.nearArm + 0.5 * s, kWolfFur);
    if (p.box >= 0) {
        cairo_save(cr);
        cairo_translate(cr, hipX, hipY);
        cairo_rotate(cr, p.lean);
        Box(cr, -3 - 24 * std::sin(p.nearArm), -30 + 24 * std::cos(p.nearArm) - 6, p.box);
        cairo_restore(cr);
    }
}

// A frame facing the player (front) or walking away (back).
void DrawFrontOrBack(cairo_t* cr, const Pose& p)
{
    const bool back = p.view == View::Back;
    const double s = std::sin(p.stride);
    const double hipY = kFeetY - 40 + p.drop - p.bob - p.lift;
    const double cx = kFeetX;
    if (!back)
        Tail(cr, cx + 8, hipY - 4, -0.3 + p.tail);
    // Legs step in place: each foot lifts on its half of the stride.
    for (int side = -1; side <= 1; side += 2) {
        const double up = 6 * std::max(0.0, side * s);
        Limb(cr, cx + side * 8, hipY, cx + side * 10, kFeetY - 4 - up - p.lift, 9, kWolfFurDark);
    }
    // Arms from the shoulders; each raises by its angle (near = the wolf's right).
    const double shoulderY = hipY - 30;
    const double arms[2] = {p.farArm + 0.4 * s, p.nearArm - 0.4 * s};
    for (int k = 0; k < 2; ++k) {
        const double side = k == 0 ? -1 : 1;
        const double a = arms[k];
        Limb(cr, cx + side * 12, shoulderY, cx + side * (12 + 16 * std::sin(std::fabs(a))),
             shoulderY + 22 * std::cos(a), 7, kWolfFur);
    }
    Body(cr, cx, hipY - 18, 16, 22);
    if (!back) {
        Ellipse(cr, cx, hipY - 14, 9, 14);
        SetRgb(cr, kWolfFurLight);
        cairo_fill(cr);
    }
    // Head.
    const double hy = hipY - 48 + 3 * p.headTilt;
    Ear(cr, cx - 9, hy - 9, -0.3);
    Ear(cr, cx + 9, hy - 9, 0.3);
    Ellipse(cr, cx, hy, 14, 13);
    FillAndOutline(cr, kWolfFur);
    if (back) {
        Tail(cr, cx - 2, hipY - 6, 0.85 + p.tail);
    } else {
        Ellipse(cr, cx, hy + 6 + p.headTilt, 8, 6);
        FillAndOutline(cr, kWolfFurLight, 1.2);
        Eye(cr, cx - 6, hy - 3 + p.headTilt, p.eyesShut);
        Eye(cr, cx + 6, hy - 3 + p.headTilt, p.eyesShut);
        Ellipse(cr, cx, hy + 3 + p.headTilt, 3.5, 2.5);
        SetRgb(cr, 0x141418);
        cairo_fill(cr);
        const double my = hy + 9 + p.headTilt;
        cairo_new_path(cr);
        if (p.mouth > 0.05) {
            Ellipse(cr, cx, my, 4, 2 + 3 * p.mouth);
            FillAndOutline(cr, kWolfMouth, 1.2);
            if (p.smile) {
                Ellipse(cr, cx, my + 1.5 * p.mouth, 2.5, 1.8);
                SetRgb(cr, kWolfTongue);
                cairo_fill(cr);
            }
        } else {
            cairo_move_to(cr, cx - 5, my);
            if (p.smile)
                cairo_curve_to(cr, cx - 2, my + 3, cx + 2, my + 3, cx + 5, my);
            else if (p.tear)
                cairo_curve_to(cr, cx - 2, my - 2, cx + 2, my - 2, cx + 5, my);
            else
                cairo_line_to(cr, cx + 5, my);
            SetRgb(cr, kWolfOutline);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        if (p.tear)
            Tear(cr, cx - 8, hy + 1);
        if (p.chocolate >= 0)
            Chocolate(cr, cx + 6, my + 6 - 8 * p.mouth, p.chocolate);
    }
}

void DrawPose(cairo_t* cr, const Pose& p)
{
    if (p.view == View::Side)
        DrawSide(cr, p);
    else
        DrawFrontOrBack(cr, p);
}

double Ease(double t)
{
    return 0.5 - 0.5 * std::cos(M_PI * std::clamp(t, 0.0, 1.0));
}

// The poses of each group, frame by frame (t runs from 0 at the first frame to 1 at the last).
Pose Walk(View view, int frame, int frames)
{
    Pose p;
    p.view = view;
    p.stride = 2 * M_PI * frame / frames;
    p.bob = 2 * std::fabs(std::cos(p.stride));
    p.tail = 0.15 * std::sin(p.stride);
    p.nearArm = 0.2;
    p.farArm = view == View::Side ? -0.2 : 0.2;
    return p;
}

Pose Wait(int frame, int frames)
{
    Pose p;
    const double a = 2 * M_PI * frame / frames;
    p.bob = 1.2 * std::sin(a);
    p.tail = 0.35 * std::sin(a);
    p.eyesShut = frame == frames - 2;
    p.nearArm = 0.15;
    p.farArm = -0.15;
    return p;
}

// Between walking and waiting: the arms settle and the tail starts to swing.
Pose BeginWait(int frame, int frames)
{
    Pose p;
    const double t = Ease(frame / double(frames));
    p.nearArm = 0.2 - 0.05 * t;
    p.farArm = -0.2 + 0.05 * t;
    p.tail = 0.2 * t;
    p.bob = -1.5 * std::sin(M_PI * t);
    return p;
}

Pose HandUp(int frame, int frames)
{
    Pose p;
    p.nearArm = 0.15 + 3.15 * Ease(frame / double(frames - 1));
    p.mouth = frame == frames - 1 ? 0.3 : 0;
    return p;
}

// Bending to the box, lifting it and turning it over to open it.
Pose Take(int frame, int frames)
{
    Pose p;
    const double t = frame / double(frames - 1);
    const double bend = std::sin(M_PI * std::min(1.0, t * 2));
    p.lean = -0.5 * bend;
    p.drop = 10 * bend;
    p.nearArm = 0.3 + 1.0 * bend + (t > 0.5 ? 1.2 * (t - 0.5) : 0);
    p.farArm = p.nearArm - 0.2;
    p.box = frame >= 3 ? std::max(0.0, t - 0.6) * 2 * M_PI : -1;
    return p;
}

Pose Joy(int frame, int frames)
{
    Pose p;
    const double t = frame / double(frames - 1);
    p.lift = 16 * std::sin(M_PI * t);
    p.drop = frame == 0 || frame == frames - 1 ? 6 : 0;
    p.nearArm = 3.4;
    p.farArm = 3.2;
    p.mouth = 0.6;
    p.smile = true;
    p.eyesShut = true;
    p.tail = 0.5 * std::sin(3 * M_PI * t);
    return p;
}

// Blown back by an explosion: thrown onto its back with a cry.
Pose Blow(int frame, int frames)
{
    Pose p;
    const double t = Ease(frame / double(frames - 1));
    p.lean = 1.0 * t;
    p.drop = 18 * t;
    p.nearArm = 0.8 + 1.2 * t;
    p.farArm = 0.6 + 1.4 * t;
    p.mouth = 0.9;
    return p;
}

// Getting up again, dizzy.
Pose BlowUp(int frame, int frames)
{
    Pose p;
    const double t = Ease(frame / double(frames - 1));
    p.lean = 1.0 * (1 - t);
    p.drop = 18 * (1 - t);
    p.nearArm = 2.0 - 1.7 * t;
    p.farArm = 2.0 - 2.2 * t;
    p.stars = 2 * M_PI * frame / frames;
    p.eyesShut = true;
    return p;
}

// Pushing something open with both paws.
Pose Open(int frame, int frames)
{
    Pose p;
    const double t = frame / double(frames - 1);
    const double push = std::sin(M_PI * t);
    p.lean = -0.25 * push;
    p.nearArm = 0.4 + 1.1 * push;
    p.farArm = 0.3 + 1.1 * push;
    p.stride = 0.4 * push;
    return p;
}

Pose Ending(bool happy, double t, int frame, int frames)
{
    Pose p;
    p.view = View::Front;
    if (happy) {
        p.nearArm = 0.2 + 2.5 * t;
        p.farArm = 0.2 + 2.5 * t;
        p.smile = true;
        p.mouth = 0.4 * t;
        p.eyesShut = t > 0.5;
        if (frames > 0) {
            p.lift = 8 * std::fabs(std::sin(M_PI * frame / frames * 2));
            p.tail = 0.5 * std::sin(2 * M_PI * frame / frames);
        }
    } else {
        p.headTilt = 3 * t;
        p.nearArm = 0.1;
        p.farArm = 0.1;
        p.tear = t > 0.5;
        if (frames > 0)
            p.bob = -1.5 * std::sin(2 * M_PI * frame / frames);
    }
    return p;
}

Pose Eat(int frame, int frames)
{
    Pose p;
    p.view = View::Front;
    const double t = frame / double(frames - 1);
    // The bar goes to the mouth, is bitten three times and shrinks.
    p.nearArm = 1.6;
    p.farArm = 0.2;
    p.mouth = 0.5 + 0.5 * std::sin(3 * 2 * M_PI * t);
    p.chocolate = 1.0 - 0.8 * t;
    p.eyesShut = frame % 4 == 3;
    p.smile = true;
    return p;
}

Pose WalkSide(int frame, int frames)
{
    return Walk(View::Side, frame, frames);
}
Pose WalkUp(int frame, int frames)
{
    return Walk(View::Back, frame, frames);
}
Pose WalkDown(int frame, int frames)
{
    return Walk(View::Front, frame, frames);
}
Pose BeginJoyEnd(int frame, int frames)
{
    return Ending(true, frame / double(frames), 0, 0);
}
Pose JoyEnd(int frame, int frames)
{
    return Ending(true, 1.0, frame, frames);
}
Pose BeginSadEnd(int frame, int frames)
{
    return Ending(false, frame / double(frames), 0, 0);
}
Pose SadEnd(int frame, int frames)
{
    return Ending(false, 1.0, frame, frames);
}

// The drawn frames in sprite order: each group left-facing first, then mirrored (right), where
// it has sides. The end-wait groups play their begin-wait frames backwards in the block.
struct GroupFrames {
    Pose (*pose)(int frame, int frames);
    int frames;
    bool sided;
};
const GroupFrames kGroups[] = {
    {WalkSide, 12, true}, {WalkUp, 8, false},      {WalkDown, 8, false},   {Wait, 6, true},
    {BeginWait, 3, true}, {HandUp, 5, true},       {Take, 12, true},       {Joy, 8, true},
    {Blow, 6, true},      {BlowUp, 6, true},       {Open, 12, true},       {BeginJoyEnd, 3, false},
    {JoyEnd, 6, false},   {BeginSadEnd, 3, false}, {SadEnd, 6, false},
};

void DrawFrameAt(Canvas& canvas, int index, const Pose& pose, bool mirrored)
{
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, 0, index * kFrame);
    cairo_rectangle(cr, 0, 0, kFrame, kFrame);
    cairo_clip(cr);
    if (mirrored) {
        cairo_translate(cr, kFrame, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_translate(cr, kFeetX, kFeetY);
    cairo_scale(cr, kScale, kScale);
    cairo_translate(cr, -kFeetX, -kFeetY);
    DrawPose(cr, pose);
    cairo_restore(cr);
}

void BuildWolfSprite(BuildContext& context)
{
    int total = 0;
    for (const GroupFrames& g : kGroups)
        total += g.frames * (g.sided ? 2 : 1);
    Canvas canvas(kFrame, kFrame * total, true);
    int index = 0;
    for (const GroupFrames& g : kGroups) {
        for (int side = 0; side < (g.sided ? 2 : 1); ++side) {
            for (int f = 0; f < g.frames; ++f)
                DrawFrameAt(canvas, index++, g.pose(f, g.frames), side == 1);
        }
    }
    context.data.Write("ted\\wolf\\wolf.png", PngBytes(canvas, CompileSpriteBlock(context, "sprites/quest_wolf.txt")));
}

void BuildEatingSprite(BuildContext& context)
{
    const int frames = 12;
    Canvas canvas(kFrame, kFrame * frames, true);
    for (int f = 0; f < frames; ++f)
        DrawFrameAt(canvas, f, Eat(f, frames), false);
    context.data.Write("ted\\theend\\eat.png", PngBytes(canvas, CompileSpriteBlock(context, "sprites/theend_eat.txt")));
}

}  // namespace

void BuildQuestWolf(BuildContext& context)
{
    BuildWolfSprite(context);
    BuildEatingSprite(context);
}
