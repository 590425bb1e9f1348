// Chunk files: the records of every level walked with the reader the loaders use, and every
// payload read field by field.

#include <cstdint>
#include <cstring>

#include "base/ChunkFile.h"
#include "support/FuzzTarget.h"

namespace {

constexpr int kMaxDepth = 8;

void ReadFields(const uint8_t* record)
{
    ChunkFields fields(record);
    uint32_t u = 0;
    float f = 0;
    const char* text = nullptr;
    uint8_t bytes[7];
    while (fields.Remaining() > 0) {
        if (fields.ReadString(&text))
            (void)std::strlen(text);
        fields.ReadU32(&u);
        fields.ReadF32(&f);
        if (!fields.ReadBytes(bytes, sizeof(bytes))) {
            uint8_t last = 0;
            while (fields.ReadU8(&last)) {
            }
        }
    }
}

void Walk(ChunkReader* reader, int depth)
{
    while (const uint8_t* record = reader->Next()) {
        (void)ChunkType(record);
        ReadFields(record);
        if (depth < kMaxDepth) {
            ChunkReader inner;
            inner.OpenChunk(record);
            Walk(&inner, depth + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("in.chunk", data, size);
    RunLoad([&] {
        ChunkReader reader;
        if (!reader.LoadFile(path.c_str()))
            return;
        const uint8_t* first = reader.Next();
        reader.position = nullptr;
        Walk(&reader, 0);
        // A reader may also descend into a record of its own loaded file.
        if (first) {
            reader.OpenChunk(first);
            Walk(&reader, 1);
        }
    });
    return 0;
}
