/*
 * Keeps effect waves by name after one load and plays overlapping copies of them. Play asks
 * NewCopy for a duplicate and falls back to LoadWave, whose channel then starts a new entry;
 * either channel gets its volume and pan before it starts. The entries, the device pointer, the
 * master volume and the effects switch are shared by all callers. The bank is emptied before the
 * device is deleted, since its channels hold buffers made by that device.
 */
#include "sound/SoundBank.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/FatalCheck.h"
#include "sound/WaveFile.h"

platform::AudioDevice* SoundDevice = nullptr;

namespace {

float EffectVolume = 1.0f;
bool EffectsOn = true;

bool CanPlayEffects()
{
    return SoundDevice != nullptr && EffectsOn;
}

}  // namespace

void SoundChannel::SetVolume(SoundChannel* channel, int32_t volume)
{
    if (!channel || !channel->buffer)
        return;
    // Interpolated in decibels: full master volume keeps the level, none makes it silent.
    const float toSilence = static_cast<float>(-10000 - volume) * (1.0f - EffectVolume);
    // Rounded to the nearest step. With volume -2000 and a master volume of 0.5, toSilence is
    // -8000 * 0.5 = -4000 and the buffer gets -6000.
    channel->buffer->SetVolume(volume + static_cast<int32_t>(std::floor(toSilence + 0.5f)));
}

void SoundChannel::SetPan(SoundChannel* channel, int32_t pan)
{
    if (channel && channel->buffer)
        channel->buffer->SetPan(pan);
}

void SoundChannel::Play(SoundChannel* channel, bool loop)
{
    if (channel && channel->buffer)
        channel->buffer->Play(loop);
}

void SoundChannel::Stop(SoundChannel* channel)
{
    if (channel && channel->buffer)
        channel->buffer->Stop();
}

bool SoundChannel::IsPlaying(SoundChannel* channel)
{
    return channel && channel->buffer && channel->buffer->IsPlaying();
}

void SoundChannel::Release(SoundChannel* channel)
{
    if (!channel)
        return;
    delete channel->buffer;
    // Nulled so that the destructor's delete does nothing and later calls on this channel are
    // ignored.
    channel->buffer = nullptr;
}

SoundBankEntry::SoundBankEntry(const char* wave)
{
    AssignString(&name, wave);
}

SoundBankEntry::~SoundBankEntry()
{
    delete[] name;
}

DynArray<SoundBankEntry>& SoundBank::Entries()
{
    static DynArray<SoundBankEntry> entries(32, true);
    return entries;
}

SoundChannel* SoundBank::LoadWave(const char* wave)
{
    if (!CanPlayEffects())
        return nullptr;
    const std::string path = std::string("wav\\eff\\") + wave + ".wav";
    WaveFile file;
    // Reached only when effects can play, so without a device or with effects off a missing file
    // is not fatal.
    FatalCheck(file.Open(path.c_str()) == kSoundOk, "Cannot load sound %s", path.c_str());
    // The data chunk is clamped to the file, so this never allocates more than the file holds.
    std::vector<uint8_t> samples(file.DataLeft());
    uint32_t got = 0;
    FatalCheck(file.Read(static_cast<uint32_t>(samples.size()), samples.data(), &got) == kSoundOk,
               "Cannot load sound %s", path.c_str());
    const WaveFormat& format = *file.Format();
    // The device plays PCM only, with a block size that matches its channels and bits.
    const platform::AudioFormat layout{format.channels, static_cast<int>(format.samplesPerSec),
                                       format.bitsPerSample};
    if (format.formatTag != kWaveFormatPcm || format.blockAlign != layout.BlockAlign() ||
        format.samplesPerSec > 200000)
        return nullptr;
    platform::AudioBuffer* buffer = SoundDevice->CreateBuffer(layout, got);
    if (!buffer)
        return nullptr;
    buffer->Write(0, samples.data(), buffer->Size());
    return new SoundChannel(buffer);
}

SoundChannel* SoundBank::NewCopy(const char* wave, bool noRestart, bool* busy)
{
    *busy = false;
    SoundBankEntry* entry = nullptr;
    for (SoundBankEntry* candidate : Entries()) {
        if (std::strcmp(candidate->name, wave) == 0) {
            entry = candidate;
            break;
        }
    }
    if (!entry)
        return nullptr;
    // Drop the copies that have ended; the last one left stays untested and is the source.
    DynArray<SoundChannel>& copies = entry->copies;
    int i = 0;
    while (copies.count > 1 && i < copies.count) {
        if (SoundChannel::IsPlaying(copies[i])) {
            *busy = true;
            ++i;
        } else {
            // The next copy moves into slot i, so i stays. With copies ended, playing, ended, the
            // loop deletes the first, keeps the second and sets *busy, then deletes the third and
            // stops at one.
            delete copies[i];
            copies.RemoveAt(i);
        }
    }
    // *busy lets Play tell this null from the one for a wave that is not in the bank.
    if (noRestart && *busy)
        return nullptr;
    // Slot 0 is filled: an entry gets its first channel before it joins the bank, and the loop
    // above leaves at least one.
    const platform::AudioBuffer* source = copies[0]->buffer;
    SoundChannel* copy = new SoundChannel(source ? SoundDevice->DuplicateBuffer(*source) : nullptr);
    copies.Add(copy);
    return copy;
}

bool SoundBank::Play(const char* wave, int32_t volume, bool noRestart, int32_t pan)
{
    if (!CanPlayEffects())
        return false;
    bool busy = false;
    SoundChannel* channel = NewCopy(wave, noRestart, &busy);
    if (!channel) {
        if (noRestart && busy)
            return true;  // it is sounding already
        // A load that gives null adds no entry, so the next play tries the file again.
        channel = LoadWave(wave);
        if (!channel)
            return false;
        SoundBankEntry* entry = new SoundBankEntry(wave);
        entry->copies.Add(channel);
        Entries().Add(entry);
    }
    SoundChannel::SetVolume(channel, volume);
    SoundChannel::SetPan(channel, pan);
    SoundChannel::Play(channel, false);
    return true;
}

bool SoundBank::Preload(const char* wave)
{
    // Searched before LoadWave tests the device and the switch, so a wave already in the bank
    // gives true even with effects off.
    for (SoundBankEntry* entry : Entries()) {
        if (std::strcmp(entry->name, wave) == 0)
            return true;
    }
    SoundChannel* channel = LoadWave(wave);
    if (!channel)
        return false;
    SoundBankEntry* entry = new SoundBankEntry(wave);
    entry->copies.Add(channel);
    Entries().Add(entry);
    return true;
}

void SoundBank::ReleaseAll()
{
    Entries().Clear();
}

float GetEffectVolume()
{
    return EffectVolume;
}

void SetEffectVolume(float volume)
{
    // Reaches a channel only at its next SetVolume; sounds already playing keep their level.
    EffectVolume = volume;
}

void EnableEffects(bool on)
{
    // Holds back later loads and plays; a sound under way is not stopped.
    EffectsOn = on;
}

bool EffectsEnabled()
{
    return EffectsOn;
}
