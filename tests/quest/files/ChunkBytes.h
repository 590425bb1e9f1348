#pragma once

#include <cstdint>
#include <string>

// Bytes of chunk files made by hand, for files the game's writers would never produce.

inline std::string U32Bytes(uint32_t v)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(v >> (8 * i));
    return bytes;
}

// A text with its NUL.
inline std::string TextBytes(const std::string& text)
{
    return text + std::string(1, '\0');
}

inline std::string Chunk(uint32_t type, const std::string& payload)
{
    return U32Bytes(type) + U32Bytes(static_cast<uint32_t>(payload.size())) + payload;
}
