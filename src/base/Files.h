#pragma once

#include <cstddef>
#include <cstdint>

// Reads a whole file into a new heap buffer (free it with delete[]); a file that cannot be
// opened or read whole is the fatal check "cannot open %s". size, when given, receives the length.
uint8_t* LoadWholeFile(const char* path, size_t* size = nullptr);
