#include "sound/SoundSetup.h"

#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"

SoundResult InitDirectSound()
{
    SoundDevice = platform::OpenAudioDevice();
    if (!SoundDevice)
        return kSoundFail;
    // The output layouts, best first (channels, samples per second, bits).
    static const platform::AudioFormat kOutputFormats[] = {
        {2, 44100, 16}, {1, 44100, 16}, {2, 22050, 16}, {1, 22050, 16}, {2, 22050, 8}, {1, 22050, 8},
    };
    for (const platform::AudioFormat& format : kOutputFormats) {
        if (SoundDevice->SetOutputFormat(format)) {
            CreateMusicBuffer(SoundDevice);
            return kSoundOk;
        }
    }
    // No layout accepted (a machine without a sound card): a device with no output would
    // leave every buffer "playing" forever, so the game runs as without a device.
    delete SoundDevice;
    SoundDevice = nullptr;
    return kSoundFail;
}

void ShutdownSound()
{
    StopMusicThread();
    ReleaseMusicBuffer();
    SoundBank::ReleaseAll();
    delete SoundDevice;
    SoundDevice = nullptr;
}
