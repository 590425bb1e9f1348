/*
 * Checks the mixing of sound buffers without any sound hardware. The mixer tests create a manual
 * device, fill buffers with a few known samples and compare what Render returns, frame by frame.
 * The device mixes only when Render is called, so a test decides exactly how far each buffer has
 * played. Samples are interleaved, left before right, while buffer sizes and positions are in
 * bytes: a 16-bit stereo frame takes 4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Audio.h"

using platform::AudioBuffer;
using platform::AudioDevice;
using platform::AudioFormat;

namespace {

// A manual device mixing to 16-bit stereo at rate.
struct Mixer {
    explicit Mixer(int rate = 44100, int channels = 2) : device(platform::NewManualAudioDevice(rate))
    {
        AudioFormat out;
        out.channels = channels;
        // The ASSERT macros cannot be used in a constructor, so a refused format is reported and
        // the test goes on.
        EXPECT_TRUE(device->SetOutputFormat(out));
    }
    std::vector<int16_t> Render(int frames)
    {
        // One value per channel and frame: 5 frames give 10 values in stereo and 5 in mono.
        std::vector<int16_t> out(static_cast<size_t>(frames) * device->OutputFormat().channels);
        device->Render(out.data(), frames);
        return out;
    }
    std::unique_ptr<AudioDevice> device;
};

// A 16-bit stereo buffer holding the frames (left, right) given.
std::unique_ptr<AudioBuffer> Stereo16(AudioDevice& device, const std::vector<int16_t>& samples, int rate = 44100)
{
    AudioFormat format;
    // Only the rate is set; the format's defaults are already stereo and 16 bits. Each sample
    // takes two bytes, hence the size times 2 below.
    format.samplesPerSec = rate;
    std::unique_ptr<AudioBuffer> buffer(device.CreateBuffer(format, static_cast<uint32_t>(samples.size() * 2)));
    buffer->Write(0, samples.data(), static_cast<uint32_t>(samples.size() * 2));
    return buffer;
}

}  // namespace

TEST(AudioMixer, OneShotPlaysItsSamplesOnceThenSilenceAndRewinds)
{
    Mixer mixer;
    auto sound = Stereo16(*mixer.device, {100, -100, 200, -200, 300, -300});
    sound->Play(false);
    // The buffer holds three frames, so it ends in the middle of this call: the rest is filled
    // with silence, and the buffer stops and rewinds by itself.
    EXPECT_EQ(mixer.Render(5), (std::vector<int16_t>{100, -100, 200, -200, 300, -300, 0, 0, 0, 0}));
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->GetPlayPosition(), 0u);
}

TEST(AudioMixer, LoopingWrapsAndCountsEveryPass)
{
    Mixer mixer;
    auto sound = Stereo16(*mixer.device, {1, 1, 2, 2, 3, 3});
    sound->Play(true);
    EXPECT_EQ(mixer.Render(7), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1}));
    EXPECT_TRUE(sound->IsPlaying());
    // Seven frames over a loop of three are two full passes and one frame more. The position wraps
    // to 1 * 4 bytes, while the played bytes keep counting to 28.
    EXPECT_EQ(sound->GetPlayPosition(), 4u);  // frame 1
    EXPECT_EQ(sound->GetPlayedBytes(), 7u * 4);
}

TEST(AudioMixer, AStepLongerThanAShortLoopWrapsAsOftenAsNeeded)
{
    // A one-frame loop at 200000 Hz into 44100 Hz output: every output frame steps over
    // four or five whole passes of it.
    Mixer mixer;
    auto sound = Stereo16(*mixer.device, {7, -7}, 200000);
    sound->Play(true);
    const std::vector<int16_t> out = mixer.Render(441);
    for (size_t i = 0; i < out.size(); i += 2) {
        // ASSERT ends the test at the first wrong sample instead of reporting hundreds of them.
        ASSERT_EQ(out[i], 7) << i;
        ASSERT_EQ(out[i + 1], -7) << i;
    }
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(sound->GetPlayPosition(), 0u);
    // 441 output frames are 2000 source frames, less what the step's fixed point rounds off.
    EXPECT_NEAR(static_cast<double>(sound->GetPlayedBytes()), 2000.0 * 4, 4.0);
}

TEST(AudioFormat, BlockAlignOfFieldsFromAFileDoesNotOverflow)
{
    // The product 65535 * 65535 = 4294836225 does not fit a 32-bit int, though the result after
    // dividing by 8 does, so the multiplication itself has to be done in 64 bits.
    EXPECT_EQ(AudioFormat({65535, 44100, 65535}).BlockAlign(), INT64_C(65535) * 65535 / 8);
    EXPECT_EQ(AudioFormat({2, 44100, 16}).BlockAlign(), 4);
}

TEST(AudioMixer, StopPausesAndPlayResumesWhereItStood)
{
    Mixer mixer;
    auto sound = Stereo16(*mixer.device, {1, 1, 2, 2, 3, 3, 4, 4});
    sound->Play(false);
    mixer.Render(2);
    sound->Stop();
    // A stopped buffer adds silence and does not advance, so the next Play goes on with frame 2.
    EXPECT_EQ(mixer.Render(2), (std::vector<int16_t>{0, 0, 0, 0}));
    sound->Play(false);
    EXPECT_EQ(mixer.Render(2), (std::vector<int16_t>{3, 3, 4, 4}));
}

TEST(AudioMixer, DuplicatesShareSamplesButPlayOnTheirOwn)
{
    Mixer mixer;
    auto first = Stereo16(*mixer.device, {10, 10, 20, 20, 30, 30});
    std::unique_ptr<AudioBuffer> second(mixer.device->DuplicateBuffer(*first));
    std::unique_ptr<AudioBuffer> third(mixer.device->DuplicateBuffer(*first));
    first->Play(false);
    mixer.Render(1);
    second->Play(false);
    third->Play(false);
    // first is at frame 1, the two copies at frame 0.
    EXPECT_EQ(mixer.Render(2), (std::vector<int16_t>{20 + 10 + 10, 20 + 10 + 10, 30 + 20 + 20, 30 + 20 + 20}));
    // The first buffer had two frames left and has ended in this call; the copies started later
    // and still have their third frame to play.
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
}

TEST(AudioMixer, VolumeAndPanBecomePerSideGains)
{
    Mixer mixer;
    auto sound = Stereo16(*mixer.device, {10000, 10000});
    // Volume and pan are in hundredths of a decibel. A positive pan weakens the left side, a
    // negative one the right, on top of the volume: at -1000 and -1000 the left loses 10 dB (10000
    // to 3162) and the right 20 dB (10000 to 1000).
    struct Case {
        int volume, pan;
        int16_t left, right;
    } cases[] = {
        {0, 0, 10000, 10000},
        {-600, 0, 5012, 5012},         // 10^(-6/20)
        {0, 10000, 0, 10000},          // full right silences the left
        {0, -10000, 10000, 0},         // full left silences the right
        {0, 2000, 1000, 10000},        // 20 dB off the left
        {-1000, -1000, 3162, 1000},
        {-10000, 0, 0, 0},
        {500, 20000, 0, 10000},        // out of range: clamped to 0 dB and full right
    };
    for (const Case& c : cases) {
        sound->SetVolume(c.volume);
        sound->SetPan(c.pan);
        // The buffer holds a single frame, so every case plays it again from the start.
        sound->SetPlayPosition(0);
        sound->Play(false);
        const std::vector<int16_t> out = mixer.Render(1);
        // A difference of 1 leaves room for the rounding of the gains.
        EXPECT_NEAR(out[0], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << c.volume << " " << c.pan;
    }
    // The last case asked for 500 and 20000; the getters return the clamped values, not the ones
    // passed in.
    EXPECT_EQ(sound->GetVolume(), 0);
    EXPECT_EQ(sound->GetPan(), 10000);
}

TEST(AudioMixer, SumsAreClippedToSixteenBits)
{
    Mixer mixer;
    auto a = Stereo16(*mixer.device, {30000, -30000});
    auto b = Stereo16(*mixer.device, {30000, -30000});
    a->Play(false);
    b->Play(false);
    // The sums are 60000 and -60000. They must stop at the limits of 16 bits, since wrapping round
    // would flip their sign.
    EXPECT_EQ(mixer.Render(1), (std::vector<int16_t>{32767, -32768}));
}

TEST(AudioMixer, EightBitMonoFeedsBothSides)
{
    Mixer mixer;
    AudioFormat format{1, 44100, 8};
    std::unique_ptr<AudioBuffer> sound(mixer.device->CreateBuffer(format, 3));
    const uint8_t samples[] = {255, 128, 0};
    sound->Write(0, samples, 3);
    sound->Play(false);
    // Eight-bit samples are unsigned with silence at 128: (255 - 128) * 256 = 32512, 128 gives 0,
    // and (0 - 128) * 256 = -32768.
    EXPECT_EQ(mixer.Render(3), (std::vector<int16_t>{32512, 32512, 0, 0, -32768, -32768}));
}

TEST(AudioMixer, OtherRatesAreResampledToTheOutput)
{
    Mixer mixer(44100);
    auto sound = Stereo16(*mixer.device, {0, 0, 1000, -1000}, 22050);
    sound->Play(false);
    // Two output frames per source frame, the one between interpolated; the last is held.
    EXPECT_EQ(mixer.Render(5), (std::vector<int16_t>{0, 0, 500, -500, 1000, -1000, 1000, -1000, 0, 0}));

    Mixer faster(22050);
    auto twice = Stereo16(*faster.device, {1, 1, 2, 2, 3, 3, 4, 4}, 44100);
    twice->Play(false);
    // Each output frame steps over two source frames, so 1 and 3 are heard, 2 and 4 are skipped,
    // and the third frame is already silence.
    EXPECT_EQ(faster.Render(3), (std::vector<int16_t>{1, 1, 3, 3, 0, 0}));
}

TEST(AudioMixer, MonoOutputTakesTheMeanOfBothSides)
{
    Mixer mixer(44100, 1);
    auto sound = Stereo16(*mixer.device, {1000, 3000});
    sound->Play(false);
    // (1000 + 3000) / 2 = 2000, one value for the single channel.
    EXPECT_EQ(mixer.Render(1), (std::vector<int16_t>{2000}));
}

TEST(AudioMixer, RingWritesWrapAtTheEnd)
{
    Mixer mixer;
    // Three frames make 12 bytes, so of the 8 bytes written at offset 8 only 4 fit before the end
    // and the other 4 go to offset 0.
    auto ring = Stereo16(*mixer.device, {0, 0, 0, 0, 0, 0});
    const int16_t frames[] = {7, 7, 8, 8};
    ring->Write(8, frames, sizeof(frames));  // last frame, then the first
    ring->Play(true);
    EXPECT_EQ(mixer.Render(3), (std::vector<int16_t>{8, 8, 0, 0, 7, 7}));
}

TEST(AudioMixer, RefusesWhatItCannotPlay)
{
    Mixer mixer;
    AudioFormat format;
    EXPECT_EQ(mixer.device->CreateBuffer(format, 0), nullptr);
    EXPECT_EQ(mixer.device->CreateBuffer(format, 3), nullptr);  // less than one frame
    // Refused here are 3 and 0 channels, 24-bit samples, and rates of 50 and 300000.
    for (AudioFormat bad : {AudioFormat{3, 44100, 16}, AudioFormat{2, 44100, 24}, AudioFormat{0, 44100, 16},
                            AudioFormat{2, 50, 16}, AudioFormat{2, 300000, 8}})
        EXPECT_EQ(mixer.device->CreateBuffer(bad, 64), nullptr) << bad.channels << " " << bad.bitsPerSample;
    std::unique_ptr<AudioBuffer> cut(mixer.device->CreateBuffer(format, 10));
    EXPECT_EQ(cut->Size(), 8u);  // whole frames only
    EXPECT_FALSE(mixer.device->SetOutputFormat(AudioFormat{2, 22050, 8}));
}

TEST(AudioMixer, ABufferMayOutliveItsDevice)
{
    // A plain pointer, so that the device can be deleted while the buffer is still held.
    AudioDevice* device = platform::NewManualAudioDevice(44100);
    auto sound = Stereo16(*device, {1, 1});
    delete device;
    // Play must work from what the buffer itself keeps, as the device is gone.
    sound->Play(false);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST(AudioDevice, HeadlessRunsWithoutADevice)
{
    // The tests run headless: no output at all, which the game treats as "no sound".
    EXPECT_EQ(platform::OpenAudioDevice(), nullptr);
}
