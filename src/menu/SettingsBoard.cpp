/*
 * Puts two volume sliders, a window or full-screen pair and OK and Cancel on a sliding board.
 * Build records the current sound settings before Frame first runs, because Frame applies the
 * slider values on every frame the board is open. OK therefore only has to store the volumes,
 * while Cancel has to put the recorded ones back. The screen mode just waits in chosenMode until
 * OK.
 */
#include "menu/SettingsBoard.h"

#include <cmath>
#include <cstdio>

#include "base/RegistryKey.h"
#include "display/Display.h"
#include "display/ScreenMode.h"
#include "image/ImageFolders.h"
#include "menu/BoardButtons.h"
#include "platform/Keys.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/VolumeLaw.h"
#include "ui/Button.h"
#include "ui/Slider.h"

namespace {

// Below this the music is too quiet to hear over the effects: it is switched off instead.
constexpr int32_t kQuietestMusic = 9;

Slider* NewVolumeSlider(int y, int value)
{
    auto* slider = new Slider(8);
    slider->LoadImages(33, y, "interface\\slider");
    slider->min = 0;
    slider->max = 255;
    slider->step = 2;
    slider->value = value;
    return slider;
}

// The effect volume as the sound bank keeps it (a factor 0..1) from a slider value, and back.
float EffectVolumeOfSlider(int32_t value)
{
    // A level of 0 gives the full factor 1, and -2500 gives 1 - 0.25 = 0.75.
    return 1.0f + static_cast<float>(VolumeToDs(value)) * 0.0001f;
}

int32_t SliderOfEffectVolume(float volume)
{
    // Rounded because the float factor is inexact: 0.75 gives -2500, and a result of -2499.9 must
    // not be cut to -2499.
    return DsToVolume(static_cast<int32_t>(std::lround((volume - 1.0) * 10000.0)));
}

}  // namespace

int32_t MusicVolumeOfSlider(int32_t value)
{
    return value < kQuietestMusic ? 0 : value;
}

void SettingsBoard::Build()
{
    RegistryKey key = GameSettingsKey();
    char savedFolder[32];
    // A copy, since the folder is changed next and has to be put back at the end; it holds up to
    // 31 characters.
    std::snprintf(savedFolder, sizeof savedFolder, "%s", GetImageFolder());
    SetImageFolder("bmp\\");

    auto* boardPicture = new Image;
    char name[64];
    std::snprintf(name, sizeof name, "%s%s", GetLanguageFolder(), "interface\\doska_param");
    boardPicture->LoadChecked(name);
    SetPicture(boardPicture);

    savedMusicVolume = GetMusicVolume();
    savedEffectVolume = GetEffectVolume();
    savedEffectsOn = EffectsEnabled();

    musicSlider = static_cast<Slider*>(AddChild(NewVolumeSlider(178, savedMusicVolume)));
    soundSlider = static_cast<Slider*>(AddChild(NewVolumeSlider(314, SliderOfEffectVolume(savedEffectVolume))));
    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 31, 461, platform::VkReturn)));
    cancelButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\cancel", 397, 464, platform::VkEscape)));

    // Any value but kFullScreen counts as kWindow, so chosenMode is 0 or 1, as the comparison with
    // i below and the flip by 1 - chosenMode need.
    chosenMode = key.ReadInt("FullScreen", FullScreenMode ? kFullScreen : kWindow) == kFullScreen ? kFullScreen
                                                                                                 : kWindow;
    const char* modeNames[2] = {"interface\\Full\\Window", "interface\\Full\\Screen"};
    const int modeX[2] = {242, 0};
    for (int i = 0; i < 2; ++i) {
        modeButtons[i] = static_cast<Button*>(AddChild(NewChoiceButton(modeNames[i], modeX[i], 384, i == chosenMode)));
    }
    SetImageFolder(savedFolder);
}

int SettingsBoard::Frame()
{
    int answer = 0;
    if (!SlideAndUpdate(&answer))
        return answer;

    const int32_t music = MusicVolumeOfSlider(musicSlider->value);
    SetMusicVolume(music);
    const int32_t sound = soundSlider->value;
    SetEffectVolume(EffectVolumeOfSlider(sound));
    EnableEffects(sound != 0);

    if (okButton->pressed) {
        okButton->pressed = false;
        RegistryKey key = GameSettingsKey();
        key.WriteInt("MusicVolume", music);
        key.WriteInt("SoundVolume", sound);
        if ((chosenMode == kFullScreen) != FullScreenMode)
            SetFullScreenMode(chosenMode == kFullScreen);
        // Only starts the slide-out; SlideStep hands the 1 over on a later frame.
        Close(1);
    } else if (cancelButton->pressed) {
        cancelButton->pressed = false;
        // The sliders have already been applied above in this frame, so the restore has to come
        // after that. From the next frame on SlideAndUpdate returns false and they no longer
        // overwrite it.
        SetMusicVolume(MusicVolumeOfSlider(savedMusicVolume));
        SetEffectVolume(savedEffectVolume);
        EnableEffects(savedEffectsOn);
        Close(2);
    }
    if (const int chosen = NewlyChosen(modeButtons, chosenMode); chosen >= 0)
        SelectMode(chosen);
    return 0;
}

void SettingsBoard::SelectMode(int mode)
{
    chosenMode = mode;
    ShowChoice(modeButtons, mode);
}

void SettingsBoard::KeyDownWhileOpen(int key)
{
    if (key == platform::VkTab || key == platform::VkUp || key == platform::VkDown)
        SelectMode(1 - chosenMode);
    // A plain OnKeyDown would recurse, since SlidingBoard::OnKeyDown calls this method.
    WidgetScreen::OnKeyDown(key);
}
