#pragma once

#include <cstdint>

// Little-endian fields of the game's own file formats, read from a position the caller has
// already checked to lie inside the buffer; fields need not be aligned.
inline uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}
