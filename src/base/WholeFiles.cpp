/*
 * Reads whole files in two ways: LoadWholeFile asks for the length first and treats failure as
 * fatal, while ReadFileBytes gathers chunks until none is left and reports failure to its caller.
 */
#include "base/WholeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/FatalCheck.h"
#include "platform/Files.h"

uint8_t* LoadWholeFile(const char* path, size_t* size)
{
    const int fd = platform::OpenDescriptor(path, O_RDONLY);
    FatalCheck(fd >= 0, "cannot open %s", path);
    struct stat st;
    const bool sized = ::fstat(fd, &st) == 0 && st.st_size >= 0;
    const size_t length = sized ? static_cast<size_t>(st.st_size) : 0;
    uint8_t* buffer = new uint8_t[length > 0 ? length : 1];
    size_t done = 0;
    bool ok = sized;
    while (ok && done < length) {
        // A read may deliver less than was asked, so each one continues at done. A 0 before length
        // is reached means the file ended early and fails like an error.
        const ssize_t n = ::read(fd, buffer + done, length - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) {
        delete[] buffer;
        FatalCheck(0, "cannot open %s", path);
    }
    if (size)
        *size = length;
    return buffer;
}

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
    // fread returns 0 at the end and on an error alike; ferror tells them apart and needs the
    // stream still open.
    const bool ok = !std::ferror(stream);
    std::fclose(stream);
    return ok;
}
