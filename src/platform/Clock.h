#pragma once

#include <cstdint>

namespace platform {

// The millisecond clock the game reads (it wraps like a 32-bit tick count). A backend or a
// test may replace its source: the headless backend advances it by a fixed step per frame.
uint32_t Milliseconds();
void SetMillisecondSource(uint32_t (*source)());

}  // namespace platform
