// WAV files: the parse, the samples read in pieces and again after a rewind, then played,
// looping, on the manual audio device.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "sound/WaveFile.h"
#include "support/FuzzTarget.h"

namespace {

std::unique_ptr<platform::AudioDevice> Device;

// Collects everything from the wave's current position onward, so a second pass yields data only
// after a rewind.
std::vector<uint8_t> ReadSamples(WaveFile* wave)
{
    std::vector<uint8_t> samples;
    uint8_t piece[1000];
    uint32_t got = 0;
    // A successful read of zero bytes must end the loop as well, or it would spin forever.
    while (wave->Read(sizeof(piece), piece, &got) == kSoundOk && got > 0)
        samples.insert(samples.end(), piece, piece + got);
    return samples;
}

void Play(const WaveFormat& format, const std::vector<uint8_t>& samples)
{
    const platform::AudioFormat layout{format.channels, static_cast<int>(format.samplesPerSec),
                                       format.bitsPerSample};
    std::unique_ptr<platform::AudioBuffer> buffer(
        Device->CreateBuffer(layout, static_cast<uint32_t>(samples.size())));
    // A layout or size the device gives no buffer for is skipped, not treated as a failure.
    if (!buffer)
        return;
    buffer->Write(0, samples.data(), static_cast<uint32_t>(samples.size()));
    buffer->SetVolume(-600);
    buffer->SetPan(2500);
    buffer->Play(true);
    // Room for 512 frames of two 16-bit channels, matching the output format set at start-up.
    int16_t out[2 * 512];
    // Four renders make 2048 frames, about 46 ms at 44100 Hz, so a shorter sound has to loop.
    for (int i = 0; i < 4; ++i)
        Device->Render(out, 512);
    buffer->Stop();
    // Restarts from the middle without looping, so a short remainder runs out during the render.
    buffer->SetPlayPosition(buffer->Size() / 2);
    buffer->Play(false);
    Device->Render(out, 512);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    // One device serves all inputs; each buffer is released when Play returns.
    Device.reset(platform::NewManualAudioDevice(44100));
    Device->SetOutputFormat(platform::AudioFormat{2, 44100, 16});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunLoad([&] {
        WaveFile wave;
        if (wave.OpenBytes(std::vector<uint8_t>(data, data + size)) != kSoundOk)
            return;
        const std::vector<uint8_t> samples = ReadSamples(&wave);
        if (wave.Rewind() == kSoundOk)
            ReadSamples(&wave);
        // Other formats are still read twice above, but not played.
        if (wave.Format()->formatTag == kWaveFormatPcm)
            Play(*wave.Format(), samples);
    });
    return 0;
}
