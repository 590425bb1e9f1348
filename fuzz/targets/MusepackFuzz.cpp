// Musepack music files: opened and decoded block by block as the music stream pulls them.

#include <cstdint>
#include <cstdlib>

#include "sound/MusicDecoder.h"
#include "support/FuzzTarget.h"

namespace {

// About two seconds of music; a longer stream is not read to its end.
constexpr int kMaxBlocks = 80;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("in.mp+", data, size);
    RunLoad([&] {
        MusicDecoder decoder;
        if (!decoder.Open(path.c_str()))
            return;
        const int16_t* samples = nullptr;
        int count = 0;
        int64_t sum = 0;
        for (int block = 0; block < kMaxBlocks && decoder.DecodeFrame(&samples, &count); ++block) {
            if (count < 0 || count > MusicDecoder::kMusicFrameValues)
                std::abort();
            for (int i = 0; i < count; ++i)
                sum += samples[i];
        }
        (void)sum;
    });
    return 0;
}
