// The main menu and the settings board, in both language folders: the wheel of choices in its
// three looks "bmp\<lang>\interface\round_up", "round_select", "round_down" (512 x 512, five
// segments of the ring between the radii 144 and 242 around (256, 256)) and "round_disabled", the
// greyed look of a segment that cannot be opened (continue before any player), the screen behind it
// "interface\background", the quit button "interface\escape" under the wheel, the board
// "interface\doska_param"; and, without words, the logo button "bmp\interface\HL" in the hub and
// the mode buttons "bmp\interface\Full\Screen" and "Full\Window". Words: content/menu/words.txt.
//
// The game places these pictures at fixed points: the wheel box at (144, -3), so the wheel's
// centre is (400, 253); the quit button at (246, 466), the logo at (357, 202); on the board the
// sliders at (33, 178) and (33, 314), the mode buttons at (0, 384) and (242, 384), ok at
// (31, 461) and cancel at (397, 464).

#include "AssetFamilies.h"

#include "BoardArt.h"
#include "Canvas.h"
#include "PictureFiles.h"
#include "PictureWords.h"

#include <cmath>
#include <string>

namespace {

constexpr int kSegments = 5;
constexpr double kInner = 144;
constexpr double kOuter = 242;
constexpr double kCentre = 256;
const char* const kLanguages[] = {"rus", "eng"};

std::string MenuWord(const BuildContext& context, const std::string& key, const std::string& language)
{
    return TableWord(context, "menu/words.txt", key, language);
}

uint32_t Scale(uint32_t rgb, double f)
{
    auto channel = [&](int shift) {
        const double v = ((rgb >> shift) & 0xFF) * f;
        return static_cast<uint32_t>(v > 255 ? 255 : v) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Disabled: the wheel's look for a segment that cannot be opened (only the ring has it).
enum class Look { Up, Select, Down, Disabled };

// The same brightness in grey, dimmed: a choice that cannot be taken.
uint32_t Greyed(uint32_t rgb)
{
    const double grey = 0.3 * ((rgb >> 16) & 0xFF) + 0.59 * ((rgb >> 8) & 0xFF) + 0.11 * (rgb & 0xFF);
    const uint32_t v = static_cast<uint32_t>(grey * 0.7);
    return v << 16 | v << 8 | v;
}

// The small picture of each choice: a star, a gear, a play arrow, a plus, a ball.
void DrawSymbol(cairo_t* cr, int segment, double y, uint32_t ink)
{
    cairo_save(cr);
    cairo_translate(cr, 0, y);
    SetRgb(cr, ink);
    switch (segment) {
    case 0:
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 ? 6 : 14;
            const double a = -M_PI / 2 + k * M_PI / 5;
            if (k == 0)
                cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
            else
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case 1:
        for (int k = 0; k < 8; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, k * M_PI / 4);
            cairo_rectangle(cr, -3.5, -14, 7, 8);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_fill(cr);
        SetRgb(cr, 0x202020, 0.6);
        cairo_arc(cr, 0, 0, 4, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case 2:
        cairo_move_to(cr, -9, -12);
        cairo_line_to(cr, 13, 0);
        cairo_line_to(cr, -9, 12);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case 3:
        cairo_rectangle(cr, -3.5, -13, 7, 26);
        cairo_rectangle(cr, -13, -3.5, 26, 7);
        cairo_fill(cr);
        break;
    default:
        DrawBall(cr, 0, 0, 12, 0xE8E0C0);
        break;
    }
    cairo_restore(cr);
}

// The whole wheel in one look. Segment i covers the directions phi from 2 pi / 5 i to
// 2 pi / 5 (i + 1), phi = pi / 2 - atan2(dy, dx): 0 straight down, growing counter-clockwise on
// the screen. Each segment's words stand upright when the game turns the segment to the top.
void DrawRing(const BuildContext& context, Canvas& canvas, const std::string& language, Look look)
{
    static const uint32_t colours[kSegments] = {0xC8962A, 0x2A8A9C, 0x3C9A4A, 0xB4442E, 0x7A4CB0};
    cairo_t* cr = canvas.Cr();
    SetRgb(cr, 0x101420);
    cairo_paint(cr);
    const double arc = 2 * M_PI / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        // Cairo's angles run clockwise from the right: theta = pi / 2 - phi.
        const double t0 = M_PI / 2 - arc * (i + 1);
        const double t1 = M_PI / 2 - arc * i;
        cairo_new_path(cr);
        cairo_arc(cr, kCentre, kCentre, kOuter, t0, t1);
        cairo_arc_negative(cr, kCentre, kCentre, kInner, t1, t0);
        cairo_close_path(cr);
        const bool greyed = look == Look::Disabled;
        const uint32_t colour = greyed ? Greyed(colours[i]) : colours[i];
        const double shade = look == Look::Select ? 1.35 : look == Look::Down ? 0.6 : 1.0;
        cairo_pattern_t* fill = cairo_pattern_create_radial(kCentre, kCentre, kInner, kCentre, kCentre, kOuter);
        AddColourStops(fill, Scale(colour, 0.55 * shade), Scale(colour, 1.05 * shade));
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        cairo_set_line_width(cr, 4);
        SetRgb(cr, look == Look::Select ? 0xFFF0A0 : 0x4A3410);
        cairo_stroke(cr);

        const double phi = arc * (i + 0.5);
        cairo_save(cr);
        cairo_translate(cr, kCentre, kCentre);
        cairo_rotate(cr, M_PI - phi);
        const double sink = look == Look::Down ? 2 : 0;
        cairo_translate(cr, 0, sink);
        DrawSymbol(cr, i, -218, greyed ? 0x9A9A9A : 0xFFF4D0);
        SetRgb(cr, greyed ? 0xA0A0A0 : look == Look::Down ? 0xD8D0B8 : 0xFFF8E0);
        CentredText(cr, FontFace(context, Face::SansBold), 21, MenuWord(context, "segment_" + std::to_string(i), language),
                    0, -170, 3, 0x201008);
        cairo_restore(cr);
    }
    // Gold rims at both edges of the ring.
    cairo_set_line_width(cr, 5);
    SetRgb(cr, kFrameGold);
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kOuter - 2.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kInner + 2.5, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void DrawBackground(const BuildContext& context, Canvas& canvas, const std::string& language)
{
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_radial(400, 253, 60, 400, 300, 560);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.18, 0.24, 0.44);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.02, 0.03, 0.08);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // A glow around the wheel and the hub's floor inside it.
    cairo_pattern_t* glow = cairo_pattern_create_radial(400, 253, 236, 400, 253, 290);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.95, 0.80, 0.40, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.95, 0.80, 0.40, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 400, 253, 290, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_pattern_destroy(sky);
    cairo_pattern_t* floor = cairo_pattern_create_radial(380, 230, 10, 400, 253, 146);
    cairo_pattern_add_color_stop_rgb(floor, 0, 0.20, 0.24, 0.36);
    cairo_pattern_add_color_stop_rgb(floor, 1, 0.07, 0.08, 0.14);
    cairo_set_source(cr, floor);
    cairo_arc(cr, 400, 253, 146, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(floor);
    // Balls resting in the corners.
    DrawBall(cr, 60, 540, 26, 0xD23C3C);
    DrawBall(cr, 112, 560, 20, 0x3C8CD2);
    DrawBall(cr, 740, 540, 26, 0x3CB45A);
    DrawBall(cr, 690, 562, 20, 0xE6C83C);
    DrawBall(cr, 70, 70, 18, 0x9B5AC8);
    DrawBall(cr, 730, 70, 18, 0xE07A30);
    SetRgb(cr, 0x98A4C4);
    CentredText(cr, FontFace(context, Face::Sans), 14, MenuWord(context, "hint", language), 400, 590);
}

// A plaque under the wheel; the picture's top stays transparent where the ring lies over it.
void DrawEscape(const BuildContext& context, Canvas& canvas, const std::string& language, Look look)
{
    cairo_t* cr = canvas.Cr();
    const double sink = look == Look::Down ? 2 : 0;
    RoundedRect(cr, 74, 42 + sink, 160, 46, 12);
    FillFramed(cr, look == Look::Select ? 0x7A5A9A : 0x4E3A6A, look == Look::Down ? 0x141020 : 0x241A34, 42, 88, 3,
               look == Look::Select ? 0xFFF0B0 : kFrameGold);
    SetRgb(cr, 0xF4E8C0);
    CentredText(cr, FontFace(context, Face::SansBold), 22, MenuWord(context, "escape", language), 154, 73 + sink, 2,
                0x181008);
}

// The emblem in the hub: a golden coin with the game's letter.
void DrawLogo(const BuildContext& context, Canvas& canvas, Look look)
{
    cairo_t* cr = canvas.Cr();
    const double cx = 43, cy = 51;
    cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx - 12, cy - 14, 4, cx, cy, 42);
    const double shade = look == Look::Select ? 1.2 : look == Look::Down ? 0.7 : 1.0;
    AddColourStops(fill, Scale(0xFFE89A, shade), Scale(0x9A6A18, shade));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 3);
    SetRgb(cr, look == Look::Select ? 0xFFFFFF : 0x5A3C0C);
    cairo_stroke(cr);
    SetRgb(cr, 0x3A2408);
    CentredText(cr, FontFace(context, Face::SerifBold), 50, "Q", cx, cy + 18 + (look == Look::Down ? 2 : 0));
}

// A little monitor on a choice plaque: full of picture for full screen, a window on a desktop for
// windowed. Full screen stands at x 0 of the board, the window at x 242; the faces are mirrored
// about the board's middle.
void DrawModeButton(Canvas& canvas, bool fullScreen, Look look)
{
    cairo_t* cr = canvas.Cr();
    const double sink = look == Look::Down ? 2 : 0;
    const double origin = fullScreen ? 0 : 242;
    const double* face = fullScreen ? kLeftChoiceFace : kRightChoiceFace;
    DrawChoicePlaque(cr, face[0] - origin, face[1] - origin, canvas.Height(),
                     look == Look::Down ? ButtonLook::Down : look == Look::Select ? ButtonLook::Select : ButtonLook::Up);
    const double x = (face[0] + face[1]) / 2 - origin - 28, y = 12 + sink;
    cairo_rectangle(cr, x, y, 56, 32);
    SetRgb(cr, 0x101010);
    cairo_fill(cr);
    if (fullScreen) {
        cairo_rectangle(cr, x + 3, y + 3, 50, 26);
        FillVertical(cr, 0x70A8E8, 0x3C9A4A, y + 3, y + 29);
    } else {
        SetRgb(cr, 0x505868);
        cairo_rectangle(cr, x + 3, y + 3, 50, 26);
        cairo_fill(cr);
        SetRgb(cr, 0xE8E8E8);
        cairo_rectangle(cr, x + 12, y + 8, 30, 17);
        cairo_fill(cr);
        SetRgb(cr, 0x3C8CD2);
        cairo_rectangle(cr, x + 12, y + 8, 30, 4);
        cairo_fill(cr);
    }
    SetRgb(cr, 0x909090);
    cairo_rectangle(cr, x + 22, y + 32, 12, 4);
    cairo_fill(cr);
}

void DrawSettingsBoard(const BuildContext& context, Canvas& canvas, const std::string& language)
{
    cairo_t* cr = canvas.Cr();
    DrawBoardFrame(cr, kBoardWidth, kBoardHeight);
    DrawOkCancelSeats(cr, 31, 461, 397, 464);

    cairo_font_face_t* bold = FontFace(context, Face::SansBold);
    SetRgb(cr, 0xF0D070);
    CentredText(cr, FontFace(context, Face::SerifBold), 38, MenuWord(context, "settings_title", language),
                kBoardWidth / 2.0, 72, 3, 0x181008);
    SetRgb(cr, 0xF4E8C0);
    CentredText(cr, bold, 22, MenuWord(context, "settings_music", language), 170, 162, 2, 0x181008);
    CentredText(cr, bold, 22, MenuWord(context, "settings_sound", language), 170, 298, 2, 0x181008);
    CentredText(cr, bold, 20, MenuWord(context, "settings_display", language), kBoardWidth / 2.0, 374, 2, 0x181008);
    // A note beside the music slider and a speaker beside the effects.
    SetRgb(cr, kFrameGold);
    cairo_arc(cr, 392, 200, 9, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, 398, 166, 4, 34);
    cairo_fill(cr);
    cairo_move_to(cr, 402, 166);
    cairo_line_to(cr, 418, 176);
    cairo_line_to(cr, 402, 180);
    cairo_fill(cr);
    cairo_rectangle(cr, 380, 318, 12, 20);
    cairo_move_to(cr, 392, 318);
    cairo_line_to(cr, 408, 306);
    cairo_line_to(cr, 408, 350);
    cairo_line_to(cr, 392, 338);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    for (int k = 1; k <= 2; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, 408, 328, 8.0 * k + 4, -M_PI / 4, M_PI / 4);
        cairo_stroke(cr);
    }
}

}  // namespace

void BuildMainMenu(BuildContext& context)
{
    const std::pair<Look, const char*> looks[] = {{Look::Up, "up"}, {Look::Select, "select"}, {Look::Down, "down"}};
    for (const char* language : kLanguages) {
        const std::string folder = std::string("bmp\\") + language + "\\interface\\";
        for (const auto& [look, name] : looks) {
            Canvas ring(512, 512, false);
            DrawRing(context, ring, language, look);
            context.data.Write(folder + "round_" + name + ".png", PngBytes(ring));
            Canvas escape(308, 100, true);
            DrawEscape(context, escape, language, look);
            context.data.Write(folder + "escape_" + name + ".png", KeyedPngBytes(escape));
        }
        Canvas greyed(512, 512, false);
        DrawRing(context, greyed, language, Look::Disabled);
        context.data.Write(folder + "round_disabled.png", PngBytes(greyed));
        Canvas background(800, 600, false);
        DrawBackground(context, background, language);
        context.data.Write(folder + "background.jpg", JpegBytes(background, 92));
        Canvas board(kBoardWidth, kBoardHeight, true);
        DrawSettingsBoard(context, board, language);
        context.data.Write(folder + "doska_param.png", KeyedPngBytes(board));
    }
    for (const auto& [look, name] : looks) {
        Canvas logo(86, 102, true);
        DrawLogo(context, logo, look);
        context.data.Write(std::string("bmp\\interface\\HL_") + name + ".png", KeyedPngBytes(logo));
        for (const bool fullScreen : {true, false}) {
            const double faceRight = fullScreen ? kLeftChoiceFace[1] : kRightChoiceFace[1] - 242;
            Canvas mode(static_cast<int>(faceRight + kChoiceMargin), 58, true);
            DrawModeButton(mode, fullScreen, look);
            context.data.Write(std::string("bmp\\interface\\Full\\") + (fullScreen ? "Screen_" : "Window_") + name +
                                   ".png",
                               KeyedPngBytes(mode));
        }
    }
}
