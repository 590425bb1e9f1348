/*
 * Opens, writes and closes one file descriptor by direct system calls; end is true while no file
 * is open, and Write then does nothing. Open is TryOpen plus a report. Failures in Open, Write and
 * Close go through Fail, which passes them to ErrorHandler only when reportErrors is set.
 */
#include "base/FileStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "base/CrashHandler.h"

FileStream ErrorLog(true);

bool FileStream::TryOpen(const char* fileName, uint32_t flags)
{
    Close();
    const bool read = (flags & kRead) != 0;
    const bool write = (flags & kWrite) != 0;
    int mode = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    if (write && !read && (flags & kExisting) == 0)
        mode |= O_CREAT | O_TRUNC;
    const int fd = ::open(fileName, mode | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    handle = fd;
    name = fileName;
    position = 0;
    end = false;
    return true;
}

bool FileStream::Open(const char* fileName, uint32_t flags)
{
    if (TryOpen(fileName, flags))
        return true;
    const int error = errno;
    // TryOpen sets name only on success, and Fail takes the file name from this field.
    name = fileName;
    Fail("CREATE/OPEN FAILURE", error);
    name = nullptr;
    return false;
}

void FileStream::Write(const void* data, uint32_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (!end && size > 0) {
        const ssize_t written = ::write(handle, bytes, size);
        // Interrupted before any byte was taken, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing (a full disk) would otherwise loop for ever.
            Fail("WRONG WRITING", written < 0 ? errno : ENOSPC);
            return;
        }
        // A write may be partial: of 100 bytes with 60 taken, the loop goes on with the last 40.
        bytes += written;
        size -= static_cast<uint32_t>(written);
        position += static_cast<uint32_t>(written);
    }
}

FileStream& FileStream::WriteString(const char* text)
{
    Write(text, static_cast<uint32_t>(std::strlen(text)));
    return *this;
}

void FileStream::Close()
{
    if (end)
        return;
    const int fd = handle;
    // Marked closed before ::close runs, so a Close reached again during Fail returns at once;
    // name stays set until Fail has used it.
    handle = -1;
    end = true;
    if (::close(fd) != 0)
        Fail("CLOSE FAILURE", errno);
    name = nullptr;
    position = 0;
}

void FileStream::Fail(const char* message, int error)
{
    if (reportErrors)
        ErrorHandler.Abort(message, 1, static_cast<uint32_t>(error), name);
}
