#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Our own sound device in place of the system's: a software mixer that plays any number of
// sample buffers into one output. Volumes and pans are in hundredths of a decibel, as the game
// keeps them: volume 0 is full, -10000 silent; pan -10000 is full left (the right side is
// attenuated by 100 dB), 0 centre, 10000 full right.
constexpr int kAudioVolumeMin = -10000;
constexpr int kAudioVolumeMax = 0;
constexpr int kAudioPanLeft = -10000;
constexpr int kAudioPanRight = 10000;

// A PCM layout: 1 or 2 interleaved channels of 8-bit unsigned or 16-bit signed samples.
struct AudioFormat {
    int channels = 2;
    int samplesPerSec = 44100;
    int bitsPerSample = 16;
    // In 64 bits: the fields may come from a file, where each can be as large as 65535.
    int64_t BlockAlign() const { return static_cast<int64_t>(channels) * bitsPerSample / 8; }
};

struct AudioMixer;
struct AudioSamples;

// One playable voice: a sample store, shared with its duplicates, and the voice's own play
// position, volume, pan and state. Every operation is safe from any thread. Delete it to stop
// and release it; a buffer may outlive its device (it then plays nowhere).
class AudioBuffer {
public:
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Copies size bytes to the samples from offset on, continuing at the start past the end
    // (the music ring is filled this way). Bytes beyond one whole buffer are not written.
    void Write(uint32_t offset, const void* bytes, uint32_t size);

    // Plays from the current position; a buffer that is not looping stops at its end and goes
    // back to the start. Stop pauses where it is; Play resumes there.
    void Play(bool loop);
    void Stop();
    bool IsPlaying() const;

    // Clamped to kAudioVolumeMin..kAudioVolumeMax and kAudioPanLeft..kAudioPanRight, as a
    // device does with values outside its range.
    void SetVolume(int hundredthsOfDb);
    int GetVolume() const;
    void SetPan(int pan);
    int GetPan() const;

    // The play cursor in bytes of the buffer's own format.
    uint32_t GetPlayPosition() const;
    void SetPlayPosition(uint32_t byteOffset);
    // Bytes played since the last SetPlayPosition, counting every pass round a looping buffer.
    uint64_t GetPlayedBytes() const;

    uint32_t Size() const;
    const AudioFormat& Format() const;

private:
    friend class AudioDevice;
    friend struct AudioMixer;
    AudioBuffer(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<AudioSamples> samples);

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioSamples> samples;
    // The state below is guarded by the mixer's lock.
    uint64_t position = 0;     // frames, 32.32 fixed point
    uint64_t playedBase = 0;   // frames of the passes completed since the last SetPlayPosition
    int volume = 0;
    int pan = 0;
    float leftGain = 1.0f;
    float rightGain = 1.0f;
    bool playing = false;
    bool looping = false;
};

// An open output. The mixer renders 16-bit samples at the output's rate; sources of any
// supported rate are resampled to it.
class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Chooses the output layout (the primary format). Only 16-bit output is mixed; the device
    // may keep its own rate, as real hardware does (OutputFormat tells). False: refused.
    bool SetOutputFormat(const AudioFormat& format);
    AudioFormat OutputFormat() const;

    // A new stopped buffer of size bytes, silent, at volume 0 and centre pan. Null when the
    // format is not 8/16-bit PCM with 1 or 2 channels at 100..200000 Hz, or when it would hold
    // no whole frame; a size that is not a whole number of frames is cut to whole frames.
    AudioBuffer* CreateBuffer(const AudioFormat& format, uint32_t size);
    // A new stopped buffer sharing the samples of source, with its volume and pan.
    AudioBuffer* DuplicateBuffer(const AudioBuffer& source);

    // Mixes the next frames of every playing buffer into out (interleaved 16-bit, the output's
    // channels), clipped to 16 bits, and advances them. The SDL backend calls it from its
    // callback; the manual device leaves it to its caller.
    void Render(int16_t* out, int frames);

protected:
    AudioDevice();
    // Opens the backend's output for format; fills in the rate it really runs at.
    virtual bool OpenOutput(const AudioFormat& format, AudioFormat* obtained) = 0;
    // Starts pulling samples, once the mixer knows the output's layout.
    virtual void StartOutput() {}

private:
    std::shared_ptr<AudioMixer> mixer;
};

// The device the game plays through: a new SDL audio device, or null when there is none (the
// headless backend, SDL_AUDIODRIVER without a device, any failure) — the game then runs silent.
// A replacement opener (tests) is used instead while set; null restores the default.
AudioDevice* OpenAudioDevice();
void SetAudioDeviceOpener(AudioDevice* (*opener)());

// A device that plays only when its owner calls Render: mixing tested sample by sample.
// Its output runs at rate whatever format SetOutputFormat asks for.
AudioDevice* NewManualAudioDevice(int rate);

}  // namespace platform
