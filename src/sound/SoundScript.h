#pragma once

#include <cstdint>

#include "base/DynArray.h"

class SoundChannel;

// No part of the game names a wave file: effect sounds are played by name through the sound
// table, built from sound-script files. Each name maps to one or more waves (one is picked at
// random per play), a volume, a pan and a flag that keeps it from restarting over itself.
struct SoundEntry {
    SoundEntry() = default;
    SoundEntry(const SoundEntry&) = delete;
    SoundEntry& operator=(const SoundEntry&) = delete;
    ~SoundEntry() { delete[] name; }

    char* name = nullptr;
    DynArray<StringHolder> waves{4, true};  // wave names under "wav\eff\", file order
    int32_t vol = 0;   // hundredths of a decibel, -10000 .. 0
    bool one = false;  // not restarted while a copy plays
    int32_t pan = 0;   // hundredths of a decibel, -10000 .. 10000
};

extern DynArray<SoundEntry> SoundTable;

// The pan argument of PlayNamedSound that stands for the entry's own pan.
constexpr int32_t kScriptPan = 2147483647;

// The game's standard sounds, loaded at start-up and again under each puzzle's own script.
constexpr char kStandardSoundScript[] = "wav\\script\\standart.dat";

void ClearSoundScript();
// Appends every root entry of the script file; a missing file is "cannot open %s", an entry
// that is neither a text nor a block "SoundScript unlogic parameter %s".
void LoadSoundScript(const char* path);
// Loads every wave of every entry into the bank, so the first play does not wait for a file.
void PreloadSoundScript();
// Plays the named sound once at pan (kScriptPan: the entry's); the last loaded entry of a name
// wins. An unknown name does nothing.
bool PlayNamedSound(const char* name, int32_t pan);
// A private copy of one of the sound's waves at the entry's volume, not playing, not panned;
// the caller owns it. Null for an unknown name, without a device or with effects off.
SoundChannel* NewSoundChannel(const char* name);
