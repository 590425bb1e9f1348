/*
 * Compares the thick line drawer with a slow reference that measures how far each pixel centre
 * lies from the segment. Both draw on surfaces of equal size, format and background, and the
 * results must agree pixel by pixel. A second test checks the rows of flat lines without the
 * reference.
 */
#include "draw/ThickLine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "image/PixelFormats.h"

using platform::PixelFormat;
using platform::Surface;

namespace {

// The plain per-pixel definition: a pixel whose centre lies within half the pen width of the
// segment takes the colour.
void ReferenceLine(Surface* s, double x0, double y0, double x1, double y1, int width, uint32_t colorRef)
{
    const uint32_t value = PackColorRef(s->Format(), colorRef);
    for (int y = 0; y < s->Height(); ++y) {
        for (int x = 0; x < s->Width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double ex = x1 - x0, ey = y1 - y0;
            const double length2 = ex * ex + ey * ey;
            // t is the position of the nearest point along the line, 0 at the start and 1 at the
            // end. A line of length zero would divide by zero, so it takes t = 0 and becomes a
            // disc: at width 2 the point 7,30 covers the four pixels that meet there, their
            // centres 0.71 away.
            double t = length2 > 0 ? ((px - x0) * ex + (py - y0) * ey) / length2 : 0;
            // Keeping t within 0 and 1 gives the line round ends.
            t = std::fmax(0, std::fmin(1, t));
            const double dx = px - (x0 + t * ex), dy = py - (y0 + t * ey);
            if (std::sqrt(dx * dx + dy * dy) <= width / 2.0)
                s->SetPixel(x, y, value);
        }
    }
}

TEST(ThickLine, MatchesThePerPixelDefinitionInEveryFormat)
{
    const PixelFormat formats[] = {PixelFormat::Rgb565(), PixelFormat::Rgb555(), PixelFormat::Bgr24(),
                                   PixelFormat::Bgrx32()};
    // Sides and diagonals of the pentagon pictures, steep and flat, a point, and lines that
    // leave the picture.
    const int lines[][4] = {{29, 5, 52, 22}, {29, 5, 43, 48}, {5, 22, 52, 22}, {15, 48, 43, 48}, {29, 5, 29, 50},
                            {10, 10, 11, 40}, {7, 30, 7, 30}, {-10, -5, 70, 64}, {50, -20, 62, 30}};
    for (const PixelFormat& format : formats) {
        for (const int width : {2, 4}) {
            for (const auto& l : lines) {
                Surface* drawn = new Surface(58, 58, format);
                Surface* reference = new Surface(58, 58, format);
                // A 16-bit pixel has no room for the third byte, so the fill is cut to 0x5A5A
                // there.
                drawn->Fill(nullptr, 0x5A5A5A & (format.bitsPerPixel == 16 ? 0xFFFF : 0xFFFFFF));
                reference->Fill(nullptr, 0x5A5A5A & (format.bitsPerPixel == 16 ? 0xFFFF : 0xFFFFFF));
                DrawThickLine(drawn, l[0], l[1], l[2], l[3], width, 0x1818d7);
                ReferenceLine(reference, l[0], l[1], l[2], l[3], width, 0x1818d7);
                int differing = 0, covered = 0;
                for (int y = 0; y < 58; ++y) {
                    for (int x = 0; x < 58; ++x) {
                        differing += drawn->GetPixel(x, y) != reference->GetPixel(x, y);
                        covered += drawn->GetPixel(x, y) == PackColorRef(format, 0x1818d7);
                    }
                }
                EXPECT_EQ(differing, 0) << format.bitsPerPixel << " bits, width " << width << ", line " << l[0]
                                        << "," << l[1] << "-" << l[2] << "," << l[3];
                // Two untouched pictures would agree as well, so the line must have left a mark.
                EXPECT_GT(covered, 0);
                drawn->Release();
                reference->Release();
            }
        }
    }
}

TEST(ThickLine, AFlatLineOfWidthTwoCoversTwoRowsAndWidthFourFour)
{
    Surface* s = new Surface(20, 20, PixelFormat::Rgb565());
    s->Fill(nullptr, 0);
    // The centres of rows 9 and 10 lie 0.5 from y = 10, within the half width of 1, and row 8 is
    // 1.5 away. At width 4 rows 8 to 11 qualify.
    DrawThickLine(s, 4, 10, 14, 10, 2, 0xFFFFFF);
    int rows = 0;
    for (int y = 0; y < 20; ++y)
        rows += s->GetPixel(9, y) != 0;
    EXPECT_EQ(rows, 2);
    EXPECT_NE(s->GetPixel(9, 9), 0u);
    EXPECT_NE(s->GetPixel(9, 10), 0u);
    s->Fill(nullptr, 0);
    DrawThickLine(s, 4, 10, 14, 10, 4, 0xFFFFFF);
    rows = 0;
    for (int y = 0; y < 20; ++y)
        rows += s->GetPixel(9, y) != 0;
    EXPECT_EQ(rows, 4);
    s->Release();
}

}  // namespace
