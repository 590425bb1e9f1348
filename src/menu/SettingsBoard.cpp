#include "menu/SettingsBoard.h"

#include <cmath>
#include <cstdio>

#include "base/RegistryKey.h"
#include "display/Display.h"
#include "display/ScreenMode.h"
#include "image/ImageFolders.h"
#include "menu/BoardButtons.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/VolumeLaw.h"
#include "ui/Button.h"
#include "ui/Slider.h"

namespace {

constexpr int kTab = 9;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr uint32_t kEnter = 13;
constexpr uint32_t kEscape = 27;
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
    return 1.0f + static_cast<float>(VolumeToDs(value)) * 0.0001f;
}

int32_t SliderOfEffectVolume(float volume)
{
    return DsToVolume(static_cast<int32_t>(std::lround((volume - 1.0) * 10000.0)));
}

}  // namespace

int32_t MusicVolumeOfSlider(int32_t value)
{
    return value < kQuietestMusic ? 0 : value;
}

void SettingsBoard::Build()
{
    RegistryKey key("Harlune", "Quellora", true);
    char savedFolder[32];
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
    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 31, 461, kEnter)));
    cancelButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\cancel", 397, 464, kEscape)));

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
    const int slid = SlideStep();
    Board::Frame();
    if (slid != 0)
        return slid;
    if (IsClosing())
        return 0;

    const int32_t music = MusicVolumeOfSlider(musicSlider->value);
    SetMusicVolume(music);
    const int32_t sound = soundSlider->value;
    SetEffectVolume(EffectVolumeOfSlider(sound));
    EnableEffects(sound != 0);

    if (okButton->pressed) {
        okButton->pressed = false;
        RegistryKey key("Harlune", "Quellora", true);
        key.WriteInt("MusicVolume", music);
        key.WriteInt("SoundVolume", sound);
        if ((chosenMode == kFullScreen) != FullScreenMode)
            SetFullScreenMode(chosenMode == kFullScreen);
        Close(1);
    } else if (cancelButton->pressed) {
        cancelButton->pressed = false;
        SetMusicVolume(MusicVolumeOfSlider(savedMusicVolume));
        SetEffectVolume(savedEffectVolume);
        EnableEffects(savedEffectsOn);
        Close(2);
    }
    for (int i = 0; i < 2; ++i) {
        if (i != chosenMode && modeButtons[i]->pressed)
            SelectMode(i);
    }
    return 0;
}

void SettingsBoard::SelectMode(int mode)
{
    chosenMode = mode;
    for (int i = 0; i < 2; ++i)
        modeButtons[i]->SetPressed(i == mode);
}

void SettingsBoard::OnKeyDown(int key)
{
    if (key == kTab || key == kUp || key == kDown)
        SelectMode(1 - chosenMode);
    WidgetScreen::OnKeyDown(key);
}
