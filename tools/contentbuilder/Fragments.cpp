// The shapes bursts cut their pictures into: "bmp\explode\blow" (a destroyed ball, 64 x 64, the
// size of a ball's picture) and "bmp\quest\HeartFragment" (a lost life's heart, 48 x 48). Each
// frame is one piece, white on black; together the frames of a sprite tile the whole square, so
// the pieces of a fresh burst show the whole picture. The pieces are the cells around seed points
// scattered with a fixed seed (each pixel belongs to its nearest seed).

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"
#include "SoundSynth.h"

#include <vector>

namespace {

void BuildShapes(BuildContext& context, const char* path, const char* blockSource, int size, int pieces)
{
    synth::Noise noise(synth::SeedOf(path));
    std::vector<double> seedX(pieces), seedY(pieces);
    for (int i = 0; i < pieces; ++i) {
        seedX[i] = (noise.Next() * 0.5 + 0.5) * size;
        seedY[i] = (noise.Next() * 0.5 + 0.5) * size;
    }
    Canvas canvas(size, size * pieces, false);
    cairo_t* cr = canvas.Cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetRgb(cr, 0x000000);
    cairo_paint(cr);
    SetRgb(cr, 0xFFFFFF);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int nearest = 0;
            double best = 1e30;
            for (int i = 0; i < pieces; ++i) {
                const double dx = x + 0.5 - seedX[i], dy = y + 0.5 - seedY[i];
                if (dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    nearest = i;
                }
            }
            cairo_rectangle(cr, x, nearest * size + y, 1, 1);
        }
    cairo_fill(cr);
    context.data.Write(path, PngBytes(canvas, CompileSpriteBlock(context, blockSource)));
}

}  // namespace

void BuildFragments(BuildContext& context)
{
    BuildShapes(context, "bmp\\explode\\blow.png", "sprites/blow.txt", 64, 12);
    BuildShapes(context, "bmp\\quest\\HeartFragment.png", "sprites/heartfragment.txt", 48, 8);
}
