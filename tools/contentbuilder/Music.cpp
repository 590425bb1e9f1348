// Music: every content/music/<name>.txt is a small score (tempo, chords, melody) rendered to
// 44.1 kHz stereo and encoded with the Musepack encoder into "wav\<name>.mp+".
//
// Score lines: "tempo <beats per minute>", "chord_beats <beats per chord>", "chords <names...>",
// "melody <note:beats ...>" (may span several lines; "r" is a rest, "|" only reads better),
// "lead triangle|pulse|bell", "drums 0|1", "repeat <n>", "tail <seconds of ring-out after the end>".

#include "AssetFamilies.h"

#include "SoundSynth.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const int kMusicRate = 44100;
// Every track peaks at the same level, a little under full scale.
const double kMusicPeak = 0.85;

struct Note {
    double hz;  // 0 for a rest
    double beats;
};

// Defaults stand for keys the score leaves out. The chords have no usable default: ReadScore
// refuses a score without them.
struct Score {
    double tempo = 100;
    int chordBeats = 4;
    std::vector<std::string> chords;
    std::vector<Note> melody;
    std::string lead = "triangle";
    bool drums = true;
    int repeat = 1;
    double tail = 0;
};

// Keys may come in any order. A repeated one-value key replaces the earlier value, while further
// "chords" and "melody" lines append to what is already there.
Score ReadScore(const BuildContext& context, const std::string& file)
{
    Score score;
    for (const BuildContext::Line& line : context.ReadTable("music/" + file)) {
        const std::string& key = line.words[0];
        const std::string where = "music/" + file + " line " + std::to_string(line.number);
        // Called only in the branches of one-value keys, so the word count is not checked for
        // "chords" and "melody", which take many words.
        auto value = [&]() -> const std::string& {
            if (line.words.size() != 2)
                throw BuildError(where + ": " + key + " takes one value");
            return line.words[1];
        };
        if (key == "tempo")
            score.tempo = std::stod(value());
        else if (key == "chord_beats")
            score.chordBeats = std::stoi(value());
        else if (key == "lead")
            score.lead = value();
        else if (key == "drums")
            score.drums = std::stoi(value()) != 0;
        else if (key == "repeat")
            score.repeat = std::stoi(value());
        else if (key == "tail")
            score.tail = std::stod(value());
        else if (key == "chords")
            score.chords.insert(score.chords.end(), line.words.begin() + 1, line.words.end());
        else if (key == "melody") {
            for (size_t i = 1; i < line.words.size(); ++i) {
                const std::string& w = line.words[i];
                if (w == "|")
                    continue;
                const size_t colon = w.find(':');
                if (colon == std::string::npos)
                    throw BuildError(where + ": a melody note is name:beats, not " + w);
                const std::string name = w.substr(0, colon);
                // A rest is kept as a note of 0 Hz because its beats still have to move the melody
                // on: "r:2" is stored as {0, 2}.
                score.melody.push_back({name == "r" ? 0.0 : synth::NoteFrequency(name), std::stod(w.substr(colon + 1))});
            }
        } else
            throw BuildError(where + ": unknown key " + key);
    }
    // Render divides by the tempo and takes the length of a pass from the chords, so neither may
    // be zero.
    if (score.chords.empty() || score.tempo <= 0 || score.chordBeats <= 0 || score.repeat < 1)
        throw BuildError("music/" + file + ": needs chords, a positive tempo, chord_beats and repeat");
    double melodyBeats = 0;
    for (const Note& n : score.melody)
        melodyBeats += n.beats;
    // A melody longer than one pass would run into the next repeat. A shorter one is allowed and
    // leaves the chords alone at the end. Four chords of 4 beats hold 16 beats; the small margin
    // forgives rounding when fractions of a beat are summed.
    if (melodyBeats > double(score.chords.size() * score.chordBeats) + 1e-9)
        throw BuildError("music/" + file + ": the melody is longer than the chords");
    return score;
}

// Sums voices into two float channels of equal length without limiting them, so overlapping voices
// may exceed 1 until BuildMusic converts the result with kMusicPeak.
class Mixer {
public:
    // right_ takes its size from left_, which works only while left_ is declared first.
    explicit Mixer(double seconds) : left_(size_t(seconds * kMusicRate) + 1), right_(left_.size()) {}

    // Adds a mono voice at a pan from -1 (left) to 1 (right), starting at a time in seconds.
    template <typename Voice>
    void Add(double start, double length, double pan, Voice voice)
    {
        // The start is rounded to the nearest sample, and whatever falls past the end of the track
        // is dropped. The voice is given the time since its own start, not since the start of the
        // track.
        const size_t first = size_t(std::lround(start * kMusicRate));
        const size_t count = size_t(length * kMusicRate);
        // The squares of the two gains add up to 1, so loudness stays even across the pan: 0 gives
        // about 0.707 on both sides, -1 gives 1 and 0. A pan outside -1..1 would take the root of
        // a negative number.
        const double l = std::sqrt(0.5 * (1 - pan)), r = std::sqrt(0.5 * (1 + pan));
        for (size_t i = 0; i < count && first + i < left_.size(); ++i) {
            const double v = voice(double(i) / kMusicRate);
            left_[first + i] += float(v * l);
            right_[first + i] += float(v * r);
        }
    }

    std::vector<float> Interleaved() const
    {
        std::vector<float> out;
        out.reserve(left_.size() * 2);
        for (size_t i = 0; i < left_.size(); ++i) {
            out.push_back(left_[i]);
            out.push_back(right_[i]);
        }
        return out;
    }

private:
    std::vector<float> left_, right_;
};

// Attack, a gentle fall to a sustain level, and a release at the end of the note.
double NoteEnvelope(double t, double length, double attack, double release)
{
    // Both branches meet at 1 when the attack ends, so there is no click. One second later the
    // level is about 0.62, close to its floor of 0.6. The release multiplies this level, so even a
    // very short note fades to zero.
    double e = t < attack ? t / attack : 0.6 + 0.4 * std::exp(-3 * (t - attack));
    if (t > length - release)
        e *= std::max(0.0, (length - t) / release);
    return e;
}

// The products hz * t are phases in whole cycles, not radians. The lead's name is first checked
// here, when a note sounds.
double LeadVoice(const std::string& lead, double hz, double t)
{
    if (lead == "pulse")
        return 0.6 * synth::SoftSquare(hz * t) + 0.2 * synth::Sine(2 * hz * t);
    // The upper partial is slightly off the third harmonic, which gives a metallic ring. This
    // decay comes on top of NoteEnvelope and leaves about 8% after a second.
    if (lead == "bell")
        return (0.7 * synth::Sine(hz * t) + 0.2 * synth::Sine(3.01 * hz * t)) * std::exp(-2.5 * t);
    if (lead == "triangle")
        return synth::Triangle(hz * t);
    throw BuildError("unknown lead voice " + lead);
}

std::vector<float> Render(const Score& score, const std::string& name)
{
    // At tempo 120 a beat lasts 0.5 s and a chord of 4 beats 2 s, so four chords make a pass of 8
    // s.
    const double beat = 60.0 / score.tempo;
    const double chordLength = beat * score.chordBeats;
    const double pass = chordLength * double(score.chords.size());
    Mixer mix(pass * score.repeat + score.tail);
    // One generator, seeded from the track's name, runs through the whole track, so successive
    // hats differ but do not depend on other tracks.
    synth::Noise noise(synth::SeedOf(name));
    for (int r = 0; r < score.repeat; ++r) {
        const double start = r * pass;
        for (size_t c = 0; c < score.chords.size(); ++c) {
            const double at = start + double(c) * chordLength;
            const std::vector<double> notes = synth::ChordFrequencies(score.chords[c]);
            for (size_t k = 0; k < notes.size(); ++k) {
                const double hz = notes[k] * 2;
                // Chord notes spread from left to right: the first three sit at -0.4, 0 and 0.4.
                mix.Add(at, chordLength, -0.4 + 0.4 * double(k), [=](double t) {
                    return 0.07 * NoteEnvelope(t, chordLength, 0.25, 0.25) * (synth::Sine(hz * t) + 0.3 * synth::Sine(2 * hz * t));
                });
            }
            // Bass on the strong beats, an octave under the chord's root.
            const double root = notes[0] / 2;
            // In a chord of 4 beats these are beats 0 and 2. Each note lasts 1.8 beats, which
            // leaves a short gap before the next.
            for (int b = 0; b < score.chordBeats; b += 2)
                mix.Add(at + b * beat, beat * 1.8, 0.0, [=](double t) {
                    return 0.22 * NoteEnvelope(t, beat * 1.8, 0.01, 0.08) * synth::Triangle(root * t);
                });
            // This skips the rest of the chord loop, so anything that must sound without drums
            // belongs above it.
            if (!score.drums)
                continue;
            for (int b = 0; b < score.chordBeats; b += 2)
                mix.Add(at + b * beat, 0.2, 0.0, [](double t) {
                    // The phase's slope is the pitch: 45 + 360 * exp(-30 * t), a kick that drops
                    // from 405 Hz towards 45 Hz.
                    return 0.35 * std::exp(-25 * t) * synth::Sine(45 * t + 12 * (1 - std::exp(-30 * t)));
                });
            // Two hats a beat, so 8 in a chord of 4 beats; those on the beat are twice as loud as
            // those between.
            for (int h = 0; h < score.chordBeats * 2; ++h) {
                std::vector<float> hat(size_t(0.05 * kMusicRate));
                double last = 0;
                for (float& s : hat) {
                    const double n = noise.Next();
                    s = float(n - last);  // a first difference: the hiss without the rumble
                    last = n;
                }
                const double level = h % 2 ? 0.025 : 0.05;
                // The hat can be captured by reference because Add calls the voice only before it
                // returns. The clamp below keeps a rounded time from indexing past the buffer.
                mix.Add(at + h * beat / 2, 0.05, 0.35, [&hat, level](double t) {
                    const size_t i = std::min(hat.size() - 1, size_t(t * kMusicRate));
                    return level * std::exp(-80 * t) * hat[i];
                });
            }
        }
        // The melody restarts with each pass, however early it ended in the last one.
        double at = start;
        for (const Note& n : score.melody) {
            const double length = n.beats * beat;
            if (n.hz > 0)
                mix.Add(at, length, -0.15, [&score, n, length](double t) {
                    return 0.2 * NoteEnvelope(t, length, 0.012, 0.05) * LeadVoice(score.lead, n.hz, t);
                });
            // Rests advance the time too, though nothing is mixed for them.
            at += length;
        }
    }
    return mix.Interleaved();
}

std::string ReadBinary(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // This also catches an encoder that reported success but left no file.
    if (!in)
        throw BuildError("cannot read " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void BuildMusic(BuildContext& context)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(context.contentDir + "/music"))
        if (e.path().extension() == ".txt")
            files.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the order of the writes repeatable.
    std::sort(files.begin(), files.end());
    fs::create_directories(context.workDir);
    for (const std::string& file : files) {
        const std::string name = fs::path(file).stem().string();
        const std::vector<int16_t> pcm = synth::ToPcm16(Render(ReadScore(context, file), name), kMusicPeak);
        const std::string wav = context.workDir + "/" + name + ".wav";
        const std::string mpc = context.workDir + "/" + name + ".mpc";
        // The samples are interleaved, so half their number is the count of stereo frames.
        if (!audiowriters::WriteWaveFile(wav, pcm.data(), pcm.size() / 2, 2, kMusicRate))
            throw BuildError("cannot write " + wav);
        // The quotes keep paths with spaces whole in the shell, and --overwrite lets a rebuild
        // replace the .mpc of an earlier run.
        const std::string command = "\"" + context.mpcenc + "\" --silent --overwrite --standard \"" + wav + "\" \"" + mpc + "\"";
        if (std::system(command.c_str()) != 0)
            throw BuildError("the Musepack encoder failed on " + wav);
        context.data.Write("wav\\" + name + ".mp+", ReadBinary(mpc));
    }
}
