/*
 * Building blocks for synthesised sound: repeatable noise, periodic waves, pitches from note and
 * chord names, and scaling of samples to 16 bits. The waves take a phase counted in cycles, so one
 * period spans 1.0. Note and chord names go through one pitch parser and one frequency formula,
 * and a malformed name throws BuildError.
 */
#include "SoundSynth.h"

#include "BuildContext.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Noise::Next()
{
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1 << 23) - 1.0;
}

uint32_t SeedOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    // The cast keeps the hash the same whether the platform's char is signed or not.
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

double Sine(double p)
{
    return std::sin(2 * kPi * p);
}

double Triangle(double p)
{
    // Floor, unlike truncation, also wraps a negative phase into 0..1. The wave starts at -1 and
    // peaks at half a cycle.
    const double f = p - std::floor(p);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

double SoftSquare(double p)
{
    return std::tanh(4 * Sine(p)) / std::tanh(4.0);
}

namespace {

// Semitones of a note letter above C.
int LetterSemitone(char letter)
{
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: throw BuildError(std::string("not a note letter: ") + letter);
    }
}

// Reads the letter and an optional '#' or 'b' at text[i]; returns semitones above C.
int ReadPitchClass(const std::string& text, size_t& i)
{
    if (i >= text.size())
        throw BuildError("empty note name");
    int semitone = LetterSemitone(text[i++]);
    if (i < text.size() && text[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < text.size() && text[i] == 'b') {
        --semitone;
        ++i;
    }
    return semitone;
}

double FrequencyOfMidi(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

double NoteFrequency(const std::string& name)
{
    size_t i = 0;
    const int semitone = ReadPitchClass(name, i);
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        throw BuildError("bad note name " + name);
    const int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. An accidental never changes the octave, so Cb4 is
    // 59, the same pitch as B3.
    return FrequencyOfMidi(12 * (octave + 1) + semitone);
}

std::vector<double> ChordFrequencies(const std::string& name)
{
    size_t i = 0;
    // Whatever follows the pitch is the quality: "Am" has root 57 and sounds 57, 60 and 64.
    const int root = 48 + ReadPitchClass(name, i);  // octave 3
    const std::string quality = name.substr(i);
    std::vector<int> steps;
    if (quality.empty())
        steps = {0, 4, 7};
    else if (quality == "m")
        steps = {0, 3, 7};
    else if (quality == "7")
        steps = {0, 4, 10};
    else if (quality == "dim")
        steps = {0, 3, 6};
    else
        throw BuildError("bad chord name " + name);
    std::vector<double> out;
    for (int s : steps)
        out.push_back(FrequencyOfMidi(root + s));
    return out;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double peak)
{
    double loudest = 0;
    for (float v : samples)
        loudest = std::max(loudest, double(std::fabs(v)));
    // Silence or empty input gets gain 0, which avoids dividing by zero.
    const double gain = loudest > 0 ? peak / loudest : 0;
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(samples[i] * gain, -1.0, 1.0);
        out[i] = int16_t(std::lround(v * 32767.0));
    }
    return out;
}

}  // namespace synth
