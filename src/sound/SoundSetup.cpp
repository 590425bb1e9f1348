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
    // No layout accepted: the effects keep their buffers, the music has none and stays silent.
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
