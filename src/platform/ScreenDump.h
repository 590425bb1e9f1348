#pragma once

#include "platform/Surface.h"
#include "platform/Video.h"

namespace platform {

// Writes the surface as seen on screen (through the gamma ramp) as an 8-bit RGB PNG.
bool WritePng(const char* path, const Surface& surface, const GammaRamp& ramp);

}  // namespace platform
