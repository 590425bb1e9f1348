#pragma once

#include <cstdint>

#include "base/DynArray.h"
#include "platform/Audio.h"

// The sound output, or null when there is none (set-up failed, or the switch "n"): every effect
// and the music then stay silent and nothing is reported.
extern platform::AudioDevice* SoundDevice;

// One playable copy of an effect sound. Screens keep channels that may be null (no device,
// effects off), so every operation takes the channel and does nothing for a null channel or
// one without a buffer. Deleting a channel releases its buffer.
class SoundChannel {
public:
    explicit SoundChannel(platform::AudioBuffer* buffer = nullptr) : buffer(buffer) {}
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;
    ~SoundChannel() { delete buffer; }

    // The volume in hundredths of a decibel, scaled by the master effect volume.
    static void SetVolume(SoundChannel* channel, int32_t volume);
    static void SetPan(SoundChannel* channel, int32_t pan);
    // Plays from where the channel stands, looping when loop is set.
    static void Play(SoundChannel* channel, bool loop);
    static void Stop(SoundChannel* channel);
    static bool IsPlaying(SoundChannel* channel);
    // Lets go of the buffer; the holder is then deleted by its owner.
    static void Release(SoundChannel* channel);

    platform::AudioBuffer* buffer;
};

// One wave ever loaded: the channel read from the file first, then its duplicates that may
// still be playing.
struct SoundBankEntry {
    explicit SoundBankEntry(const char* wave);
    SoundBankEntry(const SoundBankEntry&) = delete;
    SoundBankEntry& operator=(const SoundBankEntry&) = delete;
    ~SoundBankEntry();

    char* name = nullptr;
    DynArray<SoundChannel> copies{50, true};
};

// Every wave loaded so far, read from disk once; a play duplicates the loaded samples so one
// sound can overlap itself.
struct SoundBank {
    static DynArray<SoundBankEntry>& Entries();

    // Plays the wave once at volume and pan; with noRestart, not while a copy still sounds
    // (then true without playing). False without a device, with effects off, or for a wave
    // the device cannot play.
    static bool Play(const char* wave, int32_t volume, bool noRestart, int32_t pan);
    // Loads the wave into the bank without playing it.
    static bool Preload(const char* wave);
    // A new channel with the samples of "wav\eff\<wave>.wav", not in the bank. A missing or
    // broken file is the fatal check "Cannot load sound %s"; a format the device refuses, or
    // no samples, gives null (no sound).
    static SoundChannel* LoadWave(const char* wave);
    // A new duplicate of the wave's first copy after dropping the copies that have ended;
    // null when the wave is not in the bank, or when noRestart and a copy plays (*busy).
    static SoundChannel* NewCopy(const char* wave, bool noRestart, bool* busy);
    static void ReleaseAll();
};

// The master effect volume 0..1, applied when a channel's volume is set; and the switch that
// keeps effects from being loaded or played at all.
float GetEffectVolume();
void SetEffectVolume(float volume);
void EnableEffects(bool on);
bool EffectsEnabled();
