// The settings board: its slide in and out, the volumes it changes while the sliders move, what
// OK stores and Cancel puts back, the choice of the display mode.

#include <gtest/gtest.h>

#include <cmath>

#include "MenuFixture.h"
#include "base/RegistryKey.h"
#include "display/Display.h"
#include "menu/SettingsBoard.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/VolumeLaw.h"
#include "ui/Button.h"
#include "ui/Slider.h"

namespace {

// The board takes its slider positions from the volumes in force when it is built, so SetUp puts
// 120 and 0.75 in place first. Cancel is later expected to bring back exactly these values.
class SettingsBoardTest : public menutest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        SetMusicVolume(120);
        SetEffectVolume(0.75f);
        EnableEffects(true);
        board = std::make_unique<SettingsBoard>();
        board->Build();
    }
    void TearDown() override
    {
        // The board goes first, then the volumes, which live outside it and would otherwise carry
        // 120 and 0.75 into the next test.
        board.reset();
        SetMusicVolume(100);
        SetEffectVolume(1.0f);
        EnableEffects(true);
        MenuTest::TearDown();
    }

    // Frames until the board answers, at most limit; the answer and the frames it took.
    int RunUntilResult(int limit, int* frames)
    {
        // The count starts at 1, so an answer on the very first frame gives 1. If the limit runs
        // out, the result is 0 and the count stands at limit + 1.
        for (*frames = 1; *frames <= limit; ++*frames) {
            NextFrame();
            if (const int result = board->Frame())
                return result;
        }
        return 0;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            NextFrame();
            board->Frame();
        }
    }
    // Reads a value back from the settings key. The fallback -77 is no volume or mode, so getting
    // it means that nothing was stored under that name.
    static int Stored(const char* name)
    {
        RegistryKey key = GameSettingsKey();
        return key.ReadInt(name, -77);
    }

    std::unique_ptr<SettingsBoard> board;
};

TEST(MusicSlider, TheQuietestValuesAreSilence)
{
    // The threshold lies between 8 and 9: up to 8 the slider means silence, from 9 on its value is
    // the volume.
    for (int value : {0, 1, 8})
        EXPECT_EQ(MusicVolumeOfSlider(value), 0) << value;
    for (int value : {9, 100, 255})
        EXPECT_EQ(MusicVolumeOfSlider(value), value) << value;
}

TEST_F(SettingsBoardTest, StartsFromTheVolumesInForce)
{
    EXPECT_EQ(board->musicSlider->value, 120);
    // The effect volume is a gain, the slider a position, so the expected position goes through
    // the volume law: (0.75 - 1.0) * 10000 = -2500, which DsToVolume turns into a slider value.
    EXPECT_EQ(board->soundSlider->value, DsToVolume(static_cast<int>(std::lround((0.75 - 1.0) * 10000))));
    EXPECT_EQ(board->chosenMode, SettingsBoard::kWindow);
    EXPECT_TRUE(board->modeButtons[SettingsBoard::kWindow]->pressed);
    EXPECT_FALSE(board->modeButtons[SettingsBoard::kFullScreen]->pressed);
}

TEST_F(SettingsBoardTest, RisesIntoPlaceInOneSecond)
{
    EXPECT_EQ(board->targetY, 600);
    int last = 600;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        // The board may stand still for a frame but must never sink back; its resting place is
        // only checked after 103 frames.
        EXPECT_LE(board->targetY, last);
        last = board->targetY;
    }
    Frames(3);
    EXPECT_EQ(board->targetY, SlidingBoard::kRestY);
    EXPECT_EQ(board->targetX, SlidingBoard::kX);
}

TEST_F(SettingsBoardTest, VolumesFollowTheSliders)
{
    const struct {
        int music, sound;
        int heardMusic;
        bool effects;
    } cases[] = {{5, 0, 0, false}, {9, 1, 9, true}, {200, 255, 200, true}};
    // Slider 5 falls under the music threshold and is heard as 0, while 9 is the first value to
    // pass. For effects only position 0 switches them off; 1 already leaves them on.
    for (const auto& c : cases) {
        board->musicSlider->value = c.music;
        board->soundSlider->value = c.sound;
        Frames(1);
        EXPECT_EQ(GetMusicVolume(), c.heardMusic) << c.music;
        EXPECT_EQ(EffectsEnabled(), c.effects) << c.sound;
        EXPECT_FLOAT_EQ(GetEffectVolume(), 1.0f + VolumeToDs(c.sound) * 0.0001f) << c.sound;
    }
}

TEST_F(SettingsBoardTest, OkStoresTheVolumesAndAnswersOnceTheBoardHasLeft)
{
    // The board has come to rest by now, so the frames counted below are those of the whole way
    // down.
    Frames(110);
    board->musicSlider->value = 5;
    board->soundSlider->value = 200;
    // Key 13 is Enter and acts as OK, which answers 1.
    board->OnKeyDown(13);
    int frames = 0;
    EXPECT_EQ(RunUntilResult(200, &frames), 1);
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 102);
    EXPECT_EQ(board->targetY, 600);
    // The music is stored as it is heard, so slider position 5 becomes 0, while the sound is
    // stored as its slider position.
    EXPECT_EQ(Stored("MusicVolume"), 0);
    EXPECT_EQ(Stored("SoundVolume"), 200);
    // The mode was not changed: the display is left alone.
    EXPECT_EQ(Stored("FullScreen"), -77);
    EXPECT_FALSE(FullScreenMode);
}

TEST_F(SettingsBoardTest, CancelPutsBothVolumesBackAndStoresNothing)
{
    board->musicSlider->value = 30;
    board->soundSlider->value = 0;
    // One frame lets the sliders take effect, so that Cancel has changed volumes to undo.
    Frames(1);
    EXPECT_EQ(GetMusicVolume(), 30);
    EXPECT_FALSE(EffectsEnabled());
    // Key 27 is Escape and acts as Cancel, which answers 2.
    board->OnKeyDown(27);
    int frames = 0;
    EXPECT_EQ(RunUntilResult(200, &frames), 2);
    EXPECT_EQ(GetMusicVolume(), 120);
    EXPECT_FLOAT_EQ(GetEffectVolume(), 0.75f);
    // Slider position 0 had switched the effects off, so restoring the gain alone would not be
    // enough.
    EXPECT_TRUE(EffectsEnabled());
    EXPECT_EQ(Stored("MusicVolume"), -77);
    EXPECT_EQ(Stored("SoundVolume"), -77);
}

TEST_F(SettingsBoardTest, TabFlipsTheModeAndTheChosenButtonChangesNothing)
{
    // Key 9 is Tab and 40 the down arrow; with two modes, each of them moves to the other one.
    board->OnKeyDown(9);
    EXPECT_EQ(board->chosenMode, SettingsBoard::kFullScreen);
    EXPECT_TRUE(board->modeButtons[SettingsBoard::kFullScreen]->pressed);
    EXPECT_FALSE(board->modeButtons[SettingsBoard::kWindow]->pressed);
    board->OnKeyDown(40);
    EXPECT_EQ(board->chosenMode, SettingsBoard::kWindow);

    // The chosen button pressed again: nothing; the other one: it is chosen.
    board->modeButtons[SettingsBoard::kWindow]->pressed = true;
    Frames(1);
    EXPECT_EQ(board->chosenMode, SettingsBoard::kWindow);
    // Setting pressed stands in for a mouse click; the next Frame notices it, takes the new mode
    // and releases the other button.
    board->modeButtons[SettingsBoard::kFullScreen]->pressed = true;
    Frames(1);
    EXPECT_EQ(board->chosenMode, SettingsBoard::kFullScreen);
    EXPECT_FALSE(board->modeButtons[SettingsBoard::kWindow]->pressed);
}

TEST_F(SettingsBoardTest, TheStoredModeIsTheOneChosenAtFirst)
{
    {
        RegistryKey key = GameSettingsKey();
        key.WriteInt("FullScreen", 1);
    }
    // The fixture's board was built before the value was written, so a second one is needed to
    // pick it up.
    SettingsBoard other;
    other.Build();
    EXPECT_EQ(other.chosenMode, SettingsBoard::kFullScreen);
    EXPECT_TRUE(other.modeButtons[SettingsBoard::kFullScreen]->pressed);
}

}  // namespace
