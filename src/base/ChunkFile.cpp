/*
 * Writes and reads files of nested little-endian records. When writing, BeginChunk leaves a zero
 * size and remembers where the payload starts, EndChunk goes back to fill the size in, and Close
 * moves the finished temporary file over the target. The first failure sets a flag that stays set,
 * so later writes do nothing and Close reports it. When reading, LoadFile takes the whole file
 * into memory, Next steps over the records of one level, and OpenChunk or ChunkFields goes into a
 * payload without copying it.
 */
#include "base/ChunkFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <exception>

#include "base/FatalCheck.h"
#include "base/LittleEndian.h"
#include "platform/Files.h"

namespace {

void PutU32(uint8_t* out, uint32_t v)
{
    // Lowest byte first, whatever the host's byte order: 10000 (0x2710) becomes 10 27 00 00.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

ChunkWriter::ChunkWriter(const char* path)
    : target(platform::NativePath(path)), temporary(target + ".tmp")
{
    // Opening also empties a temporary file that an interrupted save left behind.
    file = std::fopen(temporary.c_str(), "w+b");
}

ChunkWriter::~ChunkWriter()
{
    // An exception may cut the caller short between two chunks, where Close would find nothing
    // wrong and rename an incomplete file over the old one.
    if (std::uncaught_exceptions() > 0)
        Discard();
    else
        Close();
}

void ChunkWriter::BeginChunk(uint32_t type)
{
    WriteU32(type);
    WriteU32(0);
    // The position after the size field: the payload is measured from here, and the size field
    // itself lies 4 bytes before it.
    const long start = file && !failed ? std::ftell(file) : -1;
    if (start < 0 || start > static_cast<long>(UINT32_MAX)) {
        failed = true;
        return;
    }
    openChunks.push_back(static_cast<uint32_t>(start));
}

void ChunkWriter::EndChunk()
{
    if (openChunks.empty()) {
        failed = true;  // an end without a begin: the sizes in the file would be wrong
        return;
    }
    const uint32_t start = openChunks.back();
    openChunks.pop_back();
    if (!file || failed)
        return;
    // A chunk begun at offset 0 has start 8; after one WriteI32 end is 12, so the value 4 is
    // written at offset 4.
    const long end = std::ftell(file);
    if (end < static_cast<long>(start) || end > static_cast<long>(UINT32_MAX) ||
        std::fseek(file, static_cast<long>(start) - 4, SEEK_SET) != 0) {
        failed = true;
        return;
    }
    WriteU32(static_cast<uint32_t>(end) - start);
    // Back to the end, or the next record would overwrite this payload.
    if (std::fseek(file, end, SEEK_SET) != 0)
        failed = true;
}

void ChunkWriter::WriteBytes(const void* bytes, size_t count)
{
    if (!file || failed || count == 0)
        return;
    if (std::fwrite(bytes, 1, count, file) != count)
        failed = true;
}

void ChunkWriter::WriteU8(uint8_t value)
{
    WriteBytes(&value, 1);
}

void ChunkWriter::WriteU32(uint32_t value)
{
    uint8_t bytes[4];
    PutU32(bytes, value);
    WriteBytes(bytes, 4);
}

void ChunkWriter::WriteI32(int32_t value)
{
    WriteU32(static_cast<uint32_t>(value));
}

void ChunkWriter::WriteF32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteU32(bits);
}

void ChunkWriter::WriteF64(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    // Low half first, so the eight bytes as a whole are little-endian.
    WriteU32(static_cast<uint32_t>(bits));
    WriteU32(static_cast<uint32_t>(bits >> 32));
}

void ChunkWriter::WriteString(const char* text)
{
    WriteBytes(text, std::strlen(text) + 1);
}

bool ChunkWriter::Close()
{
    // A second call, such as the destructor's after an explicit Close, only repeats the result.
    if (closed)
        return !failed;
    closed = true;
    if (!file) {
        failed = true;
        return false;
    }
    if (!openChunks.empty()) {
        DebugPrint("ChunkWriter: %zu chunk(s) not ended in %s", openChunks.size(), target.c_str());
        failed = true;
    }
    // The data must be on the disk before the rename makes it the file.
    if (std::fflush(file) != 0 || std::ferror(file) || ::fsync(fileno(file)) != 0)
        failed = true;
    if (std::fclose(file) != 0)
        failed = true;
    file = nullptr;
    if (!failed && std::rename(temporary.c_str(), target.c_str()) != 0)
        failed = true;
    if (failed)
        std::remove(temporary.c_str());
    return !failed;
}

void ChunkWriter::Discard()
{
    closed = true;
    failed = true;
    // After an earlier Close the stream is already null, so a finished save is left in place.
    if (file) {
        std::fclose(file);
        file = nullptr;
        std::remove(temporary.c_str());
    }
}

bool ChunkReader::LoadFile(const char* path)
{
    // The previous buffer goes before the new file is opened, so records taken from it are invalid
    // even when this load fails.
    FreeData();
    const int fd = platform::OpenDescriptor(path, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > UINT32_MAX) {
        ::close(fd);
        return false;
    }
    const auto length = static_cast<uint32_t>(st.st_size);
    uint8_t* buffer = new uint8_t[length > 0 ? length : 1];
    uint32_t done = 0;
    while (done < length) {
        // A read may return fewer bytes than asked for, hence the loop; an error or an early end
        // of file leaves done short, and the load is refused below.
        const ssize_t n = ::read(fd, buffer + done, length - done);
        if (n <= 0)
            break;
        done += static_cast<uint32_t>(n);
    }
    ::close(fd);
    if (done != length) {
        delete[] buffer;
        return false;
    }
    owned = buffer;
    data = buffer;
    size = length;
    position = nullptr;
    return true;
}

// Takes the size field as it stands, so the record must be one whose bounds Next has checked.
void ChunkReader::OpenChunk(const uint8_t* record)
{
    // The record may lie in this reader's own loaded buffer, which therefore stays until
    // FreeData or the reader's end.
    data = ChunkPayload(record);
    size = ChunkSize(record);
    position = nullptr;
}

const uint8_t* ChunkReader::Next()
{
    if (!position)
        position = data;
    const uint64_t remaining = size - static_cast<uint64_t>(position - data);
    // The 8 header bytes are taken from remaining, not added to the chunk's size, which could wrap
    // in 32 bits. With 20 bytes and a first payload of 4, 4 fits in 12 and the next record starts
    // at offset 12.
    if (remaining < 8 || ChunkSize(position) > remaining - 8) {
        position = data + size;  // a broken record ends the walk for good
        return nullptr;
    }
    const uint8_t* record = position;
    position = record + 8 + ChunkSize(record);
    return record;
}

void ChunkReader::FreeData()
{
    delete[] owned;
    // A reader over memory it did not load owns nothing, and its walk stays as it is.
    if (owned && data == owned) {
        data = nullptr;
        size = 0;
        position = nullptr;
    }
    owned = nullptr;
}

uint32_t ChunkType(const uint8_t* record)
{
    return ReadU32(record);
}

uint32_t ChunkSize(const uint8_t* record)
{
    return ReadU32(record + 4);
}

const uint8_t* ChunkPayload(const uint8_t* record)
{
    return record + 8;
}

bool ChunkFields::ReadBytes(void* bytes, size_t count)
{
    if (Remaining() < count)
        return false;
    std::memcpy(bytes, position, count);
    position += count;
    return true;
}

bool ChunkFields::ReadU8(uint8_t* value)
{
    return ReadBytes(value, 1);
}

bool ChunkFields::ReadU32(uint32_t* value)
{
    // The class's own ReadU32 hides the free function of that name, hence the :: where the bytes
    // are decoded.
    if (Remaining() < 4)
        return false;
    *value = ::ReadU32(position);
    position += 4;
    return true;
}

bool ChunkFields::ReadI32(int32_t* value)
{
    uint32_t bits;
    if (!ReadU32(&bits))
        return false;
    *value = static_cast<int32_t>(bits);
    return true;
}

bool ChunkFields::ReadF32(float* value)
{
    uint32_t bits;
    if (!ReadU32(&bits))
        return false;
    std::memcpy(value, &bits, sizeof(bits));
    return true;
}

bool ChunkFields::ReadF64(double* value)
{
    // All eight bytes are checked at once, so a payload that ends inside the number uses up none
    // of it.
    if (Remaining() < 8)
        return false;
    const uint64_t bits = ::ReadU32(position) | static_cast<uint64_t>(::ReadU32(position + 4)) << 32;
    std::memcpy(value, &bits, sizeof(bits));
    position += 8;
    return true;
}

bool ChunkFields::ReadString(const char** text)
{
    // The search stops at the payload's end; a text without its NUL is refused and the position
    // stays put.
    const void* nul = std::memchr(position, 0, Remaining());
    if (!nul)
        return false;
    *text = reinterpret_cast<const char*>(position);
    position = static_cast<const uint8_t*>(nul) + 1;
    return true;
}
