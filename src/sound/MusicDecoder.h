#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct mpc_demux_t;

// A Musepack file decoded into the music stream's layout: 44100 Hz, 2 channels, 16 bits,
// interleaved. Mono streams are doubled to both sides, other rates are resampled, every value
// is clipped to 16 bits. Frames come out in blocks of at most kMusicFrameValues values.
class MusicDecoder {
public:
    static constexpr int kMusicFrameValues = 2304;  // 1152 stereo samples, 4608 bytes
    static constexpr int kMusicRate = 44100;

    MusicDecoder() = default;
    MusicDecoder(const MusicDecoder&) = delete;
    MusicDecoder& operator=(const MusicDecoder&) = delete;
    ~MusicDecoder() { Close(); }

    // False when the file cannot be opened or is not a Musepack stream.
    bool Open(const char* path);
    // The next block: *count 16-bit values at *samples (valid until the next call). False at the
    // end of the stream or when no file is open.
    bool DecodeFrame(const int16_t** samples, int* count);
    void Close();
    bool IsOpen() const { return demux != nullptr; }

private:
    bool DecodeMore();
    void AppendResampled(const std::vector<int16_t>& frames);

    struct Library;
    Library* library = nullptr;
    mpc_demux_t* demux = nullptr;
    int channels = 2;
    int rate = kMusicRate;
    std::vector<int16_t> stereo;     // that frame in 16-bit stereo at its own rate
    std::vector<int16_t> pending;    // output not handed out yet; blocks point into it
    size_t pendingAt = 0;
    // The resampler: position of the next output sample in input frames, counted from the
    // last frame of the previous input (index -1), and that frame.
    double phase = 1.0;
    int16_t lastLeft = 0;
    int16_t lastRight = 0;
};
