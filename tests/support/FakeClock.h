#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

// The tests' millisecond clock, moved by hand: once UseFakeClock has run it is what
// platform::Milliseconds reads, until UseRealClock. Atomic, because the sound thread reads it too.
inline std::atomic<uint32_t> FakeMilliseconds{0};

inline uint32_t ReadFakeMilliseconds()
{
    return FakeMilliseconds;
}

inline void UseFakeClock()
{
    platform::SetMillisecondSource(ReadFakeMilliseconds);
}

inline void UseRealClock()
{
    platform::SetMillisecondSource(nullptr);
}
