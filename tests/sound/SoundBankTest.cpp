/*
 * Checks how effect sounds are loaded, copied, mixed and refused. Tests write small waves of
 * constant level, start them through SoundBank and read the mix with Render, so a sample value
 * tells how many copies are sounding. The bank keeps a list of copies under each wave name, while
 * LoadWave gives a separate channel that the caller deletes. Waves the device refuses give false
 * or null, but missing or broken files end the process. The last two tests run without the
 * fixture, because they need InitDirectSound to fail.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sound/SoundTestSupport.h"
#include "WaveWriter.h"
#include "base/FatalCheck.h"

namespace {

// Effect sounds live in "wav\eff\" under the working folder.
class SoundBankTest : public SoundTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the folders, which are relative to the working folder. The
        // results of mkdir are not checked, so a folder that already exists is accepted.
        SoundTest::SetUp();
        mkdir("wav", 0755);
        mkdir("wav/eff", 0755);
    }

    // A stereo wave of frames frames at one constant level.
    void WriteConstant(const char* name, int frames, int16_t left, int16_t right)
    {
        // The wave is stereo at 44100, the rate the tests render at, so at full volume and centre
        // pan a rendered value equals the level written here.
        std::vector<int16_t> samples;
        for (int i = 0; i < frames; ++i) {
            samples.push_back(left);
            samples.push_back(right);
        }
        ASSERT_TRUE(audiowriters::WriteWaveFile(std::string("wav/eff/") + name + ".wav", samples.data(), frames, 2, 44100));
    }

    void WriteBytes(const char* name, const std::vector<uint8_t>& bytes)
    {
        FILE* f = std::fopen((std::string("wav/eff/") + name + ".wav").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // Returns 0 both for a wave the bank does not know and for an entry without copies.
    int CopiesOf(const char* wave)
    {
        for (SoundBankEntry* entry : SoundBank::Entries())
            if (std::string(entry->name) == wave)
                return entry->copies.count;
        return 0;
    }
};

}  // namespace

TEST_F(SoundBankTest, OneSoundOverlapsItselfAndEndedCopiesAreDropped)
{
    WriteConstant("click", 100, 1000, 1000);
    EXPECT_TRUE(SoundBank::Play("click", 0, false, 0));
    // Ten of the 100 frames are used up, so the first copy is still sounding and the next plays
    // have to duplicate it.
    Render(10);
    EXPECT_TRUE(SoundBank::Play("click", 0, false, 0));
    EXPECT_TRUE(SoundBank::Play("click", 0, false, 0));
    EXPECT_EQ(CopiesOf("click"), 3);
    EXPECT_EQ(Render(1)[0], 3000);  // the loaded buffer and two duplicates at once
    Render(200);                   // all have ended
    EXPECT_EQ(Render(1)[0], 0);
    // The ended copies are cleared when the next play starts, not when they end. Three become one,
    // and the new copy makes two. The kept one stays silent, so the mix below is 1000 and not
    // 2000.
    EXPECT_TRUE(SoundBank::Play("click", 0, false, 0));
    EXPECT_EQ(CopiesOf("click"), 2);  // one kept as the source, and the new copy
    EXPECT_EQ(Render(1)[0], 1000);
}

TEST_F(SoundBankTest, NoRestartSoundsAreNotStartedOverThemselves)
{
    WriteConstant("bell", 100, 1000, 1000);
    ASSERT_TRUE(SoundBank::Play("bell", 0, true, 0));
    // The single copy is never tested, so it is duplicated anyway.
    ASSERT_TRUE(SoundBank::Play("bell", 0, true, 0));
    EXPECT_EQ(CopiesOf("bell"), 2);
    // Now two copies play: refused, yet reported as played.
    EXPECT_TRUE(SoundBank::Play("bell", 0, true, 0));
    EXPECT_EQ(CopiesOf("bell"), 2);
    EXPECT_EQ(Render(1)[0], 2000);
    bool busy = false;
    // A null result has two causes, and the flag tells them apart: here the sound is already
    // playing, which Play reports as success.
    EXPECT_EQ(SoundBank::NewCopy("bell", true, &busy), nullptr);
    EXPECT_TRUE(busy);
    // NewCopy duplicates loaded sounds and does not load. An unknown name therefore gives null,
    // where Play would end the process over the missing file.
    EXPECT_EQ(SoundBank::NewCopy("nothing", false, &busy), nullptr);
}

TEST_F(SoundBankTest, VolumeIsScaledByTheMasterVolumeAndPanSilencesASide)
{
    WriteConstant("hit", 100, 20000, 20000);
    SetEffectVolume(0.5f);
    ASSERT_TRUE(SoundBank::Preload("hit"));
    EXPECT_TRUE(SoundBank::Preload("hit"));
    EXPECT_EQ(CopiesOf("hit"), 1);
    SoundChannel* channel = SoundBank::LoadWave("hit");
    // The master volume scales the distance from the lowest level: -10000 + (-1000 + 10000) * 0.5
    // = -5500. At master 0 even full volume comes out as -10000.
    SoundChannel::SetVolume(channel, -1000);
    EXPECT_EQ(channel->buffer->GetVolume(), -5500);
    SetEffectVolume(0.0f);
    SoundChannel::SetVolume(channel, 0);
    EXPECT_EQ(channel->buffer->GetVolume(), -10000);
    delete channel;

    SetEffectVolume(1.0f);
    // A pan of 10000 is fully right: the left value drops to 0 and the right one keeps its full
    // 20000.
    ASSERT_TRUE(SoundBank::Play("hit", 0, false, 10000));
    const std::vector<int16_t> out = Render(1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 20000);
}

TEST_F(SoundBankTest, ChannelsLoopPauseAndResume)
{
    WriteConstant("wheel", 4, 500, 500);
    SoundChannel* channel = SoundBank::LoadWave("wheel");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(CopiesOf("wheel"), 0);  // not in the bank
    SoundChannel::Play(channel, true);
    // Ten frames are more than twice the wave's four, so the channel can still be playing only if
    // it loops.
    Render(10);
    EXPECT_TRUE(SoundChannel::IsPlaying(channel));
    SoundChannel::Stop(channel);
    EXPECT_FALSE(SoundChannel::IsPlaying(channel));
    EXPECT_EQ(Render(1)[0], 0);
    SoundChannel::Play(channel, true);
    EXPECT_EQ(Render(1)[0], 500);
    // Release gives up the buffer but not the channel object, which the test still deletes. Calls
    // on a released channel are accepted.
    SoundChannel::Release(channel);
    EXPECT_FALSE(SoundChannel::IsPlaying(channel));
    SoundChannel::Play(channel, true);  // no buffer: nothing
    delete channel;
}

TEST_F(SoundBankTest, SumsOfLoudCopiesClip)
{
    WriteConstant("boom", 50, 30000, -30000);
    SoundBank::Play("boom", 0, false, 0);
    // Both copies sound at once, so the sums are 60000 and -60000. They must stop at the 16-bit
    // limits, since wrapping would flip the sign.
    SoundBank::Play("boom", 0, false, 0);
    const std::vector<int16_t> out = Render(1);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

TEST_F(SoundBankTest, WavesTheDeviceCannotPlayGiveNoSound)
{
    const std::vector<int16_t> none;
    ASSERT_TRUE(audiowriters::WriteWaveFile("wav/eff/empty.wav", none.data(), 0, 2, 44100));
    // Valid RIFF files in layouts the device refuses: 24-bit, 3 channels, ADPCM, a block size
    // that does not match.
    auto make = [](uint16_t tag, uint16_t channels, uint16_t bits, uint16_t align) {
        std::vector<int16_t> four = {1, 2, 3, 4, 5, 6};
        std::vector<uint8_t> bytes = audiowriters::EncodeWave(four.data(), 3, 2, 44100);
        // Offsets 20, 22, 32 and 34 of the header hold the format tag, channel count, block size
        // and bits per sample. They are 16-bit little-endian fields, and writing the low byte is
        // enough because these values are below 256.
        bytes[20] = static_cast<uint8_t>(tag);
        bytes[22] = static_cast<uint8_t>(channels);
        bytes[32] = static_cast<uint8_t>(align);
        bytes[34] = static_cast<uint8_t>(bits);
        return bytes;
    };
    WriteBytes("deep", make(1, 2, 24, 6));
    WriteBytes("wide", make(1, 3, 16, 6));
    // Two channels of 16 bits need a block of 4 bytes, so 3 contradicts the other fields. The two
    // layouts above agree with themselves: 2 * 3 and 3 * 2 bytes are both 6.
    WriteBytes("misaligned", make(1, 2, 16, 3));
    for (const char* wave : {"empty", "deep", "wide", "misaligned"}) {
        EXPECT_FALSE(SoundBank::Play(wave, 0, false, 0)) << wave;
        EXPECT_FALSE(SoundBank::Preload(wave)) << wave;
        EXPECT_EQ(SoundBank::LoadWave(wave), nullptr) << wave;
    }
    // A refused wave must leave no entry behind, or a later play would find a sound without a
    // buffer.
    EXPECT_EQ(SoundBank::Entries().count, 0);
}

TEST_F(SoundBankTest, MissingOrBrokenWavesAreFatal)
{
    WriteBytes("broken", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. The
    // text is a regular expression, in which four backslashes in the source match one in the
    // message.
    EXPECT_EXIT(SoundBank::Play("nope", 0, false, 0), testing::ExitedWithCode(kFatalExitCode),
                "Cannot load sound wav\\\\eff\\\\nope.wav");
    EXPECT_EXIT(SoundBank::Preload("broken"), testing::ExitedWithCode(kFatalExitCode),
                "Cannot load sound wav\\\\eff\\\\broken.wav");
}

TEST_F(SoundBankTest, EffectsOffPlayNothing)
{
    WriteConstant("click", 10, 1000, 1000);
    EnableEffects(false);
    EXPECT_FALSE(EffectsEnabled());
    // The wave exists, so these failures come from the switch alone.
    EXPECT_FALSE(SoundBank::Play("click", 0, false, 0));
    EXPECT_FALSE(SoundBank::Preload("click"));
    EXPECT_EQ(SoundBank::LoadWave("click"), nullptr);
    EnableEffects(true);
}

namespace {

// A sound card that opens but takes none of the output layouts.
class DeafDevice : public platform::AudioDevice {
protected:
    bool OpenOutput(const platform::AudioFormat&, platform::AudioFormat*) override { return false; }
};

platform::AudioDevice* OpenDeafDevice()
{
    return new DeafDevice;
}

}  // namespace

TEST(SoundWithoutDevice, ADeviceThatTakesNoLayoutIsDropped)
{
    // The opener has to be set before InitDirectSound, which uses it to get the device. It is
    // cleared again below so that later tests do not get this device.
    platform::SetAudioDeviceOpener(OpenDeafDevice);
    EXPECT_EQ(InitDirectSound(), kSoundFail);
    EXPECT_EQ(SoundDevice, nullptr);
    EXPECT_EQ(GetMusicBuffer(), nullptr);
    platform::SetAudioDeviceOpener(nullptr);
    ShutdownSound();
}

TEST(SoundWithoutDevice, EverythingIsSilentAndNullChannelsAreAccepted)
{
    // Headless: no device, as with the switch "n" or a machine without sound.
    platform::SetAudioDeviceOpener(nullptr);
    EXPECT_EQ(InitDirectSound(), kSoundFail);
    EXPECT_EQ(SoundDevice, nullptr);
    // This test writes no such wave. With a device a missing file would be fatal, so a plain false
    // shows that the device is checked first.
    EXPECT_FALSE(SoundBank::Play("click", 0, false, 0));
    EXPECT_FALSE(SoundBank::Preload("click"));
    EXPECT_EQ(SoundBank::LoadWave("click"), nullptr);
    EXPECT_FALSE(PlayMusic("wav\\menu_theme.mp+", true));
    EXPECT_FALSE(IsMusicPlaying());
    // The channel functions take the pointer as an argument and accept null, so callers can use
    // the result of a failed load without testing it.
    SoundChannel* channel = nullptr;
    SoundChannel::SetVolume(channel, 0);
    SoundChannel::SetPan(channel, 0);
    SoundChannel::Play(channel, true);
    SoundChannel::Stop(channel);
    SoundChannel::Release(channel);
    EXPECT_FALSE(SoundChannel::IsPlaying(channel));
    ShutdownSound();
}
