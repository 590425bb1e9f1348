// The colour kind's pictures, for the demo layout of ten sectors:
// - "bmp\color\A_R", "A_G", "A_B", "empty": a cell's red, green and blue component lamps and
//   the dark lamp of a missing one (turned into each sector and halved by the game);
// - "bmp\color\10\W" .. "Y" and "WL" .. "YL": a cell's colour, plain and highlighted;
// - "bmp\color\BALL_R", "BALL_G", "BALL_B", "BALL_EMPTY": the three component dots on a ball.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"

#include <cmath>
#include <string>

namespace {

const int kLampSide = 22;
const int kCellSide = 38;
const int kBallDot = 9;

void Lamp(Canvas* canvas, uint32_t rgb, bool lit)
{
    cairo_t* cr = canvas->Cr();
    const double c = canvas->Width() / 2.0;
    SetRgb(cr, 0x101418, 0.9);
    cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    if (lit)
        DrawBall(cr, c, c, c - 3, rgb);
}

void ColourCell(Canvas* canvas, uint32_t rgb, bool highlighted)
{
    cairo_t* cr = canvas->Cr();
    const double c = kCellSide / 2.0;
    if (highlighted) {
        SetRgb(cr, 0xFFFFFF);
        cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    DrawBall(cr, c, c, c - (highlighted ? 4 : 2), rgb);
}

}  // namespace

void BuildColourPictures(BuildContext& context)
{
    const struct {
        const char* name;
        uint32_t rgb;
    } components[] = {{"A_R", 0xF03020}, {"A_G", 0x30D040}, {"A_B", 0x3050F0}};
    for (const auto& c : components) {
        Canvas lamp(kLampSide, kLampSide, true);
        Lamp(&lamp, c.rgb, true);
        context.data.Write(std::string("bmp\\color\\") + c.name + ".png", PngBytes(lamp));
    }
    Canvas dark(kLampSide, kLampSide, true);
    Lamp(&dark, 0, false);
    context.data.Write("bmp\\color\\empty.png", PngBytes(dark));

    const struct {
        char letter;
        uint32_t rgb;
    } colours[] = {{'W', 0xF4F4F4}, {'R', 0xF03020}, {'G', 0x30D040}, {'B', 0x3050F0},
                   {'C', 0x30E0E8}, {'M', 0xE040E0}, {'Y', 0xF0E030}};
    for (const auto& c : colours) {
        for (const bool highlighted : {false, true}) {
            Canvas cell(kCellSide, kCellSide, true);
            ColourCell(&cell, c.rgb, highlighted);
            context.data.Write(std::string("bmp\\color\\10\\") + c.letter + (highlighted ? "L" : "") + ".png",
                               PngBytes(cell));
        }
    }

    const struct {
        const char* name;
        uint32_t rgb;
    } dots[] = {{"BALL_R", 0xF03020}, {"BALL_G", 0x30D040}, {"BALL_B", 0x3050F0}, {"BALL_EMPTY", 0x283038}};
    for (const auto& d : dots) {
        Canvas dot(kBallDot, kBallDot, true);
        DrawBall(dot.Cr(), kBallDot / 2.0, kBallDot / 2.0, kBallDot / 2.0 - 0.5, d.rgb);
        context.data.Write(std::string("bmp\\color\\") + d.name + ".png", PngBytes(dot));
    }
}
