#pragma once

#include <cstdint>
#include <vector>

// Reads a whole file (game path) into bytes; false when it cannot be opened or read.
bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes);

// Little-endian fields of the game's own formats, read from a byte position the caller has
// already checked to lie inside the buffer.
inline uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}
