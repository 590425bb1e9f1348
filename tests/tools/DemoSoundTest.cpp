// The demo data's sounds through the game's own sound layer: the common sound script loads,
// every wave it names loads into the bank and plays, and every music track streams, all on a
// manual output device inside the data folder, as the game runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "sound/SoundSetup.h"
#include "support/DataFolder.h"

namespace {

platform::AudioDevice* OpenManualDevice()
{
    return platform::NewManualAudioDevice(44100);
}

class DemoSound : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.Enter());
        platform::SetAudioDeviceOpener(OpenManualDevice);
        EnableEffects(true);
        SetEffectVolume(1.0f);
        SetMusicVolume(100);
        ASSERT_EQ(InitDirectSound(), kSoundOk);
    }

    void TearDown() override
    {
        ClearSoundScript();
        ShutdownSound();
        platform::SetAudioDeviceOpener(nullptr);
    }

    bool RendersSound(int frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        SoundDevice->Render(out.data(), frames);
        for (int16_t s : out)
            if (s != 0)
                return true;
        return false;
    }

    DataFolder data_;
};

}  // namespace

TEST_F(DemoSound, TheCommonScriptLoadsAndEveryNamedSoundPlays)
{
    LoadSoundScript("wav\\script\\standart.dat");
    ASSERT_GT(SoundTable.count, 0);
    PreloadSoundScript();
    int waves = 0;
    for (SoundEntry* entry : SoundTable)
        waves += entry->waves.count;
    EXPECT_GT(SoundBank::Entries().count, 0);
    EXPECT_LE(SoundBank::Entries().count, waves);
    for (SoundEntry* entry : SoundTable) {
        EXPECT_TRUE(PlayNamedSound(entry->name, kScriptPan)) << entry->name;
        EXPECT_TRUE(RendersSound(2205)) << entry->name;
        SoundBank::ReleaseAll();  // the next sound starts from silence
    }
}

TEST_F(DemoSound, EveryMusicTrackStreams)
{
    for (const char* track : {"menu_theme", "gameplay_theme", "win_theme", "lose_theme", "success_theme",
                              "unhappy_theme"}) {
        const std::string path = std::string("wav\\") + track + ".mp+";
        ASSERT_TRUE(StartMusicStream(path.c_str(), true)) << track;
        EXPECT_TRUE(IsMusicPlaying());
        EXPECT_TRUE(RendersSound(44100)) << track;
        RefillMusicBuffer();
    }
}
