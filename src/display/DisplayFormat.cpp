/*
 * Holds one format in a file-local variable; references handed out see later changes.
 */
#include "display/DisplayFormat.h"

namespace {
platform::PixelFormat Current = platform::PixelFormat::Rgb565();
}

const platform::PixelFormat& DisplayPixelFormat()
{
    return Current;
}

void SetDisplayPixelFormat(const platform::PixelFormat& format)
{
    Current = format;
}
