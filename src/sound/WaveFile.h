#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/SoundResult.h"

// The format record of a wave file: the 16 bytes of its "fmt " chunk, then the count of extra
// format bytes (0 for PCM) and those bytes.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    std::vector<uint8_t> extra;
};
constexpr uint16_t kWaveFormatPcm = 1;

// One RIFF WAVE file, read whole and parsed in memory. The file is outside input: every chunk
// is clamped to its parent and to the file, so a lying size never reads or allocates past what
// is there. Every failure is kSoundFail; the caller decides what it means.
class WaveFile {
public:
    WaveFile() = default;
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;
    ~WaveFile() { Close(); }

    // Reads and parses the file at a game path, then positions at the samples.
    SoundResult Open(const char* path);
    // Positions at the start of the "data" chunk again.
    SoundResult Rewind();
    // Copies up to size sample bytes (no more than the data chunk has left) into buffer.
    SoundResult Read(uint32_t size, uint8_t* buffer, uint32_t* got);
    // Forgets the file and the format record.
    void Close();
    // Forgets the file's bytes only; the format record stays.
    SoundResult CloseFile();

    // The format record, or null before a successful Open.
    const WaveFormat* Format() const { return format.get(); }
    // Sample bytes not yet read.
    uint32_t DataLeft() const { return dataLeft; }

    // The parse of a whole file image, without the file: for a caller that has the bytes.
    SoundResult OpenBytes(std::vector<uint8_t> bytes);

private:
    std::vector<uint8_t> file;
    std::unique_ptr<WaveFormat> format;
    size_t riffEnd = 0;     // one past the RIFF chunk's last byte, within the file
    size_t readAt = 0;      // next sample byte
    uint32_t dataLeft = 0;
};
