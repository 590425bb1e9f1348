#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Chunk files (the quest map, saved games, high scores, wheel layouts): records of
// {u32 type, u32 payload size, payload}, little-endian, whose payloads may hold further records.

// Writes a chunk file safely: everything goes to "<path>.tmp", and only a save that wrote every
// byte replaces the file at path (by rename), so a failed or interrupted save never destroys the
// previous file.
//
//   ChunkWriter w("save\\ann\\01.sav");
//   w.BeginChunk(10000);  w.WriteI32(score);  w.EndChunk();
//   if (!w.Close()) ...   // the old file, if any, is still there
class ChunkWriter {
public:
    explicit ChunkWriter(const char* path);
    // Closes as Close does; while an exception is unwinding the save is abandoned instead.
    ~ChunkWriter();
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    // False when the temporary file could not be created; every write is then ignored.
    bool IsOpen() const { return file != nullptr; }

    // Writes the record's type and a placeholder size, patched in by the matching EndChunk.
    void BeginChunk(uint32_t type);
    void EndChunk();

    void WriteU8(uint8_t value);
    void WriteU32(uint32_t value);
    void WriteI32(int32_t value);
    void WriteF32(float value);
    void WriteF64(double value);
    void WriteBytes(const void* bytes, size_t count);
    // The text and its NUL.
    void WriteString(const char* text);

    // The open stream, for a library that writes into the file itself (the saved game's PNG
    // thumbnail); its errors are caught by Close. Null when the file could not be created.
    FILE* Stream() { return file; }

    // Finishes the save: true when every write succeeded, every chunk was ended and the file
    // now stands at its path. Otherwise the temporary file is removed and the old file kept.
    bool Close();

private:
    void Discard();

    std::string target;
    std::string temporary;
    FILE* file = nullptr;
    bool failed = false;
    bool closed = false;
    std::vector<uint32_t> openChunks;  // positions just after each open chunk's size field
};

// Walks the records of one level of a chunk file, in place.
class ChunkReader {
public:
    ChunkReader() = default;
    ChunkReader(const uint8_t* data, uint32_t size) : data(data), size(size) {}
    // Frees the buffer that LoadFile made (records stay valid until then).
    ~ChunkReader() { FreeData(); }
    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    // Loads a whole file as the sequence to walk; false when it cannot be opened or read.
    bool LoadFile(const char* path);
    // Walks the payload of a record that Next returned (sharing its buffer; a buffer this reader
    // loaded itself is kept).
    void OpenChunk(const uint8_t* record);
    // The next record (a pointer to its type field), or null at the end. A record whose header
    // or payload does not fit in what remains ends the walk.
    const uint8_t* Next();
    void FreeData();

    const uint8_t* data = nullptr;
    const uint8_t* position = nullptr;  // null: the walk has not started
    uint32_t size = 0;

private:
    uint8_t* owned = nullptr;
};

uint32_t ChunkType(const uint8_t* record);
uint32_t ChunkSize(const uint8_t* record);
const uint8_t* ChunkPayload(const uint8_t* record);

// Reads the fields of one record's payload in order. A field is taken only while the payload
// still holds it; otherwise the read returns false and leaves the value as it was, so a
// shorter record from an older file keeps its defaults.
class ChunkFields {
public:
    explicit ChunkFields(const uint8_t* record)
        : position(ChunkPayload(record)), end(ChunkPayload(record) + ChunkSize(record)) {}

    bool ReadU8(uint8_t* value);
    bool ReadU32(uint32_t* value);
    bool ReadI32(int32_t* value);
    bool ReadF32(float* value);
    bool ReadF64(double* value);
    bool ReadBytes(void* bytes, size_t count);
    // A NUL-terminated text inside the payload; *text points into the record.
    bool ReadString(const char** text);

    size_t Remaining() const { return static_cast<size_t>(end - position); }

private:
    const uint8_t* position;
    const uint8_t* end;
};
