#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/Audio.h"
#include "platform/Dialog.h"
#include "platform/FloatingPoint.h"

namespace platform {

namespace {

// The sound libraries under SDL (ALSA above all) write their complaints about a missing sound
// card straight to standard error, some thirty lines while SDL tries each output layout. The
// game says in one line of its own that it runs silent, so while a device is looked for and
// opened (on the main thread at start-up, before any other thread writes) those go nowhere.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (saved >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietStandardError()
    {
        if (saved < 0)
            return;
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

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
        QuietStandardError quiet;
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
    if (IsHeadless())
        return nullptr;
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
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
