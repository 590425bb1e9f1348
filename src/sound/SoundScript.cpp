/*
 * Turns script files into a table of named sounds and plays them through the bank. LoadSoundScript
 * only appends, so ClearSoundScript has to run first when old entries should go, and the order of
 * loading decides which entry a name finds. A play then runs from FindSound to PickWave to
 * SoundBank.
 */
#include "sound/SoundScript.h"

#include <algorithm>
#include <cstring>

#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "platform/Audio.h"
#include "sound/SoundBank.h"

DynArray<SoundEntry> SoundTable(64, true);

namespace {

// The last entry of the name: a puzzle's own script, loaded after the common one, overrides it.
const SoundEntry* FindSound(const char* name)
{
    DebugPrint("sound=%s", name);
    for (int i = SoundTable.count - 1; i >= 0; --i) {
        // The search ends at the newest match even if it lists no waves, so an empty block
        // silences an earlier sound of that name. It also keeps PickWave from dividing by zero.
        if (std::strcmp(SoundTable[i]->name, name) == 0)
            return SoundTable[i]->waves.count > 0 ? SoundTable[i] : nullptr;
    }
    return nullptr;
}

const char* PickWave(const SoundEntry& entry)
{
    // With 3 waves, a random number of 7 picks index 1.
    return entry.waves[CrtRand() % entry.waves.count]->text;
}

char* CopyOf(const char* text)
{
    // A separate copy, because the parsed script is freed at the end of the load while the table
    // lives on.
    char* copy = nullptr;
    AssignString(&copy, text);
    return copy;
}

}  // namespace

void ClearSoundScript()
{
    SoundTable.Clear();
}

void LoadSoundScript(const char* path)
{
    const ParamBlock* root = LoadParamFile(path);
    for (int i = 0; i < root->Count(); ++i) {
        const OneParam* e = root->Entry(i);
        SoundEntry* entry = new SoundEntry;
        AssignString(&entry->name, e->Name());
        FatalCheck(e->Type() == kParamString || e->Type() == kParamBlock, "SoundScript unlogic parameter %s", path);
        if (e->Type() == kParamString) {
            // The short form: one wave, with volume 0, pan 0 and restarting allowed.
            entry->waves.Add(new StringHolder(CopyOf(e->MustString())));
        } else {
            const ParamBlock* block = ParamEntryBlock(e);
            for (int j = 0; j < block->Count(); ++j) {
                const OneParam* s = block->Entry(j);
                // Repeated "s" entries each add a wave; other names are passed over here.
                if (std::strcmp(s->Name(), "s") != 0)
                    continue;
                FatalCheck(s->Type() == kParamString, "SoundScript unlogic parameter %s.%s", path, "s");
                entry->waves.Add(new StringHolder(CopyOf(s->MustString())));
            }
            // Out-of-range levels are clamped here, as the device would clamp them, so the
            // master volume scales from a real level.
            entry->vol = std::clamp(ParamInt(block, "vol", 0), platform::kAudioVolumeMin, platform::kAudioVolumeMax);
            entry->pan = std::clamp(ParamInt(block, "pan", 0), platform::kAudioPanLeft, platform::kAudioPanRight);
            // Presence alone sets the flag; the value is not read.
            entry->one = FindParam(block, "one") != nullptr;
        }
        SoundTable.Add(entry);
    }
    FreeParamFile(root);
}

void PreloadSoundScript()
{
    for (SoundEntry* entry : SoundTable) {
        for (StringHolder* wave : entry->waves)
            SoundBank::Preload(wave->text);
    }
}

bool PlayNamedSound(const char* name, int32_t pan)
{
    const SoundEntry* entry = FindSound(name);
    if (!entry)
        return false;
    // The marker lies far above the largest pan of 10000, so it cannot clash with a real one.
    if (pan == kScriptPan)
        pan = entry->pan;
    return SoundBank::Play(PickWave(*entry), entry->vol, entry->one, pan);
}

SoundChannel* NewSoundChannel(const char* name)
{
    const SoundEntry* entry = FindSound(name);
    if (!entry)
        return nullptr;
    // Bypasses the bank. The channel may be null, which SetVolume accepts.
    SoundChannel* channel = SoundBank::LoadWave(PickWave(*entry));
    SoundChannel::SetVolume(channel, entry->vol);
    return channel;
}
