/*
 * Turns a Musepack file into blocks of interleaved 16-bit stereo, pulled by the caller one at a
 * time. DecodeFrame hands out slices of the pending buffer and, once that is used up, has
 * DecodeMore decode another library frame. DecodeMore widens the frame to stereo and appends it
 * directly at 44100 Hz, or through AppendResampled at other rates. Open has to succeed before
 * blocks come out, and Close discards whatever was still pending.
 */
#include "sound/MusicDecoder.h"

#include <mpc/mpcdec.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Files.h"

// The library's reader and the frame buffer it decodes into.
struct MusicDecoder::Library {
    mpc_reader reader{};
    MPC_SAMPLE_FORMAT frame[MPC_DECODER_BUFFER_LENGTH];
};

namespace {

int16_t Clip16(long value)
{
    return static_cast<int16_t>(std::clamp(value, -32768L, 32767L));
}

// A float sample of 1.0 scales to 32768, one past the 16-bit range, so the clip brings it to
// 32767.
int16_t ToSample16(MPC_SAMPLE_FORMAT sample)
{
#ifdef MPC_FIXED_POINT
    return Clip16(sample >> (MPC_FIXED_POINT_SCALE_SHIFT - 16));
#else
    return Clip16(std::lrint(sample * 32768.0f));
#endif
}

}  // namespace

bool MusicDecoder::Open(const char* path)
{
    Close();
    const std::string native = platform::NativePath(path);
    library = new Library;
    if (mpc_reader_init_stdio(&library->reader, native.c_str()) != MPC_STATUS_OK) {
        // Close is not used here, since it would shut down a reader that never opened.
        delete library;
        library = nullptr;
        return false;
    }
    demux = mpc_demux_init(&library->reader);
    if (!demux) {
        Close();
        return false;
    }
    mpc_streaminfo info;
    mpc_demux_get_info(demux, &info);
    channels = static_cast<int>(info.channels);
    rate = static_cast<int>(info.sample_freq);
    if ((channels != 1 && channels != 2) || rate <= 0) {
        Close();
        return false;
    }
    // At 1.0 the first output is exactly the first input frame, so values left in lastLeft and
    // lastRight by an earlier file are not read.
    phase = 1.0;
    return true;
}

void MusicDecoder::Close()
{
    // The demuxer reads through the reader, so it goes first.
    if (demux) {
        mpc_demux_exit(demux);
        demux = nullptr;
    }
    if (library) {
        mpc_reader_exit_stdio(&library->reader);
        delete library;
        library = nullptr;
    }
    pending.clear();
    pendingAt = 0;
}

bool MusicDecoder::DecodeMore()
{
    for (;;) {
        mpc_frame_info frame{};
        frame.buffer = library->frame;
        if (mpc_demux_decode(demux, &frame) != MPC_STATUS_OK || frame.bits == -1)
            return false;
        if (frame.samples == 0)
            continue;  // a frame the decoder spends on its start-up delay
        const uint32_t samples = std::min<uint32_t>(frame.samples, MPC_FRAME_LENGTH * 2);
        stereo.resize(static_cast<size_t>(samples) * 2);
        for (uint32_t i = 0; i < samples; ++i) {
            const int16_t left = ToSample16(frame.buffer[i * channels]);
            stereo[2 * i] = left;
            stereo[2 * i + 1] = channels == 2 ? ToSample16(frame.buffer[i * 2 + 1]) : left;
        }
        if (rate == kMusicRate)
            pending.insert(pending.end(), stereo.begin(), stereo.end());
        else
            AppendResampled(stereo);
        return true;
    }
}

void MusicDecoder::AppendResampled(const std::vector<int16_t>& frames)
{
    // Linear interpolation across frame boundaries: the last input frame of one call is the
    // first point of the next, so blocks join without a seam.
    const double step = static_cast<double>(rate) / kMusicRate;
    const size_t n = frames.size() / 2;
    // At 22050 Hz the step is 0.5: a first block of 1152 frames yields positions 1.0 to 1151.5,
    // and phase becomes 0, which is that block's last frame, kept for the next call.
    while (phase < static_cast<double>(n)) {
        const size_t upper = static_cast<size_t>(phase);
        const double t = phase - upper;
        const double leftA = upper == 0 ? lastLeft : frames[2 * (upper - 1)];
        const double rightA = upper == 0 ? lastRight : frames[2 * (upper - 1) + 1];
        const double leftB = frames[2 * upper];
        const double rightB = frames[2 * upper + 1];
        pending.push_back(Clip16(std::lrint(leftA + (leftB - leftA) * t)));
        pending.push_back(Clip16(std::lrint(rightA + (rightB - rightA) * t)));
        phase += step;
    }
    phase -= static_cast<double>(n);
    lastLeft = frames[2 * (n - 1)];
    lastRight = frames[2 * (n - 1) + 1];
}

bool MusicDecoder::DecodeFrame(const int16_t** samples, int* count)
{
    if (!demux)
        return false;
    // Loops because a very short frame can leave the resampler with no output.
    while (pendingAt >= pending.size()) {
        pending.clear();
        pendingAt = 0;
        if (!DecodeMore())
            return false;
    }
    const size_t take = std::min<size_t>(kMusicFrameValues, pending.size() - pendingAt);
    *samples = pending.data() + pendingAt;
    pendingAt += take;
    *count = static_cast<int>(take);
    return true;
}
