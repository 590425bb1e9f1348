#pragma once

// Shared by the sound tests: a manual output device the test renders by hand, a private
// working folder for wave files, and the Musepack fixtures made at build time.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "sound/MusicDecoder.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/SoundSetup.h"
#include "support/FakeClock.h"

inline platform::AudioDevice* OpenManualDevice()
{
    return platform::NewManualAudioDevice(44100);
}

inline std::string MusicFixture(const char* name)
{
    return std::string(QUELLORA_BINARY_DIR) + "/fixtures/music/" + name + ".mp+";
}

// Every value the decoder gives for a file, in order.
inline std::vector<int16_t> DecodeAll(const std::string& path)
{
    MusicDecoder decoder;
    std::vector<int16_t> all;
    EXPECT_TRUE(decoder.Open(path.c_str())) << path;
    const int16_t* samples;
    int count;
    while (decoder.DecodeFrame(&samples, &count))
        all.insert(all.end(), samples, samples + count);
    return all;
}

// Sound set up on a manual 44100 Hz stereo device, inside a fresh working folder.
class SoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quellora-sound-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        oldFolder = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        platform::SetAudioDeviceOpener(OpenManualDevice);
        SetEffectVolume(1.0f);
        EnableEffects(true);
        EnableMusic(true);
        SetMusicVolume(255);
        ASSERT_EQ(InitDirectSound(), kSoundOk);
    }

    void TearDown() override
    {
        ShutdownSound();
        platform::SetAudioDeviceOpener(nullptr);
        UseRealClock();
        chdir(oldFolder);
        std::free(oldFolder);
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    std::vector<int16_t> Render(int frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        SoundDevice->Render(out.data(), frames);
        return out;
    }

    // Renders frames in 10 ms blocks of 441; after each block between() plays the part of what
    // runs beside the device: the streamer's pass by hand, or a pause for the sound thread.
    template <typename Between>
    std::vector<int16_t> RenderInBlocks(int frames, Between between)
    {
        std::vector<int16_t> out;
        while (frames > 0) {
            const int block = std::min(frames, 441);
            const std::vector<int16_t> part = Render(block);
            out.insert(out.end(), part.begin(), part.end());
            frames -= block;
            between();
        }
        return out;
    }

    std::string folder;
    char* oldFolder = nullptr;
};

// A track played over and over, cut to values samples.
inline std::vector<int16_t> Repeat(const std::vector<int16_t>& track, size_t values)
{
    std::vector<int16_t> out;
    while (out.size() < values)
        out.insert(out.end(), track.begin(), track.end());
    out.resize(values);
    return out;
}
