#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads a whole file into a new heap buffer (free it with delete[]); a file that cannot be
// opened or read whole is the fatal check "cannot open %s". size, when given, receives the length.
uint8_t* LoadWholeFile(const char* path, size_t* size = nullptr);

// Reads a whole file (game path) into bytes; false when it cannot be opened or read. For
// loaders that treat a missing or unreadable file as "no picture" or "no sound", not as fatal.
bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes);
