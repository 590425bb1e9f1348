/*
 * Gives the game its folder calls on top of NativePath: queries, making, removing and moving. The
 * queries share one lstat helper, and the single-step calls report success as a plain bool.
 * MoveTree is the long one: it copies, compares the copy with the source, and deletes the source
 * last.
 */
#include "platform/Folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Files.h"

namespace platform {

namespace {

bool StatOf(const char* path, struct stat* st)
{
    // lstat describes a link itself, so a link to a folder passes PathExists but neither IsFolder
    // nor IsRegularFile.
    return ::lstat(NativePath(path).c_str(), st) == 0;
}

}  // namespace

bool ListFolder(const char* path, std::vector<std::string>* names)
{
    DIR* dir = ::opendir(NativePath(path).c_str());
    if (!dir)
        return false;
    // Names are appended; whatever the vector already held stays in front of them.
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

namespace {

namespace fs = std::filesystem;

bool SameBytes(const fs::path& a, const fs::path& b)
{
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    if (!first || !second)
        return false;
    // With both ends given, equal also compares the lengths, so a copy cut short counts as
    // different.
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

bool CopiedIntact(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (!fs::is_directory(from, error))
        return SameBytes(from, to);
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path copy = to / fs::relative(it->path(), from, error);
        if (error)
            return false;
        // A folder only needs a folder at the same relative place, since its contents come up
        // later in the walk; anything else is compared byte by byte.
        if (it->is_directory(error) ? !fs::is_directory(copy, error) : !SameBytes(it->path(), copy))
            return false;
    }
    return !error;
}

}  // namespace

bool MoveTree(const char* fromPath, const char* toPath)
{
    const fs::path from = NativePath(fromPath), to = NativePath(toPath);
    std::error_code error;
    // symlink_status looks at the path itself, so even a broken link at the destination blocks the
    // move.
    if (!fs::exists(fs::symlink_status(from, error)) || fs::exists(fs::symlink_status(to, error)))
        return false;
    // Links are copied as links: what one leads to stays where it is.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error || !CopiedIntact(from, to)) {
        // Only the destination has been written up to here, so the original is still whole.
        fs::remove_all(to, error);
        return false;
    }
    fs::remove_all(from, error);
    return !error;
}

}  // namespace platform
