#pragma once

#include <cstdint>

// The crash handler's own small file stream. It uses nothing but system calls, so it still
// works inside a crash, where the C runtime's locks or heap may be broken.
class FileStream {
public:
    // Open flags: kRead and/or kWrite; kWrite alone creates the file anew (truncating it),
    // kRead or kExisting opens only a file that is already there.
    static constexpr uint32_t kRead = 1;
    static constexpr uint32_t kWrite = 2;
    static constexpr uint32_t kExisting = 4;

    // With reportErrors, every failure ends the process through ErrorHandler.Abort with the
    // stream's message, the file name and the error number; without, the stream just fails.
    explicit constexpr FileStream(bool reportErrors) : reportErrors(reportErrors) {}
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() { Close(); }

    // name is kept, not copied: it must outlive the open stream.
    bool Open(const char* name, uint32_t flags);
    // Open that never reports: for a caller with somewhere else to try.
    bool TryOpen(const char* name, uint32_t flags);
    void Write(const void* data, uint32_t size);
    FileStream& WriteString(const char* text);
    void Close();

    bool IsOpen() const { return !end; }
    uint32_t Position() const { return position; }

private:
    void Fail(const char* message, int error);

    int handle = -1;
    uint32_t position = 0;
    bool end = true;
    bool reportErrors;
    const char* name = nullptr;
};

// The stream the crash log is written through; it reports its own failures.
extern FileStream ErrorLog;
