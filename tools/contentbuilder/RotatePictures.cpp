// The rotate kind's pictures: "bmp\rotate\R_A", "R_B", "R_C", the components A, B and C of a
// cell's slots (turned into each sector and halved by the game; a ball shows its component too).

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"

#include <string>

namespace {

const int kSide = 36;

}  // namespace

void BuildRotatePictures(BuildContext& context)
{
    const struct {
        const char* name;
        const char* letter;
        uint32_t rgb;
    } components[] = {{"R_A", "A", 0xE06020}, {"R_B", "B", 0x2090E0}, {"R_C", "C", 0x40C040}};
    for (const auto& c : components) {
        Canvas canvas(kSide, kSide, true);
        cairo_t* cr = canvas.Cr();
        DrawBall(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0 - 1, c.rgb);
        SetRgb(cr, 0xFFFFFF);
        CentredText(cr, FontFace(context, Face::SansBold), 24, c.letter, kSide / 2.0, kSide / 2.0 + 8.5, 2, 0x101010);
        context.data.Write(std::string("bmp\\rotate\\") + c.name + ".png", PngBytes(canvas));
    }
}
