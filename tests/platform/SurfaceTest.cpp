/*
 * Checks Blit with a colour key by filling small surfaces with known values and reading single
 * pixels back, for several pixel sizes. Surfaces are given up with Release.
 */
#include <gtest/gtest.h>

#include "platform/Surface.h"

using platform::PixelFormat;
using platform::Surface;

TEST(Surface, BlitClipsAtEveryEdgeAndHonoursTheKey)
{
    for (PixelFormat format : {PixelFormat::Rgb565(), PixelFormat::Bgr24(), PixelFormat::Bgrx32()}) {
        Surface* src = new Surface(4, 4, format);
        Surface* dst = new Surface(6, 6, format);
        // Every pixel gets its own value from 1 to 16, so each one read later tells where it came
        // from, and key 6 matches just one.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                src->SetPixel(x, y, static_cast<uint32_t>(1 + x + y * 4));
        src->SetColorKey(6);  // pixel (1, 1)
        dst->Fill(nullptr, 0x77);
        dst->Blit(-1, 3, *src, Rect{0, 0, 4, 4}, true);
        // Column 0 of the destination holds source column 1; rows 3..5 hold source rows 0..2.
        EXPECT_EQ(dst->GetPixel(0, 3), 2u);
        // Destination (2, 5) shows source (3, 2): 1 + 3 + 2 * 4 = 12.
        EXPECT_EQ(dst->GetPixel(2, 5), 12u);
        EXPECT_EQ(dst->GetPixel(0, 4), 0x77u);  // keyed
        EXPECT_EQ(dst->GetPixel(3, 3), 0x77u);  // right of the source
        EXPECT_EQ(dst->GetPixel(0, 2), 0x77u);  // above
        src->Release();
        dst->Release();
    }
}

TEST(Surface, KeyedBlitOfWideRowsSkipsExactlyTheKeyPixels)
{
    for (PixelFormat format : {PixelFormat::Rgb565(), PixelFormat::Bgrx32()}) {
        // 37 is no multiple of 4, 8 or 16, so a copy working in blocks has pixels left over in
        // each row.
        const int w = 37;
        Surface* src = new Surface(w, 3, format);
        Surface* dst = new Surface(w + 5, 3, format);
        const uint32_t key = 0x0123;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                // Stretches of key, lone keys and plain pixels; a 32-bit key ignores the fourth byte.
                const bool isKey = (x >= 8 && x < 24 && y == 1) || x % 5 == 0;
                // Plain values run from 0x0400 to 0x0426 and never meet the key or the fill 0x77.
                src->SetPixel(x, y, isKey ? (format.bitsPerPixel == 32 ? key | 0x7F000000u : key) : 0x0400u + x + y);
            }
        src->SetColorKey(key);
        dst->Fill(nullptr, 0x77);
        dst->Blit(3, 0, *src, Rect{0, 0, w, 3}, true);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                const bool isKey = (x >= 8 && x < 24 && y == 1) || x % 5 == 0;
                // Where the source held the key, the fill must still show.
                EXPECT_EQ(dst->GetPixel(x + 3, y), isKey ? 0x77u : 0x0400u + x + y) << x << "," << y;
            }
        src->Release();
        dst->Release();
    }
}
