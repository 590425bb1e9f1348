/*
 * Reads a file into a byte vector, one fixed-size chunk at a time.
 */
#include "image/FileBytes.h"

#include <cstdio>

#include "platform/Files.h"

bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    FILE* stream = platform::OpenFile(path, "rb");
    if (!stream)
        return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), stream)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    const bool ok = !std::ferror(stream);
    std::fclose(stream);
    return ok;
}
