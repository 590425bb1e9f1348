#include <gtest/gtest.h>

#include "platform/Surface.h"

using platform::PixelFormat;
using platform::Surface;

TEST(Surface, BlitClipsAtEveryEdgeAndHonoursTheKey)
{
    for (PixelFormat format : {PixelFormat::Rgb565(), PixelFormat::Bgr24(), PixelFormat::Bgrx32()}) {
        Surface* src = new Surface(4, 4, format);
        Surface* dst = new Surface(6, 6, format);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                src->SetPixel(x, y, static_cast<uint32_t>(1 + x + y * 4));
        src->SetColorKey(6);  // pixel (1, 1)
        dst->Fill(nullptr, 0x77);
        dst->Blit(-1, 3, *src, Rect{0, 0, 4, 4}, true);
        // Column 0 of the destination holds source column 1; rows 3..5 hold source rows 0..2.
        EXPECT_EQ(dst->GetPixel(0, 3), 2u);
        EXPECT_EQ(dst->GetPixel(2, 5), 12u);
        EXPECT_EQ(dst->GetPixel(0, 4), 0x77u);  // keyed
        EXPECT_EQ(dst->GetPixel(3, 3), 0x77u);  // right of the source
        EXPECT_EQ(dst->GetPixel(0, 2), 0x77u);  // above
        src->Release();
        dst->Release();
    }
}
