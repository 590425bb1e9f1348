#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

// Game paths use backslashes ("bmp\rus\Logo.png"); this turns one into a path for this system.
// When the file is not there as written, every component is looked up case-insensitively,
// so data made on a case-blind system still opens. A path that matches nothing comes back
// translated but otherwise unchanged, so creating a new file works too.
std::string NativePath(const char* path);

// fopen and open(2) through NativePath.
FILE* OpenFile(const char* path, const char* mode);

// A stream closed when it goes out of scope, also when a fatal check unwinds past it (a fuzz
// harness's handler does).
struct FileCloser {
    void operator()(FILE* stream) const { std::fclose(stream); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;
int OpenDescriptor(const char* path, int flags, int mode = 0644);

}  // namespace platform
