#pragma once

// Inside the audio layer only: the state the buffers and the device share.

#include <mutex>
#include <vector>

#include "platform/Audio.h"

namespace platform {

// The bytes of one sound, shared by a buffer and its duplicates.
struct AudioSamples {
    AudioFormat format;
    std::vector<uint8_t> bytes;  // a whole number of frames
    uint32_t frames = 0;
};

// The voices of one device and the lock that guards them against the output's thread.
struct AudioMixer {
    std::mutex lock;
    AudioFormat output;
    std::vector<AudioBuffer*> voices;
    std::vector<float> mix;  // scratch of the render, interleaved stereo

    void Render(int16_t* out, int frames);
    void MixVoice(AudioBuffer& voice, int frames);
};

}  // namespace platform
