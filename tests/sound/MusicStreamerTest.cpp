/*
 * Checks music streaming by comparing rendered output with the decoded track. A fixture is decoded
 * whole by DecodeAll, started with StartMusicStream and then drawn out through Stream, which
 * refills the ring and calls RunMusicCommand after each block. Samples are interleaved stereo, so
 * a vector holds two values for each frame, and the tests convert between the two counts. The fade
 * tests call RunMusicCommand directly under a fake clock, so time moves there just when they set
 * it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "sound/SoundTestSupport.h"

namespace {

// The streamer's pass run by hand (no sound thread): every call renders a block and refills,
// as the thread and the device would, so the output is exact and repeatable.
class MusicStreamerTest : public SoundTest {
protected:
    // Renders frames in blocks of 441 (10 ms), refilling and running commands after each.
    std::vector<int16_t> Stream(int frames)
    {
        return RenderInBlocks(frames, [] {
            RefillMusicBuffer();
            RunMusicCommand();
        });
    }
};

// The start is an index into values, not frames. A start at or past the end gives true, so callers
// must render more than the part they skip.
bool AllSilent(const std::vector<int16_t>& samples, size_t from)
{
    for (size_t i = from; i < samples.size(); ++i)
        if (samples[i] != 0)
            return false;
    return true;
}

}  // namespace

TEST_F(MusicStreamerTest, AShortTrackPlaysExactlyOnceThenSilence)
{
    // 0.6 s exactly: the short first frame and the partial last one leave no padding.
    const std::vector<int16_t> track = DecodeAll(MusicFixture("short"));
    ASSERT_EQ(track.size(), 26460u * 2);
    ASSERT_TRUE(StartMusicStream(MusicFixture("short").c_str(), false));
    EXPECT_TRUE(IsMusicPlaying());
    // One second more than the track gives a tail to test: 26460 + 44100 = 70560 frames, or 141120
    // values, of which the first 52920 are the track. The comparison below also needs an output at
    // least as long as the track.
    const int frames = static_cast<int>(track.size() / 2) + 44100;
    const std::vector<int16_t> out = Stream(frames);
    // Full volume at the device's own rate: the output is the decoded track, sample for sample.
    EXPECT_TRUE(std::equal(track.begin(), track.end(), out.begin()));
    EXPECT_TRUE(AllSilent(out, track.size()));
    EXPECT_FALSE(IsMusicPlaying());
    EXPECT_FALSE(GetMusicBuffer()->IsPlaying());
    // Later passes leave it stopped and silent.
    EXPECT_TRUE(AllSilent(Stream(44100), 0));
}

TEST_F(MusicStreamerTest, ALoopingTrackRepeatsWithoutAGap)
{
    const std::vector<int16_t> track = DecodeAll(MusicFixture("short"));
    ASSERT_TRUE(StartMusicStream(MusicFixture("short").c_str(), true));
    // Three whole passes and the start of a fourth: 52920 * 3 + 1000 = 159760 values, or 79880
    // frames. The total must stay even because Stream counts frames. Padding or a lost sample at a
    // join would shift what follows and fail the comparison.
    const size_t values = track.size() * 3 + 1000;
    const std::vector<int16_t> out = Stream(static_cast<int>(values / 2));
    EXPECT_EQ(out, Repeat(track, values));
    EXPECT_TRUE(IsMusicPlaying());
}

TEST_F(MusicStreamerTest, ATrackLongerThanTheRingStreamsWhole)
{
    const std::vector<int16_t> track = DecodeAll(MusicFixture("long"));
    // At two bytes a value the track must be larger than the ring; otherwise one filling could
    // hold it and the refills would not be tested.
    ASSERT_GT(track.size() * 2, static_cast<size_t>(kMusicBufferBytes));
    ASSERT_TRUE(StartMusicStream(MusicFixture("long").c_str(), false));
    const std::vector<int16_t> out = Stream(static_cast<int>(track.size() / 2) + 4410);
    EXPECT_TRUE(std::equal(track.begin(), track.end(), out.begin()));
    EXPECT_TRUE(AllSilent(out, track.size()));
    EXPECT_FALSE(IsMusicPlaying());
}

TEST_F(MusicStreamerTest, MonoAndOtherRatesBecomeStereoAt44100)
{
    const std::vector<int16_t> mono = DecodeAll(MusicFixture("mono"));
    ASSERT_FALSE(mono.empty());
    // A mono file is decoded with its channel on both sides, so the two values of each pair must
    // match.
    for (size_t i = 0; i < mono.size(); i += 2)
        ASSERT_EQ(mono[i], mono[i + 1]) << i;
    // 0.6 s whatever the file's rate; blocks never exceed one frame of the ring.
    const std::vector<int16_t> other = DecodeAll(MusicFixture("rate32k"));
    const std::vector<int16_t> same = DecodeAll(MusicFixture("short"));
    // A converted rate need not end on the same sample, so the lengths may differ by 4608 values,
    // which is 2304 stereo frames or about 52 ms.
    EXPECT_NEAR(static_cast<double>(other.size()), static_cast<double>(same.size()), 2 * 1152 * 2);
    MusicDecoder decoder;
    ASSERT_TRUE(decoder.Open(MusicFixture("rate32k").c_str()));
    const int16_t* samples;
    int count;
    while (decoder.DecodeFrame(&samples, &count))
        ASSERT_LE(count, MusicDecoder::kMusicFrameValues);
    ASSERT_TRUE(StartMusicStream(MusicFixture("mono").c_str(), false));
    const std::vector<int16_t> out = Stream(static_cast<int>(mono.size() / 2));
    EXPECT_EQ(out, mono);
}

TEST_F(MusicStreamerTest, TracksThatCannotPlayAreFailures)
{
    // A stream without a single frame is not "playing".
    EXPECT_FALSE(StartMusicStream(MusicFixture("empty").c_str(), false));
    EXPECT_FALSE(IsMusicPlaying());
    EXPECT_FALSE(StartMusicStream("wav\\no_such_theme.mp+", true));
    // Unlike the missing file above, this one can be opened, so the failure has to come from its
    // content.
    FILE* junk = std::fopen("junk.mp+", "wb");
    std::fputs("not music at all, only words", junk);
    std::fclose(junk);
    EXPECT_FALSE(StartMusicStream("junk.mp+", true));
    EXPECT_FALSE(StartMusicStream(nullptr, true));
    EXPECT_FALSE(IsMusicPlaying());
}

TEST_F(MusicStreamerTest, TheFileNameMayBeOfAnyLength)
{
    std::string dir = std::string(200, 'd');
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    // The path has 200 + 1 + 150 + 4 = 355 characters, while each part stays below the usual
    // 255-byte limit for one name. The streamer gets the game's backslash form; the shell copy
    // needs the slash form of the same path.
    const std::string path = dir + "\\" + std::string(150, 't') + ".mp+";
    ASSERT_EQ(std::system(("cp '" + MusicFixture("short") + "' '" + dir + "/" + std::string(150, 't') + ".mp+'").c_str()), 0);
    ASSERT_TRUE(StartMusicStream(path.c_str(), true));
    // The loop reopens the file by its whole name.
    const std::vector<int16_t> track = DecodeAll(MusicFixture("short"));
    // The value count is passed as a frame count on purpose: it renders twice as many values as
    // the track holds, so the second half exists only if the file was opened again.
    const std::vector<int16_t> out = Stream(static_cast<int>(track.size()));
    EXPECT_EQ(out, Repeat(track, track.size() * 2));
    EXPECT_TRUE(QueueMusicPlay(path.c_str(), false));
}

TEST_F(MusicStreamerTest, TheQueueHoldsThreeCommands)
{
    EXPECT_TRUE(IsMusicQueueEmpty());
    EXPECT_TRUE(QueueMusicStop());
    EXPECT_TRUE(QueueMusicStop());
    EXPECT_FALSE(IsMusicQueueEmpty());
    // This third command fills the queue, so the play and the stop after it are refused rather
    // than replacing a waiting one. No stream is running, so the fade does not hold the queue and
    // three passes empty it.
    EXPECT_TRUE(QueueMusicFade(0, 1000));
    EXPECT_FALSE(QueueMusicPlay(MusicFixture("short").c_str(), false));
    EXPECT_FALSE(QueueMusicStop());
    for (int i = 0; i < 3; ++i)
        RunMusicCommand();
    EXPECT_TRUE(IsMusicQueueEmpty());
}

TEST_F(MusicStreamerTest, FadesMoveTheStreamNotTheUsersVolume)
{
    UseFakeClock();
    FakeMilliseconds = 5000;
    SetMusicVolume(100);
    ASSERT_TRUE(StartMusicStream(MusicFixture("long").c_str(), true));
    EXPECT_EQ(GetMusicBuffer()->GetVolume(), MusicVolumeToAttenuation(100));
    // The fade is queued at 5000 and lasts until 6000. At 5500 it is halfway from 100 to 0, hence
    // volume 50. The play queued behind it must wait until the fade is over.
    ASSERT_TRUE(QueueMusicFade(0, 1000));
    ASSERT_TRUE(QueueMusicPlay(MusicFixture("short").c_str(), true));
    FakeMilliseconds = 5500;
    RunMusicCommand();
    EXPECT_EQ(GetMusicBuffer()->GetVolume(), MusicVolumeToAttenuation(50));
    EXPECT_EQ(GetMusicVolume(), 100);
    FakeMilliseconds = 6000;
    // At the end time the buffer is at -10000, the lowest level, and the fade leaves the queue.
    // The play is not started in this pass but in the next one.
    RunMusicCommand();
    EXPECT_EQ(GetMusicBuffer()->GetVolume(), -10000);
    EXPECT_EQ(GetMusicVolume(), 100);
    // The next track plays at the user's volume again.
    RunMusicCommand();
    EXPECT_TRUE(IsMusicQueueEmpty());
    EXPECT_TRUE(IsMusicPlaying());
    EXPECT_EQ(GetMusicBuffer()->GetVolume(), MusicVolumeToAttenuation(100));
    EXPECT_NE(Stream(100), std::vector<int16_t>(200, 0));
}

TEST_F(MusicStreamerTest, AFadeThatWaitedHasUsedUpItsTimeAndAStoppedStreamDropsIt)
{
    UseFakeClock();
    FakeMilliseconds = 100;
    ASSERT_TRUE(StartMusicStream(MusicFixture("long").c_str(), true));
    // A fade's time counts from when it is queued, not from its first pass. Queued at 100 it is
    // due by 1100, so the first pass at 2000 goes straight to the final level and removes it.
    ASSERT_TRUE(QueueMusicFade(0, 1000));
    FakeMilliseconds = 2000;
    RunMusicCommand();
    EXPECT_EQ(GetMusicBuffer()->GetVolume(), -10000);
    EXPECT_TRUE(IsMusicQueueEmpty());

    // The clock stays at 2000 from here on, so the second fade has used none of its time; it
    // leaves the queue because the stop before it ended the stream.
    ASSERT_TRUE(QueueMusicStop());
    ASSERT_TRUE(QueueMusicFade(0, 1000));
    RunMusicCommand();
    EXPECT_FALSE(IsMusicPlaying());
    RunMusicCommand();  // the buffer is stopped: the fade goes at once
    EXPECT_TRUE(IsMusicQueueEmpty());
}

TEST_F(MusicStreamerTest, VolumeZeroPausesAndAVolumeAboveResumesWhereItStood)
{
    ASSERT_TRUE(StartMusicStream(MusicFixture("long").c_str(), true));
    Stream(4410);
    SetMusicVolume(0);
    EXPECT_FALSE(GetMusicBuffer()->IsPlaying());
    EXPECT_TRUE(IsMusicPlaying());
    // The position is in bytes. Pausing must keep it, since resuming continues from there and a
    // reset would replay part of the track.
    const uint32_t stood = GetMusicBuffer()->GetPlayPosition();
    EXPECT_TRUE(AllSilent(Stream(4410), 0));
    EXPECT_EQ(GetMusicBuffer()->GetPlayPosition(), stood);
    SetMusicVolume(100);
    EXPECT_TRUE(GetMusicBuffer()->IsPlaying());
    EXPECT_EQ(GetMusicVolume(), 100);
    EXPECT_EQ(GetMusicBuffer()->GetVolume(), MusicVolumeToAttenuation(100));
    Stream(441);
    // A frame is 4 bytes, so 441 frames move the position by 1764. The sum does not wrap, so the
    // frames rendered in this test must stay short of the ring's end.
    EXPECT_EQ(GetMusicBuffer()->GetPlayPosition(), stood + 441 * 4);
}

TEST_F(MusicStreamerTest, WithMusicDisabledVolumeZeroOnlyMutes)
{
    // With music disabled a stream can still be started, and volume 0 leaves the buffer running
    // silently instead of pausing it. The setting is put back at the end of the test.
    EnableMusic(false);
    ASSERT_TRUE(StartMusicStream(MusicFixture("long").c_str(), true));
    SetMusicVolume(0);
    EXPECT_TRUE(GetMusicBuffer()->IsPlaying());
    EXPECT_TRUE(AllSilent(Stream(441), 0));
    EnableMusic(true);
}

TEST_F(MusicStreamerTest, StartingAtVolumeZeroKeepsTheBufferStopped)
{
    // A start at volume 0 succeeds and counts as playing although the buffer is stopped. The first
    // volume above 0 must then start the buffer without another StartMusicStream.
    SetMusicVolume(0);
    ASSERT_TRUE(StartMusicStream(MusicFixture("short").c_str(), false));
    EXPECT_TRUE(IsMusicPlaying());
    EXPECT_FALSE(GetMusicBuffer()->IsPlaying());
    SetMusicVolume(200);
    EXPECT_TRUE(GetMusicBuffer()->IsPlaying());
}
