// The number kind's pictures, for the demo range -6..6 and the die 1..6:
// - "bmp\lnumber\<v>" and "bmp\lnumber\<v>x": a wheel cell's number, plain and highlighted (the
//   game turns each copy into its sector and halves it, so they are drawn twice the size shown);
// - "bmp\lnumber\ball_<v>": the number printed on a ball;
//   both turn with the wheel or the ball, so 6 and -6 are underlined, as on dice and billiard
//   balls, and never read as 9;
// - "bmp\lnumber\pos", "neg", "even", "odd": the task values for any positive, negative, even or
//   odd number;
// - the same names under "bmp\l_dice\" with die faces for 1..6, and number cells for -6..0:
//   a dice puzzle that keeps the default range -6..6 deals those too.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const int kCellSide = 48;
const int kBallSide = 22;

// The bar under a number that reads as another one upside down, in rgb on a rim of rimWidth.
void Underline(cairo_t* cr, double size, double cx, double baseline, uint32_t rgb, double rimWidth = 0)
{
    const double width = size * 0.5, thickness = std::max(1.5, size * 0.1), top = baseline + size * 0.1;
    if (rimWidth > 0) {
        SetRgb(cr, 0x000000);
        cairo_rectangle(cr, cx - width / 2 - rimWidth, top - rimWidth, width + 2 * rimWidth, thickness + 2 * rimWidth);
        cairo_fill(cr);
    }
    SetRgb(cr, rgb);
    cairo_rectangle(cr, cx - width / 2, top, width, thickness);
    cairo_fill(cr);
}

bool ReadsAsAnother(int v)
{
    return v == 6 || v == -6;
}

void NumberCell(const BuildContext& context, const std::string& text, bool underlined, bool highlighted, Canvas* canvas)
{
    cairo_t* cr = canvas->Cr();
    SetRgb(cr, highlighted ? 0xFFF0A0 : 0x20242A, 0.85);
    cairo_arc(cr, kCellSide / 2.0, kCellSide / 2.0, kCellSide / 2.0 - 3, 0, 2 * M_PI);
    cairo_fill(cr);
    const uint32_t ink = highlighted ? 0x402000 : 0xF0F0E0;
    SetRgb(cr, ink);
    const double size = text.size() > 2 ? 18 : 28;
    const double baseline = kCellSide / 2.0 + size * 0.36;
    CentredText(cr, FontFace(context, Face::SansBold), size, text, kCellSide / 2.0, baseline);
    if (underlined)
        Underline(cr, size, kCellSide / 2.0, baseline, ink);
}

void DieFace(int value, bool highlighted, Canvas* canvas, double side)
{
    cairo_t* cr = canvas->Cr();
    const double inset = side * 0.1, r = side * 0.15;
    cairo_new_sub_path(cr);
    cairo_arc(cr, side - inset - r, inset + r, r, -M_PI / 2, 0);
    cairo_arc(cr, side - inset - r, side - inset - r, r, 0, M_PI / 2);
    cairo_arc(cr, inset + r, side - inset - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, inset + r, inset + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    SetRgb(cr, highlighted ? 0xFFE060 : 0xF4F0E8);
    cairo_fill(cr);
    // Pips on a 3 x 3 grid: which of the nine places each face uses.
    static const char* const kPips[7] = {"", "....x....", "x.......x", "x...x...x", "x.x...x.x", "x.x.x.x.x", "x.xx.xx.x"};
    const char* pips = kPips[value];
    SetRgb(cr, 0x101010);
    for (int i = 0; i < 9; ++i) {
        if (pips[i] != 'x')
            continue;
        const double x = side * (0.28 + 0.22 * (i % 3)), y = side * (0.28 + 0.22 * (i / 3));
        cairo_arc(cr, x, y, side * 0.075, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void BallLabel(const BuildContext& context, const std::string& text, bool underlined, Canvas* canvas)
{
    cairo_t* cr = canvas->Cr();
    SetRgb(cr, 0xFFFFFF);
    const double size = text.size() > 1 ? 11 : 14, baseline = kBallSide / 2.0 + 5;
    CentredText(cr, FontFace(context, Face::SansBold), size, text, kBallSide / 2.0, baseline, 2, 0x000000);
    if (underlined)
        Underline(cr, size, kBallSide / 2.0, baseline, 0xFFFFFF, 1);
}

std::string Signed(int v)
{
    return v < 0 ? "\xE2\x88\x92" + std::to_string(-v) : std::to_string(v);
}

}  // namespace

void BuildNumberPictures(BuildContext& context)
{
    for (int v = -6; v <= 6; ++v) {
        for (const bool highlighted : {false, true}) {
            Canvas cell(kCellSide, kCellSide, true);
            NumberCell(context, Signed(v), ReadsAsAnother(v), highlighted, &cell);
            context.data.Write("bmp\\lnumber\\" + std::to_string(v) + (highlighted ? "x" : "") + ".png", PngBytes(cell));
        }
        Canvas ball(kBallSide, kBallSide, true);
        BallLabel(context, Signed(v), ReadsAsAnother(v), &ball);
        context.data.Write("bmp\\lnumber\\ball_" + std::to_string(v) + ".png", PngBytes(ball));
    }
    const char* const special[4][2] = {{"pos", "+"}, {"neg", "\xE2\x88\x92"}, {"even", "2k"}, {"odd", "2k+1"}};
    for (const auto& [name, text] : special) {
        for (const char* folder : {"lnumber", "l_dice"}) {
            Canvas cell(kCellSide, kCellSide, true);
            NumberCell(context, text, false, false, &cell);
            context.data.Write(std::string("bmp\\") + folder + "\\" + name + ".png", PngBytes(cell));
        }
    }
    for (int v = -6; v <= 0; ++v) {
        for (const bool highlighted : {false, true}) {
            Canvas cell(kCellSide, kCellSide, true);
            NumberCell(context, Signed(v), ReadsAsAnother(v), highlighted, &cell);
            context.data.Write("bmp\\l_dice\\" + std::to_string(v) + (highlighted ? "x" : "") + ".png", PngBytes(cell));
        }
        Canvas ball(kBallSide, kBallSide, true);
        BallLabel(context, Signed(v), ReadsAsAnother(v), &ball);
        context.data.Write("bmp\\l_dice\\ball_" + std::to_string(v) + ".png", PngBytes(ball));
    }
    for (int v = 1; v <= 6; ++v) {
        for (const bool highlighted : {false, true}) {
            Canvas cell(kCellSide, kCellSide, true);
            DieFace(v, highlighted, &cell, kCellSide);
            context.data.Write("bmp\\l_dice\\" + std::to_string(v) + (highlighted ? "x" : "") + ".png", PngBytes(cell));
        }
        Canvas ball(kBallSide, kBallSide, true);
        DieFace(v, false, &ball, kBallSide);
        context.data.Write("bmp\\l_dice\\ball_" + std::to_string(v) + ".png", PngBytes(ball));
    }
}
