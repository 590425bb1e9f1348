#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiowriters {

// A RIFF WAVE file of 16-bit signed PCM: "RIFF" size "WAVE", a 16-byte "fmt " chunk
// (format tag 1) and one "data" chunk, all little-endian, nothing else.
// samples holds frameCount * channels values, interleaved (left, right for stereo).
std::vector<uint8_t> EncodeWave(const int16_t* samples, size_t frameCount, int channels, int sampleRate);

// EncodeWave written to a file; false when the file cannot be written whole.
bool WriteWaveFile(const std::string& path, const int16_t* samples, size_t frameCount, int channels,
                   int sampleRate);

}  // namespace audiowriters
