// Effect sounds: each line of content/sound/effects.txt names a wave and the voice, pitches,
// length and peak level it is made from; the waves go to "wav\eff\<name>.wav" as 16-bit mono PCM.

#include "AssetFamilies.h"

#include "SoundSynth.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>

namespace {

const int kEffectRate = 22050;

struct EffectRecipe {
    std::string name;
    std::string voice;
    double fromHz;
    double toHz;
    double seconds;
    double peak;
};

// Quick attack, then an exponential fall to about -60 dB at the end.
double StrikeEnvelope(double t, double length)
{
    const double attack = 0.004;
    if (t < attack)
        return t / attack;
    return std::exp(-6.9 * (t - attack) / std::max(length - attack, 1e-3));
}

// Pitch gliding exponentially from one frequency to the other over the length.
double Glide(const EffectRecipe& r, double t)
{
    return r.fromHz * std::pow(r.toHz / r.fromHz, t / r.seconds);
}

std::vector<float> Render(const EffectRecipe& r)
{
    const size_t count = size_t(std::lround(r.seconds * kEffectRate));
    std::vector<float> out(count);
    synth::Noise noise(synth::SeedOf(r.name));
    double phase = 0;
    double low = 0;
    // A loop must join without a click: whole cycles of both tones in the length.
    const double loopA = std::round(r.fromHz * r.seconds) / r.seconds;
    const double loopB = std::round(r.toHz * r.seconds) / r.seconds;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kEffectRate;
        const double env = StrikeEnvelope(t, r.seconds);
        double v = 0;
        if (r.voice == "blip") {
            phase += Glide(r, t) / kEffectRate;
            v = synth::Sine(phase) * env;
        } else if (r.voice == "buzz") {
            phase += Glide(r, t) / kEffectRate;
            v = 0.7 * synth::SoftSquare(phase) * env;
        } else if (r.voice == "bell") {
            const double f = t < r.seconds / 2 || r.toHz <= 0 ? r.fromHz : r.toHz;
            const double s = t < r.seconds / 2 || r.toHz <= 0 ? t : t - r.seconds / 2;
            const double e = StrikeEnvelope(s, r.seconds);
            v = e * (0.6 * synth::Sine(f * s) + 0.25 * synth::Sine(2.76 * f * s) + 0.1 * synth::Sine(5.4 * f * s));
        } else if (r.voice == "noise") {
            const double cutoff = Glide(r, t);
            const double a = 1 - std::exp(-2 * synth::kPi * cutoff / kEffectRate);
            low += a * (noise.Next() - low);
            v = 2.0 * low * env;
        } else if (r.voice == "thud") {
            phase += Glide(r, t) / kEffectRate;
            const double a = 1 - std::exp(-2 * synth::kPi * 1500.0 / kEffectRate);
            low += a * (noise.Next() - low);
            v = (0.8 * synth::Sine(phase) + 0.6 * low * std::exp(-40 * t)) * env;
        } else if (r.voice == "arpeggio") {
            static const double kSteps[4] = {1.0, 1.25, 1.5, 2.0};
            const int step = std::min(3, int(4 * t / r.seconds));
            const double s = t - step * r.seconds / 4;
            v = (0.7 * synth::Triangle(r.fromHz * kSteps[step] * s) + 0.2 * synth::Sine(2 * r.fromHz * kSteps[step] * s)) *
                StrikeEnvelope(s, step == 3 ? r.seconds / 2 : r.seconds / 4);
        } else if (r.voice == "hum") {
            v = 0.5 * synth::Sine(loopA * t) + 0.3 * synth::Sine(loopB * t) + 0.15 * synth::SoftSquare(loopA * t);
        } else {
            throw BuildError("sound/effects.txt: unknown voice " + r.voice + " for " + r.name);
        }
        out[i] = float(v);
    }
    return out;
}

}  // namespace

void BuildEffectSounds(BuildContext& context)
{
    // Each line: wave name, voice, start Hz, end Hz, seconds, peak 0..1.
    for (const BuildContext::Line& line : context.ReadTable("sound/effects.txt")) {
        if (line.words.size() != 6)
            throw BuildError("sound/effects.txt line " + std::to_string(line.number) +
                             ": want name, voice, start Hz, end Hz, seconds, peak");
        const EffectRecipe recipe{line.words[0], line.words[1], std::stod(line.words[2]), std::stod(line.words[3]),
                                  std::stod(line.words[4]), std::stod(line.words[5])};
        if (recipe.seconds <= 0 || recipe.fromHz <= 0)
            throw BuildError("sound/effects.txt line " + std::to_string(line.number) + ": length and pitch must be positive");
        const std::vector<int16_t> pcm = synth::ToPcm16(Render(recipe), recipe.peak);
        context.data.Write("wav\\eff\\" + recipe.name + ".wav", audiowriters::EncodeWave(pcm.data(), pcm.size(), 1, kEffectRate));
    }
}
