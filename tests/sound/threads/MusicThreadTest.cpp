#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sound/SoundTestSupport.h"
#include "base/FatalCheck.h"

namespace {

using namespace std::chrono_literals;

// The sound thread streams while this thread plays the device's part, rendering 10 ms of
// output every few milliseconds: slower than the thread refills, so the ring never runs dry.
class MusicThreadTest : public SoundTest {
protected:
    std::vector<int16_t> RenderPaced(int frames)
    {
        return RenderInBlocks(frames, [] { std::this_thread::sleep_for(2ms); });
    }

    // Waits (rendering) until the condition holds; false after a generous time.
    template <typename Condition>
    bool RenderUntil(Condition condition)
    {
        for (int i = 0; i < 1000; ++i) {
            if (condition())
                return true;
            Render(441);
            std::this_thread::sleep_for(5ms);
        }
        return condition();
    }
};

}  // namespace

TEST_F(MusicThreadTest, TheThreadLoopsATrackWithoutAGap)
{
    const std::vector<int16_t> track = DecodeAll(MusicFixture("short"));
    ASSERT_TRUE(PlayMusic(MusicFixture("short").c_str(), true));
    const size_t values = track.size() * 3;
    EXPECT_EQ(RenderPaced(static_cast<int>(values / 2)), Repeat(track, values));
    EXPECT_TRUE(IsMusicPlaying());
    StopMusicThread();
    EXPECT_FALSE(IsMusicPlaying());
}

TEST_F(MusicThreadTest, AShortTrackEndsAndStops)
{
    ASSERT_TRUE(PlayMusic(MusicFixture("short").c_str(), false));
    EXPECT_TRUE(RenderUntil([] { return !IsMusicPlaying(); }));
    const std::vector<int16_t> after = Render(4410);
    EXPECT_EQ(after, std::vector<int16_t>(after.size(), 0));
}

TEST_F(MusicThreadTest, QueuedFadeThenPlayChangesTheTrack)
{
    ASSERT_TRUE(PlayMusic(MusicFixture("long").c_str(), true));
    SetMusicVolume(100);
    ASSERT_TRUE(QueueMusicFade(0, 50));
    ASSERT_TRUE(QueueMusicPlay(MusicFixture("short").c_str(), false));
    EXPECT_TRUE(RenderUntil([] { return IsMusicQueueEmpty(); }));
    EXPECT_EQ(GetMusicVolume(), 100);
    EXPECT_TRUE(RenderUntil([] { return GetMusicBuffer()->GetVolume() == MusicVolumeToAttenuation(100); }));
    // The short track then ends on its own.
    EXPECT_TRUE(RenderUntil([] { return !IsMusicPlaying(); }));
}

TEST_F(MusicThreadTest, VolumeZeroThenAHundredResumesWhileTheThreadRuns)
{
    ASSERT_TRUE(PlayMusic(MusicFixture("long").c_str(), true));
    RenderPaced(2205);
    SetMusicVolume(0);
    EXPECT_FALSE(GetMusicBuffer()->IsPlaying());
    const std::vector<int16_t> muted = RenderPaced(2205);
    EXPECT_EQ(muted, std::vector<int16_t>(muted.size(), 0));
    SetMusicVolume(100);
    EXPECT_TRUE(GetMusicBuffer()->IsPlaying());
    EXPECT_NE(RenderPaced(2205), muted);
}

TEST_F(MusicThreadTest, StoppingIsPromptWhileTheMainThreadKeepsTakingTheLock)
{
    ASSERT_TRUE(PlayMusic(MusicFixture("long").c_str(), true));
    std::atomic<bool> done{false};
    // Another thread hammers every locked operation while the stop waits for the thread.
    std::thread rival([&done] {
        while (!done) {
            IsMusicPlaying();
            IsMusicQueueEmpty();
            SetMusicVolume(120);
        }
    });
    RenderPaced(4410);
    StopMusicThread();
    done = true;
    rival.join();
    EXPECT_FALSE(IsMusicPlaying());
    // A new track starts a new thread afterwards.
    EXPECT_TRUE(PlayMusic(MusicFixture("short").c_str(), true));
    EXPECT_TRUE(IsMusicPlaying());
}

TEST_F(MusicThreadTest, AFatalCheckStopsTheThreadOnItsWayOut)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Leaving with the thread still running would abort instead of the fatal exit code.
    EXPECT_EXIT(
        {
            PlayMusic(MusicFixture("long").c_str(), true);
            FatalCheck(0, "cannot open %s", "config.dat");
        },
        testing::ExitedWithCode(kFatalExitCode), "cannot open config.dat");
}

TEST_F(MusicThreadTest, AQueuedTrackCountsAsPlayingFromTheMomentItLeavesTheQueue)
{
    // A screen that starts its own theme whenever the music is idle must never see the moment
    // between a play command leaving the queue and its track starting.
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(PlayMusic(MusicFixture("short").c_str(), true));
        ASSERT_TRUE(QueueMusicPlay(MusicFixture("long").c_str(), true));
        bool sawIdle = false;
        // Watched until the thread has taken the command, however long a loaded machine makes
        // that: a command left over would fill the queue of the next round.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!IsMusicQueueEmpty() && std::chrono::steady_clock::now() < limit)
            sawIdle = sawIdle || IsMusicIdle();
        ASSERT_TRUE(IsMusicQueueEmpty()) << round;
        for (int i = 0; i < 20000; ++i)
            sawIdle = sawIdle || IsMusicIdle();
        EXPECT_FALSE(sawIdle) << round;
        StopMusicThread();
    }
}

TEST_F(MusicThreadTest, SwitchMusicFadesTheOldTrackThenLoopsTheNewOne)
{
    UseFakeClock();
    FakeMilliseconds = 1000;
    ASSERT_TRUE(PlayMusic(MusicFixture("long").c_str(), true));
    ASSERT_TRUE(SwitchMusic(MusicFixture("short").c_str()));
    EXPECT_FALSE(IsMusicQueueEmpty());
    // Halfway through the fade the stream is quieter and the new track still waits.
    FakeMilliseconds = 1500;
    EXPECT_TRUE(RenderUntil([] { return GetMusicBuffer()->GetVolume() < MusicVolumeToAttenuation(200); }));
    EXPECT_FALSE(IsMusicQueueEmpty());
    FakeMilliseconds = 2100;
    EXPECT_TRUE(RenderUntil([] { return IsMusicQueueEmpty(); }));
    // The new track loops at the user's volume.
    const std::vector<int16_t> track = DecodeAll(MusicFixture("short"));
    EXPECT_TRUE(RenderUntil([] { return GetMusicBuffer()->GetVolume() == MusicVolumeToAttenuation(255); }));
    RenderPaced(static_cast<int>(track.size()));
    EXPECT_TRUE(IsMusicPlaying());
    StopMusicThread();

    // With two commands waiting the fade still goes in, the play command does not fit.
    ASSERT_TRUE(QueueMusicStop());
    ASSERT_TRUE(QueueMusicStop());
    EXPECT_FALSE(SwitchMusic(MusicFixture("short").c_str()));
}
