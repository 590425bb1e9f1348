#pragma once

#include "platform/Surface.h"

// The four pixel layouts of surfaces and run-length buffers. The values are the format bits of a
// run-length Image's flags (flags = layout << 2 | 2). kOther is any other format: no surface the
// game makes has one, and the drawing kernels leave such a surface alone.
enum class PixelLayout { k555 = 0, k565 = 1, k24 = 2, k32 = 3, kOther = 4 };

inline PixelLayout LayoutOf(const platform::PixelFormat& format)
{
    switch (format.bitsPerPixel) {
    case 16: return format.Is565() ? PixelLayout::k565 : PixelLayout::k555;
    case 24: return PixelLayout::k24;
    case 32: return PixelLayout::k32;
    default: return PixelLayout::kOther;
    }
}
