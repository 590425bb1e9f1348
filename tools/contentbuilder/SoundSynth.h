#pragma once

// Small building blocks of the synthesised sounds: oscillators, a seeded noise source, note names
// and the conversion to 16-bit PCM. All floating point, all deterministic.

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

const double kPi = 3.14159265358979323846;

// A noise source with its own fixed seed, so every build makes the same samples.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    // A value in [-1, 1).
    double Next();

private:
    uint32_t state_;
};

// A seed made from a name, so each sound's noise differs but never changes between builds.
uint32_t SeedOf(const std::string& name);

// Waveforms of phase p in cycles (any real number).
double Sine(double p);
double Triangle(double p);
// A square wave with its edges softened, so it buzzes without aliasing too harshly.
double SoftSquare(double p);

// Frequency of a note name such as "A4", "C#5", "Eb3" (A4 = 440 Hz); throws on a bad name.
double NoteFrequency(const std::string& name);
// The three notes of a chord name such as "Am", "F", "C#m", "G7" (root in octave 3), as frequencies.
std::vector<double> ChordFrequencies(const std::string& name);

// Floats scaled so that the loudest sample reaches peak (0..1 of full scale), as 16-bit samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double peak);

}  // namespace synth
