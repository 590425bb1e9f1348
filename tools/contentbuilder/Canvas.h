#pragma once

// Drawing helpers shared by the picture families: a Cairo canvas and its pixels,
// text in the DejaVu faces (loaded from their files, so no font set-up of the machine enters the
// pictures), and the game's recurring motifs (the wheel, a ball).

#include "BuildContext.h"

#include <cairo.h>

#include <string>
#include <vector>

class Canvas {
public:
    // withAlpha: an RGBA picture; otherwise opaque RGB.
    Canvas(int width, int height, bool withAlpha);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasAlpha() const { return withAlpha_; }

    // The pixels, rows top to bottom, 8-bit red, green, blue (and straight, not premultiplied,
    // alpha when channels is 4).
    std::vector<uint8_t> Pixels(int channels) const;

private:
    int width_, height_;
    bool withAlpha_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// The DejaVu faces as Cairo font faces; one per process, freed at exit of the builder.
enum class Face { Sans, SansBold, Serif, SerifBold };
cairo_font_face_t* FontFace(const BuildContext& context, Face face);
void ReleaseFontFaces();

// Text in UTF-8, centred on cx with its baseline at y; filled with the current source, with an
// outline of the given width in outlineRgb first when the width is above 0.
void CentredText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& utf8, double cx, double y,
                 double outlineWidth = 0, uint32_t outlineRgb = 0);

// A closed path of a rectangle with rounded corners of radius r.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Colours as 0xRRGGBB.
void SetRgb(cairo_t* cr, uint32_t rgb, double alpha = 1.0);

// The gold of the frames and rims of the game's panels, boards and buttons.
constexpr uint32_t kFrameGold = 0xD8B450;

// Two colour stops, fromRgb at 0 and toRgb at 1, on a gradient pattern.
void AddColourStops(cairo_pattern_t* pattern, uint32_t fromRgb, uint32_t toRgb);

// Fills the current path with a vertical gradient, topRgb at y0 to bottomRgb at y1.
void FillVertical(cairo_t* cr, uint32_t topRgb, uint32_t bottomRgb, double y0, double y1);

// The look of the panels, boards and buttons: the current path filled with a vertical gradient
// (topRgb at y0 to bottomRgb at y1), then stroked with a frame of the given width.
void FillFramed(cairo_t* cr, uint32_t topRgb, uint32_t bottomRgb, double y0, double y1, double frameWidth,
                uint32_t frameRgb = kFrameGold);

// A shaded ball of radius r at (x, y).
void DrawBall(cairo_t* cr, double x, double y, double r, uint32_t rgb);

// The puzzle wheel: rings of coloured sectors between an inner and an outer radius, with a rim.
void DrawWheel(cairo_t* cr, double cx, double cy, double inner, double outer, int rings, int sectors,
               const std::vector<uint32_t>& palette);
