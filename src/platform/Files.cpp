/*
 * Turns game paths into paths of a case-sensitive file system and opens files through them. A path
 * is first tried as written, with its slashes turned; only when nothing is there is it rebuilt one
 * component at a time, each looked up in the folder matched so far.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name ignoring ASCII case, or name itself when none does.
std::string MatchEntry(const std::string& dir, const std::string& name)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return name;
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

}  // namespace

std::string NativePath(const char* path)
{
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\')
            c = '/';
    if (p.empty() || Exists(p))
        return p;

    std::string result;
    size_t start = 0;
    if (p[0] == '/') {
        result = "/";
        start = 1;
    }
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos)
            end = p.size();
        std::string part = p.substr(start, end - start);
        if (!part.empty()) {
            std::string candidate = result + part;
            // An exact name wins over one that differs in case. With only "BMP/rus" on disk, "bmp"
            // becomes "BMP", and "rus" is then looked up inside "BMP/".
            if (!Exists(candidate) && part != "." && part != "..")
                candidate = result + MatchEntry(result, part);
            result = candidate;
            if (end < p.size())
                result += '/';
        }
        // After the last component end is p.size(), so start passes it and the loop ends.
        start = end + 1;
    }
    return result;
}

FILE* OpenFile(const char* path, const char* mode)
{
    return std::fopen(NativePath(path).c_str(), mode);
}

int OpenDescriptor(const char* path, int flags, int mode)
{
    return ::open(NativePath(path).c_str(), flags, mode);
}

}  // namespace platform
