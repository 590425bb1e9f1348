#include <SDL.h>

#include "platform/Audio.h"
#include "platform/Dialog.h"
#include "platform/FloatingPoint.h"

namespace platform {

namespace {

// Plays through SDL's audio callback, which pulls from the mixer on SDL's own thread.
class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override
    {
        FloatingPointMask mask;
        // Closing waits for a callback in progress, so the mixer is never used after this.
        if (device != 0)
            SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

protected:
    bool OpenOutput(const AudioFormat& format, AudioFormat* obtained) override
    {
        // SDL's audio thread starts in here and inherits the masked floating-point setting.
        FloatingPointMask mask;
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
        SDL_AudioSpec want{};
        want.freq = format.samplesPerSec;
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(format.channels);
        want.samples = 1024;
        want.callback = Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // SDL converts channels for us; the rate stays the device's own and the mixer resamples.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device == 0)
            return false;
        obtained->samplesPerSec = have.freq;
        return true;
    }

    void StartOutput() override
    {
        FloatingPointMask mask;
        SDL_PauseAudioDevice(device, 0);
    }

private:
    static void Callback(void* self, Uint8* stream, int length)
    {
        auto* me = static_cast<SdlAudioDevice*>(self);
        const int frameBytes = me->OutputFormat().BlockAlign();
        me->Render(reinterpret_cast<int16_t*>(stream), length / frameBytes);
    }

    SDL_AudioDeviceID device = 0;
};

class ManualAudioDevice : public AudioDevice {
public:
    explicit ManualAudioDevice(int rate) : rate(rate) {}

protected:
    bool OpenOutput(const AudioFormat& format, AudioFormat* obtained) override
    {
        obtained->samplesPerSec = rate;
        return true;
    }

private:
    int rate;
};

AudioDevice* OpenSdlAudioDevice()
{
    // The headless backend is the null device: no sound at all, as on a machine without one.
    FloatingPointMask mask;
    if (IsHeadless() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    return new SdlAudioDevice();
}

AudioDevice* (*Opener)() = OpenSdlAudioDevice;

}  // namespace

AudioDevice* OpenAudioDevice()
{
    return Opener();
}

void SetAudioDeviceOpener(AudioDevice* (*opener)())
{
    Opener = opener ? opener : OpenSdlAudioDevice;
}

AudioDevice* NewManualAudioDevice(int rate)
{
    return new ManualAudioDevice(rate);
}

}  // namespace platform
