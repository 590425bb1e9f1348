/*
 * Checks the table that maps sound names to waves, volume, pan and a no-restart flag. WriteScript
 * compiles script text into the binary form that LoadSoundScript reads, and PlayNamedSound or
 * NewSoundChannel then looks the name up and goes on to the sound bank. The tests see which wave
 * was chosen by looking at the bank's entries. Loading adds to the table, which is shared by the
 * whole process, so it is cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "WaveWriter.h"
#include "base/FatalCheck.h"
#include "base/Random.h"
#include "sound/SoundScript.h"
#include "sound/SoundTestSupport.h"

namespace {

// Scripts under "wav\script\", waves under "wav\eff\", in the test's own working folder.
class SoundScriptTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        mkdir("wav", 0755);
        mkdir("wav/eff", 0755);
        mkdir("wav/script", 0755);
        for (const char* wave : {"a", "b", "w1", "w2", "w3", "loop"}) {
            // 200 values make 100 stereo frames, so rendering 200 frames outlasts any of these
            // waves.
            const std::vector<int16_t> samples(200, 1000);
            ASSERT_TRUE(audiowriters::WriteWaveFile(std::string("wav/eff/") + wave + ".wav", samples.data(), 100, 2, 44100));
        }
        ClearSoundScript();
    }

    void TearDown() override
    {
        ClearSoundScript();
        SoundTest::TearDown();
    }

    void WriteScript(const char* name, const std::string& source)
    {
        // The loader reads the compiled tree, not text, so the source has to go through the
        // compiler first. A syntax error in a test's script shows up here with the compiler's
        // message.
        std::vector<uint8_t> tree;
        std::string error;
        ASSERT_TRUE(CompileParamText(source, &tree, &error)) << error;
        FILE* f = std::fopen((std::string("wav/script/") + name + ".dat").c_str(), "wb");
        std::fwrite(tree.data(), 1, tree.size(), f);
        std::fclose(f);
    }

    // The names of the waves the bank has loaded so far.
    std::set<std::string> LoadedWaves()
    {
        std::set<std::string> names;
        for (SoundBankEntry* entry : SoundBank::Entries())
            names.insert(entry->name);
        return names;
    }

    // The copy a play added last to the wave's bank entry.
    platform::AudioBuffer* LastCopyOf(const char* wave)
    {
        // Copies are added at the end, so the last one belongs to the latest play. The entry must
        // hold at least one copy. The buffer stays the bank's, so ask again after each play
        // instead of keeping the pointer.
        for (SoundBankEntry* entry : SoundBank::Entries())
            if (std::string(entry->name) == wave)
                return entry->copies[entry->copies.count - 1]->buffer;
        return nullptr;
    }
};

}  // namespace

TEST_F(SoundScriptTest, ReadsTextAndBlockEntries)
{
    // The short form names one wave and leaves the other settings at their defaults. In a block
    // each s adds a wave, and an unknown name such as other is skipped without an error.
    WriteScript("standart", R"(
        click = "a"
        ring { s = "w1" vol = -1000 pan = 3000 one = 1 other = 5 s = "w2" }
        mute { vol = -200 }
    )");
    LoadSoundScript("wav\\script\\standart.dat");
    // The entry without waves is counted too: it loads normally and fails only when played.
    ASSERT_EQ(SoundTable.count, 3);
    const SoundEntry& click = *SoundTable[0];
    EXPECT_STREQ(click.name, "click");
    ASSERT_EQ(click.waves.count, 1);
    EXPECT_STREQ(click.waves[0]->text, "a");
    EXPECT_EQ(click.vol, 0);
    EXPECT_FALSE(click.one);
    const SoundEntry& ring = *SoundTable[1];
    ASSERT_EQ(ring.waves.count, 2);
    EXPECT_STREQ(ring.waves[1]->text, "w2");
    EXPECT_EQ(ring.vol, -1000);
    EXPECT_EQ(ring.pan, 3000);
    EXPECT_TRUE(ring.one);
    // A sound without waves plays nothing.
    EXPECT_FALSE(PlayNamedSound("mute", kScriptPan));
    EXPECT_FALSE(PlayNamedSound("nobody", 0));
    EXPECT_EQ(NewSoundChannel("nobody"), nullptr);
}

TEST_F(SoundScriptTest, EachPlayPicksOneOfTheWavesAtRandom)
{
    WriteScript("standart", R"(ring { s = "w1" s = "w2" s = "w3" })");
    LoadSoundScript("wav\\script\\standart.dat");
    // The generator is run once ahead to predict the picks and then seeded again with the same
    // number. The prediction holds only while a play draws exactly one number and takes it modulo
    // the wave count, so another draw anywhere in that path would put the two out of step.
    CrtSrand(12345);
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back(std::string("w").append(std::to_string(1 + CrtRand() % 3)));
    CrtSrand(12345);
    for (int i = 0; i < 12; ++i) {
        const std::set<std::string> before = LoadedWaves();
        ASSERT_TRUE(PlayNamedSound("ring", 0));
        // The wave played is the one the generator picked: new to the bank, or a new copy.
        EXPECT_TRUE(LoadedWaves().count(expected[i]));
        Render(200);  // let it end so each play leaves one copy
    }
    EXPECT_EQ(LoadedWaves(), (std::set<std::string>{"w1", "w2", "w3"}));
}

TEST_F(SoundScriptTest, ALaterScriptOverridesUntilTheTableIsReloaded)
{
    WriteScript("standart", R"(click = "a")");
    WriteScript("forest", R"(click { s = "b" })");
    LoadSoundScript("wav\\script\\standart.dat");
    // Both scripts now define click. The second load does not remove the first entry, but the
    // lookup has to find the later one.
    LoadSoundScript("wav\\script\\forest.dat");
    ASSERT_TRUE(PlayNamedSound("click", 0));
    EXPECT_EQ(LoadedWaves(), (std::set<std::string>{"b"}));
    ClearSoundScript();
    LoadSoundScript("wav\\script\\standart.dat");
    ASSERT_TRUE(PlayNamedSound("click", 0));
    // Clearing the script empties the table, not the bank, so b is still loaded although no entry
    // names it any more.
    EXPECT_EQ(LoadedWaves(), (std::set<std::string>{"a", "b"}));
}

TEST_F(SoundScriptTest, TheLargestPanStandsForTheEntrysOwn)
{
    WriteScript("standart", R"(ring { s = "w1" pan = 3000 vol = -1000 })");
    LoadSoundScript("wav\\script\\standart.dat");
    ASSERT_TRUE(PlayNamedSound("ring", kScriptPan));
    EXPECT_EQ(LastCopyOf("w1")->GetPan(), 3000);
    EXPECT_EQ(LastCopyOf("w1")->GetVolume(), -1000);
    // Any other pan replaces the script's 3000 instead of being added to it. The first copy is
    // still playing, so this play makes a new one and the last copy is the one to test.
    ASSERT_TRUE(PlayNamedSound("ring", -200));
    EXPECT_EQ(LastCopyOf("w1")->GetPan(), -200);
}

TEST_F(SoundScriptTest, OutOfRangeLevelsAreClamped)
{
    // Volume is held between -10000 and 0 and pan between -10000 and 10000. The limits are applied
    // while loading, so the table itself never holds these larger values.
    WriteScript("standart", R"(
        loud { s = "a" vol = 500 pan = 20000 }
        far { s = "b" vol = -20000 pan = -30000 }
    )");
    LoadSoundScript("wav\\script\\standart.dat");
    EXPECT_EQ(SoundTable[0]->vol, 0);
    EXPECT_EQ(SoundTable[0]->pan, 10000);
    EXPECT_EQ(SoundTable[1]->vol, -10000);
    EXPECT_EQ(SoundTable[1]->pan, -10000);
    // The master volume then scales from the clamped level: half of full is -5000.
    SetEffectVolume(0.5f);
    SoundChannel* channel = NewSoundChannel("loud");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->buffer->GetVolume(), -5000);
    delete channel;
}

TEST_F(SoundScriptTest, OneKeepsASoundFromRestartingButChannelsIgnoreIt)
{
    // The flag is set by the presence of one, whatever its value: with one = 0 the third play
    // below is still refused.
    WriteScript("standart", R"(bell { s = "loop" one = 0 vol = -300 })");
    LoadSoundScript("wav\\script\\standart.dat");
    ASSERT_TRUE(PlayNamedSound("bell", 0));
    ASSERT_TRUE(PlayNamedSound("bell", 0));  // the single copy is never tested
    ASSERT_TRUE(PlayNamedSound("bell", 0));  // two play: refused, reported played
    int copies = 0;
    for (SoundBankEntry* entry : SoundBank::Entries())
        copies += entry->copies.count;
    EXPECT_EQ(copies, 2);
    // Each channel gets a buffer of its own outside the bank, so two can play the same wave
    // together despite the flag. They start out stopped, with the script's volume already set, and
    // the caller deletes them.
    SoundChannel* a = NewSoundChannel("bell");
    SoundChannel* b = NewSoundChannel("bell");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->buffer->GetVolume(), -300);
    EXPECT_FALSE(SoundChannel::IsPlaying(a));
    SoundChannel::Play(a, true);
    SoundChannel::Play(b, true);
    EXPECT_TRUE(SoundChannel::IsPlaying(b));
    delete a;
    delete b;
}

TEST_F(SoundScriptTest, PreloadLoadsEveryWave)
{
    WriteScript("standart", R"(click = "a"  ring { s = "w1" s = "w2" })");
    LoadSoundScript("wav\\script\\standart.dat");
    // Preloading takes both waves of ring, not one picked at random, so a later play need not read
    // a file. Waves on disk that the script does not name stay unloaded.
    PreloadSoundScript();
    EXPECT_EQ(LoadedWaves(), (std::set<std::string>{"a", "w1", "w2"}));
}

TEST_F(SoundScriptTest, WrongEntriesAreFatal)
{
    // At the top level a name must have a text or a block, so a bare number is fatal. This differs
    // from an unknown number inside a block, which is skipped.
    WriteScript("numbers", R"(click = "a"  volume = 5)");
    // The valid first wave does not save the entry: an s that is not text is fatal, and the
    // message adds the parameter's name to the file's.
    WriteScript("badwave", R"(ring { s = "w1" s = 7 })");
    EXPECT_EXIT(LoadSoundScript("wav\\script\\numbers.dat"), testing::ExitedWithCode(kFatalExitCode),
                "SoundScript unlogic parameter wav\\\\script\\\\numbers.dat");
    EXPECT_EXIT(LoadSoundScript("wav\\script\\badwave.dat"), testing::ExitedWithCode(kFatalExitCode),
                "SoundScript unlogic parameter wav\\\\script\\\\badwave.dat\\.s");
    EXPECT_EXIT(LoadSoundScript("wav\\script\\missing.dat"), testing::ExitedWithCode(kFatalExitCode),
                "cannot open wav\\\\script\\\\missing.dat");
}

TEST_F(SoundScriptTest, WithoutADeviceNamedSoundsAreSilentAndChannelsNull)
{
    WriteScript("standart", R"(click = "a")");
    LoadSoundScript("wav\\script\\standart.dat");
    // The table outlives the shutdown, so click is still found and the silence comes from the
    // missing device. Preloading must then leave the bank empty rather than fail.
    ShutdownSound();
    EXPECT_FALSE(PlayNamedSound("click", 0));
    EXPECT_EQ(NewSoundChannel("click"), nullptr);
    PreloadSoundScript();
    EXPECT_EQ(SoundBank::Entries().count, 0);
}
