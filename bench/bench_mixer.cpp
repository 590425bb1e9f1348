// Mixer cost per second of audio: 16 looping voices rendered into 44100 Hz stereo in blocks of
// 1024 frames, as the SDL callback asks for them. One iteration is one second of output.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Audio.h"

namespace {

void MixSixteenVoices(benchmark::State& state, int channels, int rate)
{
    // The benchmark pulls the sound itself through Render. The device is declared before the
    // voices, so the voices are destroyed first.
    std::unique_ptr<platform::AudioDevice> device(platform::NewManualAudioDevice(44100));
    device->SetOutputFormat(platform::AudioFormat{2, 44100, 16});
    const platform::AudioFormat format{channels, rate, 16};
    std::vector<std::unique_ptr<platform::AudioBuffer>> voices;
    for (int v = 0; v < 16; ++v) {
        // Each voice holds exactly one second: 88,200 samples for stereo at 44100, or 22,050 for
        // mono at 22050. Play(true) then loops it.
        std::vector<int16_t> samples(static_cast<size_t>(rate) * channels);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(8000 * std::sin(0.01 * (v + 1) * static_cast<double>(i)));
        // Sizes are in bytes, two per 16-bit sample, so the stereo voice takes 176,400.
        voices.emplace_back(device->CreateBuffer(format, static_cast<uint32_t>(samples.size() * 2)));
        voices.back()->Write(0, samples.data(), static_cast<uint32_t>(samples.size() * 2));
        voices.back()->SetVolume(-600);
        // Spreads the voices from -8000 to 7000 in steps of 1000, so each has its own left and
        // right gains.
        voices.back()->SetPan(v * 1000 - 8000);
        voices.back()->Play(true);
    }
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        // Makes 44 calls: 43 full blocks give 44,032 frames and the last asks for the remaining
        // 68, so an iteration is exactly one second.
        for (int done = 0; done < 44100; done += 1024) {
            device->Render(out.data(), std::min(1024, 44100 - done));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetLabel("one iteration = 1 s of audio");
}

void BM_MixerSixteenStereoVoicesAtTheOutputRate(benchmark::State& state)
{
    MixSixteenVoices(state, 2, 44100);
}

void BM_MixerSixteenMonoVoicesResampledFrom22050(benchmark::State& state)
{
    MixSixteenVoices(state, 1, 22050);
}

}  // namespace

BENCHMARK(BM_MixerSixteenStereoVoicesAtTheOutputRate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixerSixteenMonoVoicesResampledFrom22050)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
