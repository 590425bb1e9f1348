#include "sound/MusicStreamer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/FatalCheck.h"
#include "platform/Clock.h"
#include "platform/FloatingPoint.h"
#include "sound/MusicDecoder.h"

namespace {

enum class CommandKind { Fade = 0, Play = 2, Stop = 3 };

struct MusicCommand {
    CommandKind kind = CommandKind::Stop;
    uint32_t start = 0;      // fade: the clock when it was queued
    uint32_t duration = 0;   // fade: ms
    int32_t target = 0;      // fade: volume 0..255
    int32_t from = 0;        // fade: the user's volume when it was queued
    std::string path;        // play
    bool loop = false;       // play
};

constexpr int32_t kNoStopRequest = 0;
constexpr int32_t kStopRequested = 1;
constexpr int32_t kThreadEnded = 2;

// Set up and torn down on the main thread while no sound thread runs.
platform::AudioDevice* MusicDevice = nullptr;
platform::AudioBuffer* MusicBuffer = nullptr;
std::thread MusicThread;
bool ExitCleanupRegistered = false;

// Shared by both threads without the lock.
std::atomic<int32_t> StopRequest{kNoStopRequest};
std::atomic<int32_t> CurrentMusicVolume{255};
std::atomic<bool> MusicEnabled{false};

// Guarded by MusicLock: whether a track streams, and the command queue. The lock is never held
// while a track is decoded, so the main thread does not wait on the decoder.
std::mutex MusicLock;
bool MusicPlaying = false;
// A queued track taken off the queue and still being opened counts as playing, so that nobody
// who sees an empty queue in that moment starts a track of their own over it.
bool QueuedTrackStarting = false;
MusicCommand MusicCommands[kMusicQueueSize];
int QueueHead = 0;
int QueueCount = 0;

// The stream itself, used only by whoever streams: the sound thread while it runs, otherwise
// the main thread.
MusicDecoder Decoder;
std::string MusicFileName;
bool MusicLoop = false;
bool MusicWritten = false;    // a frame was written since the track's end was handled
uint32_t WritePosition = 0;   // ring offset of the next frame
uint64_t WrittenBytes = 0;    // bytes written since the play position was set to 0
uint64_t EndOfTrack = 0;      // WrittenBytes when a track that does not loop ran out
bool TrackEnded = false;

// The caller holds MusicLock (or no sound thread runs).
void StopMusicBuffer()
{
    MusicPlaying = false;
    if (MusicDevice && MusicBuffer)
        MusicBuffer->Stop();
}

// The caller holds MusicLock (or no sound thread runs).
void ApplyMusicVolume(int32_t volume)
{
    volume = std::clamp(volume, 0, 255);
    CurrentMusicVolume = volume;
    if (!MusicBuffer)
        return;
    MusicBuffer->SetVolume(MusicVolumeToAttenuation(volume));
    if (MusicEnabled && MusicPlaying) {
        const bool playing = MusicBuffer->IsPlaying();
        if (volume == 0 && playing)
            MusicBuffer->Stop();
        else if (volume > 0 && !playing)
            MusicBuffer->Play(true);
    }
}

// Writes one block at the write position and moves past it.
void WriteFrame(const int16_t* samples, int count)
{
    const uint32_t bytes = static_cast<uint32_t>(count) * 2;
    MusicBuffer->Write(WritePosition, samples, bytes);
    WritePosition = (WritePosition + bytes) % kMusicBufferBytes;
    WrittenBytes += bytes;
}

// Bytes written but not yet played. When the cursor has overtaken the writer (a stall longer
// than the ring), the writer jumps to the cursor rather than fill audio that would only play
// a whole ring later.
uint64_t UnplayedBytes()
{
    const uint64_t played = MusicBuffer->GetPlayedBytes();
    if (played > WrittenBytes) {
        WrittenBytes = played;
        WritePosition = static_cast<uint32_t>(played % kMusicBufferBytes);
    }
    return WrittenBytes - played;
}

// A track that does not loop has run out: the rest of the ring becomes silence, so nothing
// stale can sound, and the buffer stops once the cursor has played the last byte written.
void HandleEndOfTrack()
{
    if (MusicWritten) {
        MusicWritten = false;
        const uint64_t unplayed = UnplayedBytes();
        TrackEnded = true;
        EndOfTrack = WrittenBytes;
        const std::vector<uint8_t> silence(kMusicBufferBytes - unplayed, 0);
        MusicBuffer->Write(WritePosition, silence.data(), static_cast<uint32_t>(silence.size()));
    }
    if (TrackEnded && MusicBuffer->GetPlayedBytes() >= EndOfTrack) {
        TrackEnded = false;
        std::lock_guard<std::mutex> guard(MusicLock);
        StopMusicBuffer();
    }
}

void MusicThreadProc()
{
    while (StopRequest == kNoStopRequest) {
        RefillMusicBuffer();
        RunMusicCommand();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    StopRequest = kThreadEnded;
}

void StopMusicThreadAtExit()
{
    ExitCleanupRegistered = false;
    StopMusicThread();
}

bool QueueCommand(MusicCommand command)
{
    std::lock_guard<std::mutex> guard(MusicLock);
    if (QueueCount >= kMusicQueueSize)
        return false;
    MusicCommands[(QueueHead + QueueCount) % kMusicQueueSize] = std::move(command);
    ++QueueCount;
    return true;
}

// The caller holds MusicLock.
void DropCommand()
{
    MusicCommands[QueueHead] = MusicCommand();
    QueueHead = (QueueHead + 1) % kMusicQueueSize;
    --QueueCount;
}

}  // namespace

int32_t MusicVolumeToAttenuation(int32_t volume)
{
    volume = std::clamp(volume, 0, 255);
    const double law = 10000.0 * std::log10(1.0 + 9.0 * std::log(volume + 1.0) / std::log(256.0));
    return static_cast<int32_t>(law + 0.5) - 10000;
}

void EnableMusic(bool enabled)
{
    MusicEnabled = enabled;
}

bool CreateMusicBuffer(platform::AudioDevice* device)
{
    MusicDevice = device;
    MusicBuffer = device->CreateBuffer(platform::AudioFormat{2, MusicDecoder::kMusicRate, 16}, kMusicBufferBytes);
    if (!MusicBuffer)
        return false;
    std::lock_guard<std::mutex> guard(MusicLock);
    ApplyMusicVolume(CurrentMusicVolume);
    return true;
}

void ReleaseMusicBuffer()
{
    StopMusicThread();
    Decoder.Close();
    delete MusicBuffer;
    MusicBuffer = nullptr;
    MusicDevice = nullptr;
    TrackEnded = false;
    MusicWritten = false;
    // Nothing runs queued commands any more.
    std::lock_guard<std::mutex> guard(MusicLock);
    while (QueueCount > 0)
        DropCommand();
}

platform::AudioBuffer* GetMusicBuffer()
{
    return MusicBuffer;
}

bool StartMusicStream(const char* path, bool loop)
{
    if (!MusicDevice || !MusicBuffer || !path)
        return false;
    MusicLoop = loop;
    MusicFileName = path;
    {
        std::lock_guard<std::mutex> guard(MusicLock);
        StopMusicBuffer();
    }
    TrackEnded = false;
    MusicWritten = false;
    if (!Decoder.Open(MusicFileName.c_str()))
        return false;
    // The prefill is decoded without the lock; the buffer is stopped and nobody restarts it
    // while MusicPlaying is false.
    WritePosition = 0;
    WrittenBytes = 0;
    for (int i = 0; i < kMusicPrefillFrames; ++i) {
        const int16_t* samples;
        int count;
        if (!Decoder.DecodeFrame(&samples, &count))
            break;
        WriteFrame(samples, count);
    }
    // A file without a single frame is no track.
    if (WrittenBytes == 0) {
        Decoder.Close();
        return false;
    }
    MusicWritten = true;
    std::lock_guard<std::mutex> guard(MusicLock);
    MusicBuffer->SetPlayPosition(0);
    ApplyMusicVolume(CurrentMusicVolume);
    if (MusicEnabled && CurrentMusicVolume == 0)
        MusicBuffer->Stop();
    else
        MusicBuffer->Play(true);
    MusicPlaying = true;
    return true;
}

void RefillMusicBuffer()
{
    if (!MusicBuffer)
        return;
    if (!Decoder.IsOpen()) {
        HandleEndOfTrack();
        return;
    }
    // Keep more than one block of room before the cursor, so a write never reaches it.
    while (UnplayedBytes() + kMusicFrameBytes < kMusicBufferBytes) {
        const int16_t* samples;
        int count;
        if (!Decoder.DecodeFrame(&samples, &count)) {
            Decoder.Close();
            if (!MusicLoop) {
                HandleEndOfTrack();
                return;
            }
            // Looping: the next pass goes on with the track's first frame, without a gap.
            const bool reopened = Decoder.Open(MusicFileName.c_str());
            std::lock_guard<std::mutex> guard(MusicLock);
            if (reopened)
                MusicPlaying = true;
            else
                StopMusicBuffer();
            return;
        }
        WriteFrame(samples, count);
        MusicWritten = true;
    }
}

void RunMusicCommand()
{
    std::unique_lock<std::mutex> guard(MusicLock);
    if (QueueCount == 0)
        return;
    MusicCommand& command = MusicCommands[QueueHead];
    switch (command.kind) {
    case CommandKind::Fade: {
        if (!MusicBuffer || !MusicBuffer->IsPlaying()) {
            DropCommand();
            break;
        }
        const uint32_t elapsed = platform::Milliseconds() - command.start;
        int32_t volume = command.target;
        if (elapsed < command.duration) {
            const double t = static_cast<double>(elapsed) / command.duration;
            volume = static_cast<int32_t>((1.0 - t) * command.from + t * command.target + 0.5);
            volume = std::clamp(volume, 0, 255);
        }
        MusicBuffer->SetVolume(MusicVolumeToAttenuation(volume));
        if (elapsed >= command.duration)
            DropCommand();
        break;
    }
    case CommandKind::Play: {
        const std::string path = command.path;
        const bool loop = command.loop;
        DropCommand();
        QueuedTrackStarting = true;
        guard.unlock();
        StartMusicStream(path.c_str(), loop);
        guard.lock();
        QueuedTrackStarting = false;
        break;
    }
    case CommandKind::Stop:
        StopMusicBuffer();
        DropCommand();
        break;
    }
}

bool PlayMusic(const char* path, bool loop)
{
    // The decoder is opened here and runs on the music thread, which inherits this masked
    // floating-point setting: the library was not written for trapping arithmetic.
    platform::FloatingPointMask mask;
    StopMusicThread();
    if (!StartMusicStream(path, loop))
        return false;
    StopRequest = kNoStopRequest;
    MusicThread = std::thread(MusicThreadProc);
    if (!ExitCleanupRegistered) {
        ExitCleanupRegistered = true;
        AddExitCleanup(StopMusicThreadAtExit);
    }
    return true;
}

void StopMusicThread()
{
    StopRequest = kStopRequested;
    // Joined without the lock: the thread finishes its pass, which releases it, and leaves.
    if (MusicThread.joinable())
        MusicThread.join();
    std::lock_guard<std::mutex> guard(MusicLock);
    StopMusicBuffer();
}

void SetMusicVolume(int32_t volume)
{
    std::lock_guard<std::mutex> guard(MusicLock);
    ApplyMusicVolume(volume);
}

int32_t GetMusicVolume()
{
    return CurrentMusicVolume;
}

bool IsMusicPlaying()
{
    std::lock_guard<std::mutex> guard(MusicLock);
    return MusicBuffer != nullptr && (MusicPlaying || QueuedTrackStarting);
}

bool IsMusicQueueEmpty()
{
    std::lock_guard<std::mutex> guard(MusicLock);
    return QueueCount == 0;
}

bool IsMusicIdle()
{
    std::lock_guard<std::mutex> guard(MusicLock);
    return QueueCount == 0 && !(MusicBuffer != nullptr && (MusicPlaying || QueuedTrackStarting));
}

bool QueueMusicFade(int32_t target, uint32_t duration)
{
    MusicCommand command;
    command.kind = CommandKind::Fade;
    command.start = platform::Milliseconds();
    command.duration = duration;
    command.target = target;
    command.from = CurrentMusicVolume;
    return QueueCommand(std::move(command));
}

bool QueueMusicPlay(const char* path, bool loop)
{
    MusicCommand command;
    command.kind = CommandKind::Play;
    command.path = path ? path : "";
    command.loop = loop;
    return QueueCommand(std::move(command));
}

bool QueueMusicStop()
{
    return QueueCommand(MusicCommand());
}

bool SwitchMusic(const char* path)
{
    QueueMusicFade(0, 1000);
    return QueueMusicPlay(path, true);
}
