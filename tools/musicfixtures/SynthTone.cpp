// Writes a test tone as a WAV file for the music fixtures:
//   synth_tone <out.wav> <channels> <rate> <seconds>
// A 440 Hz sine on the left (and the only channel), 660 Hz on the right, at about -9 dB: loud
// enough that any run of silence in the decoded stream is a gap, never the tone itself.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "WaveWriter.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: synth_tone <out.wav> <channels> <rate> <seconds>\n");
        return 1;
    }
    const int channels = std::atoi(argv[2]);
    const int rate = std::atoi(argv[3]);
    const size_t frames = static_cast<size_t>(std::atof(argv[4]) * rate);
    const double pi = 3.14159265358979323846;
    std::vector<int16_t> samples;
    samples.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * pi * 440 * i / rate)));
        if (channels == 2)
            samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * pi * 660 * i / rate)));
    }
    if (!audiowriters::WriteWaveFile(argv[1], samples.data(), frames, channels, rate)) {
        std::fprintf(stderr, "synth_tone: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
