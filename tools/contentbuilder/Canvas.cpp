/*
 * Wraps a Cairo image surface for drawing pictures, hands its pixels out as plain RGB or RGBA
 * bytes, and supplies the shapes and text the pictures are made of. Font faces are opened on first
 * use and kept in a table shared by all canvases until ReleaseFontFaces. The drawing helpers work
 * on the caller's context: RoundedRect only adds to the path, while the fill helpers consume the
 * path they find and leave their own colour set as the source.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>

Canvas::Canvas(int width, int height, bool withAlpha)
    : width_(width),
      height_(height),
      withAlpha_(withAlpha),
      surface_(cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_))
{
    // Cairo reports a failed surface through the context made from it, so this one check covers
    // both.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw BuildError("Cairo cannot make a canvas");
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

FT_Library Library = nullptr;
std::map<Face, cairo_font_face_t*> Faces;
// Only the address serves as the key; the contents do not matter.
const cairo_user_data_key_t FaceKey = {};

// Cairo calls this when the last reference to its font face goes, so the FreeType face lives as
// long as anything that draws with it.
void DoneFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

std::vector<uint8_t> Canvas::Pixels(int channels) const
{
    // Drawing may still be pending; without the flush the bytes read below could be out of date.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out;
    out.reserve(size_t(width_) * height_ * channels);
    for (int y = 0; y < height_; ++y) {
        // Cairo keeps native-endian 32-bit pixels with premultiplied alpha in the top byte.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            // Without alpha the top byte of a Cairo pixel is unused and may hold anything, so the
            // pixel is taken as opaque.
            const uint32_t a = withAlpha_ ? p >> 24 : 255;
            // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives
            // (64 * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by
            // zero.
            auto straight = [a](uint32_t c) { return uint8_t(a == 0 ? 0 : (c * 255 + a / 2) / a); };
            out.push_back(straight((p >> 16) & 255));
            out.push_back(straight((p >> 8) & 255));
            out.push_back(straight(p & 255));
            if (channels == 4)
                out.push_back(uint8_t(a));
        }
    }
    return out;
}

// The table keeps the reference, so callers must not destroy the result, nor use it after
// ReleaseFontFaces. Only face is the key: the font folder matters just the first time a face is
// asked for.
cairo_font_face_t* FontFace(const BuildContext& context, Face face)
{
    auto found = Faces.find(face);
    if (found != Faces.end())
        return found->second;
    if (!Library && FT_Init_FreeType(&Library))
        throw BuildError("FreeType cannot start");
    const char* file = face == Face::Sans       ? "DejaVuSans.ttf"
                       : face == Face::SansBold ? "DejaVuSans-Bold.ttf"
                       : face == Face::Serif    ? "DejaVuSerif.ttf"
                                                : "DejaVuSerif-Bold.ttf";
    const std::string path = context.fontDir + "/" + file;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(Library, path.c_str(), 0, &ftFace))
        throw BuildError("cannot open the face " + path);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    cairo_font_face_set_user_data(cairoFace, &FaceKey, ftFace, DoneFace);
    Faces[face] = cairoFace;
    return cairoFace;
}

// Call it when no canvas or other Cairo object is left, as Cairo's static data is reset here. A
// later FontFace starts FreeType again.
void ReleaseFontFaces()
{
    for (auto& entry : Faces)
        cairo_font_face_destroy(entry.second);
    Faces.clear();
    // Cairo keeps scaled fonts in caches; emptying them lets the faces go before FreeType does.
    cairo_debug_reset_static_data();
    if (Library)
        FT_Done_FreeType(Library);
    Library = nullptr;
}

// The text takes the colour of the current source, and y is its baseline. Centring goes by the
// advance width: 40 wide around cx 100 starts at 80.
void CentredText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& utf8, double cx, double y,
                 double outlineWidth, uint32_t outlineRgb)
{
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_move_to(cr, cx - extents.x_advance / 2, y);
    cairo_text_path(cr, utf8.c_str());
    if (outlineWidth > 0) {
        cairo_pattern_t* fill = cairo_get_source(cr);
        // SetRgb replaces the source, which could free the pattern; this extra reference keeps it
        // until it is set again.
        cairo_pattern_reference(fill);
        SetRgb(cr, outlineRgb);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which then covers the inner half of the line: about half of
        // outlineWidth shows around the letters.
        cairo_stroke_preserve(cr);
        cairo_set_source(cr, fill);
        cairo_pattern_destroy(fill);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Starts afresh, so no line runs in from an earlier point. Cairo joins the four corner arcs
    // with the straight sides; r should be at most half of the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void SetRgb(cairo_t* cr, uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

void AddColourStops(cairo_pattern_t* pattern, uint32_t fromRgb, uint32_t toRgb)
{
    auto stop = [&](double at, uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(pattern, at, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                         (rgb & 255) / 255.0);
    };
    stop(0, fromRgb);
    stop(1, toRgb);
}

namespace {

// y0 and y1 are positions on the canvas, not relative to the shape; beyond them the end colours
// carry on.
void SetVerticalGradient(cairo_t* cr, uint32_t topRgb, uint32_t bottomRgb, double y0, double y1)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    AddColourStops(gradient, topRgb, bottomRgb);
    cairo_set_source(cr, gradient);  // the source keeps its own reference
    cairo_pattern_destroy(gradient);
}

}  // namespace

void FillVertical(cairo_t* cr, uint32_t topRgb, uint32_t bottomRgb, double y0, double y1)
{
    SetVerticalGradient(cr, topRgb, bottomRgb, y0, y1);
    cairo_fill(cr);
}

void FillFramed(cairo_t* cr, uint32_t topRgb, uint32_t bottomRgb, double y0, double y1, double frameWidth,
                uint32_t frameRgb)
{
    SetVerticalGradient(cr, topRgb, bottomRgb, y0, y1);
    // Keeps the path for the frame, whose line is centred on it, so half of frameWidth lies
    // outside the shape.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, frameWidth);
    SetRgb(cr, frameRgb);
    cairo_stroke(cr);
}

void DrawBall(cairo_t* cr, double x, double y, double r, uint32_t rgb)
{
    const double red = ((rgb >> 16) & 255) / 255.0, green = ((rgb >> 8) & 255) / 255.0, blue = (rgb & 255) / 255.0;
    // The light comes from the upper left: for r 10 the bright spot is a circle of radius 1, set
    // 3.5 left of and above the centre. The colour runs from halfway to white, through rgb at 0.6,
    // to a dark edge.
    cairo_pattern_t* shade = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.5 + red / 2, 0.5 + green / 2, 0.5 + blue / 2);
    cairo_pattern_add_color_stop_rgb(shade, 0.6, red, green, blue);
    cairo_pattern_add_color_stop_rgb(shade, 1, red * 0.35, green * 0.35, blue * 0.35);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // The highlight that makes it read as a ball rather than a disc.
    cairo_arc(cr, x - r * 0.38, y - r * 0.4, r * 0.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

void DrawWheel(cairo_t* cr, double cx, double cy, double inner, double outer, int rings, int sectors,
               const std::vector<uint32_t>& palette)
{
    // With inner 40, outer 100 and 3 rings a band is 20 wide; ring 1 spans 60 to 80 and is drawn
    // from 61.5 to 78.5, which leaves 3 pixels between rings.
    const double band = (outer - inner) / rings;
    for (int ring = 0; ring < rings; ++ring) {
        const double r0 = inner + ring * band, r1 = r0 + band;
        for (int s = 0; s < sectors; ++s) {
            // Alternate the sectors of neighbouring rings by half a step, as on the game's wheels.
            const double step = 2 * M_PI / sectors, a0 = s * step + (ring % 2) * step / 2, a1 = a0 + step;
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r1 - 1.5, a0 + 0.01, a1 - 0.01);
            // Runs back along the inner edge, so that closing the path gives a ring segment.
            cairo_arc_negative(cr, cx, cy, r0 + 1.5, a1 - 0.01, a0 + 0.01);
            cairo_close_path(cr);
            // Each ring starts 3 colours further on, wrapping round; the palette must not be
            // empty.
            const uint32_t rgb = palette[size_t(ring * 3 + s) % palette.size()];
            cairo_pattern_t* shade = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
            const double red = ((rgb >> 16) & 255) / 255.0, green = ((rgb >> 8) & 255) / 255.0, blue = (rgb & 255) / 255.0;
            cairo_pattern_add_color_stop_rgb(shade, 0, red * 0.7, green * 0.7, blue * 0.7);
            cairo_pattern_add_color_stop_rgb(shade, 0.5, red, green, blue);
            cairo_pattern_add_color_stop_rgb(shade, 1, red * 0.6, green * 0.6, blue * 0.6);
            cairo_set_source(cr, shade);
            cairo_fill(cr);
            cairo_pattern_destroy(shade);
        }
    }
    // Metal rim and hub.
    cairo_set_line_width(cr, 6);
    // The line is 6 wide and centred 3 outside, so it covers outer to outer + 6; the canvas needs
    // that much room.
    cairo_arc(cr, cx, cy, outer + 3, 0, 2 * M_PI);
    SetRgb(cr, 0xB8BCC4);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, cx, cy, inner - 1.5, 0, 2 * M_PI);
    SetRgb(cr, 0x8A8E96);
    cairo_stroke(cr);
}
