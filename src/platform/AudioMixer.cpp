/*
 * Mixes the playing voices into one 16-bit output, resampling each to the output's rate. A device
 * and its buffers share one AudioMixer, whose lock guards the voice list, the voices' state and
 * the output layout. Render clears a float stereo sum, lets MixVoice add each playing voice to it,
 * and only then clips and converts. The voice list holds plain pointers: creating a buffer enters
 * it there and deleting it takes it out.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;  // one frame in the 32.32 play position

// A level in hundredths of a decibel as a linear factor; the bottom of the range is silence.
float GainOf(int hundredthsOfDb)
{
    if (hundredthsOfDb <= kAudioVolumeMin)
        return 0.0f;
    // Amplitude is 10^(dB / 20) and the level is in hundredths, hence 2000: -2000 is -20 dB, a
    // factor of 0.1.
    return static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
}

// A positive pan attenuates the left side, a negative one the right.
void GainsOf(int volume, int pan, float* left, float* right)
{
    *left = GainOf(volume - std::max(pan, 0));
    *right = GainOf(volume + std::min(pan, 0));
}

inline float Sample16(const uint8_t* at)
{
    // Copied byte by byte because the store is a byte array, which must not be read through an
    // int16_t pointer.
    int16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

// Left and right of one frame, as 16-bit values; mono sources feed both sides.
inline void ReadFrame(const AudioSamples& s, uint32_t frame, float* left, float* right)
{
    const uint8_t* at = s.bytes.data() + static_cast<size_t>(frame) * s.format.BlockAlign();
    // 8-bit samples are centred on 128 and scaled to the 16-bit range: 0 becomes -32768, 128
    // becomes 0 and 255 becomes 32512.
    if (s.format.bitsPerSample == 16) {
        *left = Sample16(at);
        *right = s.format.channels == 2 ? Sample16(at + 2) : *left;
    } else {
        *left = (at[0] - 128) * 256.0f;
        *right = s.format.channels == 2 ? (at[1] - 128) * 256.0f : *left;
    }
}

}  // namespace

// Runs with the lock held by Render, and needs the output's rate to be set, as it divides by it.
void AudioMixer::MixVoice(AudioBuffer& voice, int frames)
{
    const AudioSamples& s = *voice.samples;
    // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives 0.5, so
    // each source frame spans two output frames. The cast comes first because the shift needs 64
    // bits.
    const uint64_t step = (static_cast<uint64_t>(s.format.samplesPerSec) << 32) / output.samplesPerSec;
    const uint64_t end = static_cast<uint64_t>(s.frames) << 32;
    // Kept in locals: the mix is float, like the gains, and the compiler would otherwise
    // reload the voice's fields after every store.
    const float leftGain = voice.leftGain;
    const float rightGain = voice.rightGain;
    const bool looping = voice.looping;
    uint64_t position = voice.position;
    float* out = mix.data();
    for (int i = 0; i < frames; ++i) {
        const uint32_t frame = static_cast<uint32_t>(position >> 32);
        const uint32_t fraction = static_cast<uint32_t>(position);
        float left, right;
        ReadFrame(s, frame, &left, &right);
        // On a whole frame there is nothing to blend, so a source at the output's own rate passes
        // unchanged. Halfway between samples of 100 and 200 the result is 150.
        if (fraction != 0) {
            // Linear interpolation towards the next frame (the first again for a loop).
            const uint32_t next = frame + 1 < s.frames ? frame + 1 : (looping ? 0 : frame);
            float nextLeft, nextRight;
            ReadFrame(s, next, &nextLeft, &nextRight);
            const float t = fraction * (1.0f / 4294967296.0f);
            left += (nextLeft - left) * t;
            right += (nextRight - right) * t;
        }
        out[2 * i] += left * leftGain;
        out[2 * i + 1] += right * rightGain;
        position += step;
        // The end is seen as soon as the last frame has played, so the state is never stale.
        if (position >= end) {
            // A finished voice is rewound and left at once: the store after the loop would
            // overwrite the cleared position. The rest of the sum keeps what other voices added.
            if (!looping) {
                voice.playing = false;
                voice.position = 0;
                voice.playedBase = 0;
                return;
            }
            // One output frame may step over several whole passes of a very short loop.
            voice.playedBase += (position / end) * s.frames;
            // With 3 frames and a position of 8.5, two passes add 6 to playedBase and 2.5 remains,
            // so the total is still 8.5.
            position %= end;
        }
    }
    voice.position = position;
}

void AudioMixer::Render(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> guard(lock);
    // Two floats per frame even for mono output, since MixVoice writes both sides whatever the
    // layout.
    mix.assign(static_cast<size_t>(frames) * 2, 0.0f);
    for (AudioBuffer* voice : voices) {
        if (voice->playing)
            MixVoice(*voice, frames);
    }
    const bool stereo = output.channels == 2;
    for (int i = 0; i < frames; ++i) {
        if (stereo) {
            // Clipping waits until all voices are summed: two at 20000 make 40000, which becomes
            // 32767 instead of wrapping round.
            for (int c = 0; c < 2; ++c)
                out[2 * i + c] = static_cast<int16_t>(std::clamp(std::lrint(mix[2 * i + c]), -32768L, 32767L));
        } else {
            // The mean of both sides, so a sound equal on left and right keeps its level.
            const long both = std::lrint((mix[2 * i] + mix[2 * i + 1]) * 0.5f);
            out[i] = static_cast<int16_t>(std::clamp(both, -32768L, 32767L));
        }
    }
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<AudioSamples> samples)
    : mixer(std::move(mixer)), samples(std::move(samples))
{
}

AudioBuffer::~AudioBuffer()
{
    // Taking the lock waits for a mix in progress, so Render can't be using this voice when it
    // goes. The guard ends before the mixer member is released, which matters when this is its
    // last owner.
    std::lock_guard<std::mutex> guard(mixer->lock);
    auto& voices = mixer->voices;
    voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
}

void AudioBuffer::Write(uint32_t offset, const void* bytes, uint32_t size)
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    std::vector<uint8_t>& store = samples->bytes;
    const size_t total = store.size();
    size_t at = offset % total;
    // At most two copies follow: with 100 bytes in the store, offset 80 and size 50, 20 bytes go
    // to 80 and 30 to the start.
    size_t left = std::min<size_t>(size, total);
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    while (left > 0) {
        const size_t run = std::min(left, total - at);
        std::memcpy(store.data() + at, from, run);
        from += run;
        left -= run;
        at = 0;
    }
}

void AudioBuffer::Play(bool loop)
{
    // The position is left alone, so calling this on a playing voice only changes whether it
    // loops.
    std::lock_guard<std::mutex> guard(mixer->lock);
    playing = true;
    looping = loop;
}

void AudioBuffer::Stop()
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    playing = false;
}

bool AudioBuffer::IsPlaying() const
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    return playing;
}

void AudioBuffer::SetVolume(int hundredthsOfDb)
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    volume = std::clamp(hundredthsOfDb, kAudioVolumeMin, kAudioVolumeMax);
    // The gains are worked out here and in SetPan, so the mixing loop needs no powers. At volume
    // -600, a pan of 1000 gives the left side -1600 and leaves the right at -600.
    GainsOf(volume, pan, &leftGain, &rightGain);
}

int AudioBuffer::GetVolume() const
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    return volume;
}

void AudioBuffer::SetPan(int newPan)
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    pan = std::clamp(newPan, kAudioPanLeft, kAudioPanRight);
    GainsOf(volume, pan, &leftGain, &rightGain);
}

int AudioBuffer::GetPan() const
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    return pan;
}

uint32_t AudioBuffer::GetPlayPosition() const
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    return static_cast<uint32_t>(position >> 32) * samples->format.BlockAlign();
}

void AudioBuffer::SetPlayPosition(uint32_t byteOffset)
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    // Rounded down to a whole frame: byte 7 with 4-byte frames is frame 1.
    const uint32_t frame = byteOffset / samples->format.BlockAlign();
    position = static_cast<uint64_t>(std::min(frame, samples->frames)) << 32;
    playedBase = 0;
}

uint64_t AudioBuffer::GetPlayedBytes() const
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    return (playedBase + (position >> 32)) * samples->format.BlockAlign();
}

uint32_t AudioBuffer::Size() const
{
    // Needs no lock: the store's size and format stay as CreateBuffer set them.
    return static_cast<uint32_t>(samples->bytes.size());
}

const AudioFormat& AudioBuffer::Format() const
{
    return samples->format;
}

AudioDevice::AudioDevice() : mixer(std::make_shared<AudioMixer>()) {}

// Gives up only the device's share of the mixer; remaining buffers keep it alive for their own
// calls.
AudioDevice::~AudioDevice() = default;

bool AudioDevice::SetOutputFormat(const AudioFormat& format)
{
    if (format.bitsPerSample != 16 || (format.channels != 1 && format.channels != 2))
        return false;
    AudioFormat obtained = format;
    // Called without the lock: the SDL device may close its old output here, which waits for a
    // running callback, and that callback takes the same lock.
    if (!OpenOutput(format, &obtained))
        return false;
    {
        std::lock_guard<std::mutex> guard(mixer->lock);
        mixer->output = obtained;
    }
    // Has to follow the store of the layout, because the callback divides by its frame size and
    // the mix by its rate.
    StartOutput();
    return true;
}

AudioFormat AudioDevice::OutputFormat() const
{
    std::lock_guard<std::mutex> guard(mixer->lock);
    return mixer->output;
}

AudioBuffer* AudioDevice::CreateBuffer(const AudioFormat& format, uint32_t size)
{
    const bool supported = (format.channels == 1 || format.channels == 2) &&
                           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
                           format.samplesPerSec >= 100 && format.samplesPerSec <= 200000;
    // The format is checked first, so BlockAlign is 1 to 4 in the divisions below. A size of 10
    // with 4-byte frames gives 2 frames, 8 bytes.
    if (!supported || size < static_cast<uint32_t>(format.BlockAlign()))
        return nullptr;
    auto samples = std::make_shared<AudioSamples>();
    samples->format = format;
    samples->frames = size / format.BlockAlign();
    // Silence: 128 for unsigned 8-bit samples.
    samples->bytes.assign(static_cast<size_t>(samples->frames) * format.BlockAlign(),
                          format.bitsPerSample == 8 ? 128 : 0);
    // The caller owns the buffer. It joins the voice list only when complete, as Render may run on
    // another thread.
    AudioBuffer* buffer = new AudioBuffer(mixer, std::move(samples));
    std::lock_guard<std::mutex> guard(mixer->lock);
    mixer->voices.push_back(buffer);
    return buffer;
}

AudioBuffer* AudioDevice::DuplicateBuffer(const AudioBuffer& source)
{
    // Joins the source's mixer, whichever device is asked. The samples are shared, so a later
    // Write through either buffer changes both; the copy starts stopped at frame 0.
    AudioBuffer* copy = new AudioBuffer(source.mixer, source.samples);
    std::lock_guard<std::mutex> guard(copy->mixer->lock);
    copy->volume = source.volume;
    copy->pan = source.pan;
    copy->leftGain = source.leftGain;
    copy->rightGain = source.rightGain;
    copy->mixer->voices.push_back(copy);
    return copy;
}

void AudioDevice::Render(int16_t* out, int frames)
{
    mixer->Render(out, frames);
}

}  // namespace platform
