#pragma once

#include <cstdint>

// A sum worked out in 64 bits, brought back to 32: values from files and from play may lie at the
// edges of their type, and what lies beyond them stays at the edge.
inline int32_t Saturated(int64_t value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
