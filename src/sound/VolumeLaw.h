#pragma once

#include <cstdint>

// The game's loudness curve. Volumes are 0 (silent) .. 255 (full), as on the settings sliders;
// the device wants hundredths of a decibel, 0 full and -10000 silent. Values outside the
// ranges (a hand-edited settings file) are clamped to them first.
int32_t VolumeToDs(int32_t volume);
// The inverse: DsToVolume(VolumeToDs(v)) == v for every v in 0..255.
int32_t DsToVolume(int32_t attenuation);

// A pan in hundredths of a decibel for a balance of -1 (left) .. 1 (right): the side away from
// the source is attenuated by the volume law at the real volume (1 - |balance|) * 255.
int32_t LinearToDsLog(double balance);
// The pan of a sound whose source is at screen column x (clamped to 0..800; 400 is the centre).
int32_t PanFromX(int32_t x);
