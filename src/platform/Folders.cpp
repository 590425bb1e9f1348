#include "platform/Folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/Files.h"

namespace platform {

namespace {

bool StatOf(const char* path, struct stat* st)
{
    return ::lstat(NativePath(path).c_str(), st) == 0;
}

}  // namespace

bool ListFolder(const char* path, std::vector<std::string>* names)
{
    DIR* dir = ::opendir(NativePath(path).c_str());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names->push_back(entry->d_name);
    }
    ::closedir(dir);
    return true;
}

bool IsFolder(const char* path)
{
    struct stat st;
    return StatOf(path, &st) && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const char* path)
{
    struct stat st;
    return StatOf(path, &st) && S_ISREG(st.st_mode);
}

bool PathExists(const char* path)
{
    struct stat st;
    return StatOf(path, &st);
}

bool MakeFolder(const char* path)
{
    return ::mkdir(NativePath(path).c_str(), 0755) == 0;
}

bool RemoveFile(const char* path)
{
    return ::unlink(NativePath(path).c_str()) == 0;
}

bool RemoveFolder(const char* path)
{
    return ::rmdir(NativePath(path).c_str()) == 0;
}

}  // namespace platform
