#pragma once

#include <cstdint>

#include "menu/SlidingBoard.h"

class Button;
class Slider;

// The settings: sliders for the music and the effect volume that act while they move, a pair of
// buttons for full screen or window, OK (stores the volumes and switches the display when the
// mode changed) and Cancel (puts the volumes back, stores nothing). Opened from the main menu
// and, over any screen, with F3.
class SettingsBoard : public SlidingBoard {
public:
    static constexpr int kWindow = 0;
    static constexpr int kFullScreen = 1;

    void Build();
    int Frame() override;
    // Tab and the up and down arrows flip the mode; every key then reaches the buttons.
    void KeyDownWhileOpen(int key) override;
    void SelectMode(int mode);

    Slider* musicSlider = nullptr;
    Slider* soundSlider = nullptr;
    int32_t savedMusicVolume = 0;
    float savedEffectVolume = 1.0f;
    bool savedEffectsOn = true;
    Button* modeButtons[2] = {};
    int chosenMode = kWindow;
};

// The music volume a slider value stands for: the lowest values are silence.
int32_t MusicVolumeOfSlider(int32_t value);
