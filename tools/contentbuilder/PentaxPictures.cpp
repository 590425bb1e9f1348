// The pentax kind's corner dots: "bmp\pentax\red", the pen corner of a cell and the corner a ball
// carries, and "bmp\pentax\black", the ball's other corners. Both stay off pure black, the colour
// key of the pictures they are drawn into.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"

#include <cmath>

namespace {

const int kSide = 9;

void Dot(BuildContext& context, const char* name, uint32_t fill, uint32_t rim)
{
    Canvas canvas(kSide, kSide, true);
    cairo_t* cr = canvas.Cr();
    SetRgb(cr, rim);
    cairo_arc(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, fill);
    cairo_arc(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0 - 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    context.data.Write(name, PngBytes(canvas));
}

}  // namespace

void BuildPentaxPictures(BuildContext& context)
{
    Dot(context, "bmp\\pentax\\red.png", 0xF02818, 0xFFF0E0);
    Dot(context, "bmp\\pentax\\black.png", 0x202428, 0xC8CCD0);
}
