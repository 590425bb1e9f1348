#pragma once

#include <cstdint>

// The sound layer's step results, kept as the numbers its callers have always seen:
// 0 for success, the general failure code for anything else.
using SoundResult = int32_t;
constexpr SoundResult kSoundOk = 0;
constexpr SoundResult kSoundFail = static_cast<SoundResult>(0x80004005);
