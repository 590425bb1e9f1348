#pragma once

#include "platform/Surface.h"

// The pixel format of the display's surfaces; every picture is converted to it. 5-6-5 until
// the display is set up (full screen is always 16-bit; a window takes the desktop's format).
const platform::PixelFormat& DisplayPixelFormat();
void SetDisplayPixelFormat(const platform::PixelFormat& format);
