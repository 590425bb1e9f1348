/*
 * Builds a complete WAVE file in memory and then writes it in one go. Numbers are split into bytes
 * by shifting, so the output is little-endian on every host.
 */
#include "WaveWriter.h"

#include <cstdio>

namespace audiowriters {

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWave(const int16_t* samples, size_t frameCount, int channels, int sampleRate)
{
    const uint32_t blockAlign = uint32_t(channels) * 2;
    const uint32_t dataBytes = uint32_t(frameCount) * blockAlign;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts all that follows this field: the 44 header bytes less the first 8, plus the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, uint32_t(channels));
    PutU32(out, uint32_t(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    PutU32(out, uint32_t(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (size_t i = 0; i < frameCount * size_t(channels); ++i)
        PutU16(out, uint16_t(samples[i]));
    return out;
}

bool WriteWaveFile(const std::string& path, const int16_t* samples, size_t frameCount, int channels,
                   int sampleRate)
{
    std::vector<uint8_t> bytes = EncodeWave(samples, frameCount, channels, sampleRate);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace audiowriters
