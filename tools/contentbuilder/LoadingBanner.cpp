// The "Loading" banner shown while a puzzle or the quest is set up, one per language folder
// ("bmp\rus\Loading", "bmp\eng\Loading"). It is blitted straight to the screen, so it is opaque.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"
#include "PictureWords.h"

#include <cmath>

void BuildLoadingBanner(BuildContext& context)
{
    for (const char* language : {"rus", "eng"}) {
        Canvas canvas(360, 90, false);
        cairo_t* cr = canvas.Cr();
        cairo_rectangle(cr, 2, 2, 356, 86);
        FillFramed(cr, 0x333D5C, 0x121424, 0, 90, 4);
        // Three balls in a row, the way the puzzles begin.
        DrawBall(cr, 40, 45, 12, 0xE04848);
        DrawBall(cr, 320, 45, 12, 0x4898E0);
        SetRgb(cr, 0xF4E8C0);
        CentredText(cr, FontFace(context, Face::SansBold), 30, PictureWord(context, "loading", language), 180, 56);
        context.data.Write(std::string("bmp\\") + language + "\\Loading.png", PngBytes(canvas));
    }
}
