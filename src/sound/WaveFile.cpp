#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/LittleEndian.h"
#include "base/WholeFiles.h"

namespace {

// A chunk's body, already clamped to its parent.
struct Chunk {
    size_t body = 0;
    size_t size = 0;
};

// Finds the first chunk with the id among the chunks from begin to end (RIFF pads odd bodies
// to an even size). A header that does not fit ends the search.
bool FindChunk(const std::vector<uint8_t>& file, size_t begin, size_t end, const char* id, Chunk* found)
{
    size_t at = begin;
    while (end - at >= 8) {
        const size_t body = at + 8;
        const size_t size = std::min<size_t>(ReadU32(&file[at + 4]), end - body);
        if (std::memcmp(&file[at], id, 4) == 0) {
            *found = Chunk{body, size};
            return true;
        }
        const size_t next = body + size + (size & 1);
        if (next >= end)
            break;
        at = next;
    }
    return false;
}

// The outer "RIFF"/"WAVE" chunk and the format record of its "fmt " chunk.
SoundResult ReadWaveHeader(const std::vector<uint8_t>& file, size_t* riffEnd, std::unique_ptr<WaveFormat>* format)
{
    format->reset();
    if (file.size() < 12 || std::memcmp(&file[0], "RIFF", 4) != 0 || std::memcmp(&file[8], "WAVE", 4) != 0)
        return kSoundFail;
    *riffEnd = 8 + std::min<size_t>(ReadU32(&file[4]), file.size() - 8);
    if (*riffEnd < 12)
        return kSoundFail;
    Chunk fmt;
    if (!FindChunk(file, 12, *riffEnd, "fmt ", &fmt) || fmt.size < 16)
        return kSoundFail;
    const uint8_t* at = &file[fmt.body];
    auto record = std::make_unique<WaveFormat>();
    record->formatTag = ReadU16(at);
    record->channels = ReadU16(at + 2);
    record->samplesPerSec = ReadU32(at + 4);
    record->avgBytesPerSec = ReadU32(at + 8);
    record->blockAlign = ReadU16(at + 12);
    record->bitsPerSample = ReadU16(at + 14);
    if (record->formatTag != kWaveFormatPcm) {
        // Other formats carry a count of extra bytes and the bytes, inside the chunk.
        if (fmt.size < 18 || fmt.size - 18 < ReadU16(at + 16))
            return kSoundFail;
        record->extraSize = ReadU16(at + 16);
        record->extra.assign(at + 18, at + 18 + record->extraSize);
    }
    *format = std::move(record);
    return kSoundOk;
}

}  // namespace

SoundResult WaveFile::Open(const char* path)
{
    Close();
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes))
        return kSoundFail;
    return OpenBytes(std::move(bytes));
}

SoundResult WaveFile::OpenBytes(std::vector<uint8_t> bytes)
{
    Close();
    file = std::move(bytes);
    const SoundResult header = ReadWaveHeader(file, &riffEnd, &format);
    if (header != kSoundOk) {
        file.clear();
        return header;
    }
    return Rewind();
}

SoundResult WaveFile::Rewind()
{
    Chunk data;
    if (file.empty() || !FindChunk(file, 12, riffEnd, "data", &data))
        return kSoundFail;
    readAt = data.body;
    dataLeft = static_cast<uint32_t>(data.size);
    return kSoundOk;
}

SoundResult WaveFile::Read(uint32_t size, uint8_t* buffer, uint32_t* got)
{
    *got = 0;
    if (file.empty())
        return kSoundFail;
    const uint32_t n = std::min(size, dataLeft);
    if (n > 0)
        std::memcpy(buffer, file.data() + readAt, n);
    readAt += n;
    dataLeft -= n;
    *got = n;
    return kSoundOk;
}

void WaveFile::Close()
{
    CloseFile();
    format.reset();
}

SoundResult WaveFile::CloseFile()
{
    file.clear();
    file.shrink_to_fit();
    riffEnd = 0;
    readAt = 0;
    dataLeft = 0;
    return kSoundOk;
}
