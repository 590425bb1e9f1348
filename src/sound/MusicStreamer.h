#pragma once

#include <cstdint>

#include "platform/Audio.h"

// The one music stream: Musepack tracks decoded into a ring buffer that a sound thread of its
// own keeps filled, looping or ending a track and carrying out the commands the game queues
// (fade, play, stop), so a change of music happens smoothly while the game keeps drawing.
//
// The ring: 2 channels, 44100 Hz, 16 bits, 524288 bytes (about 2.97 s), always playing looped.
constexpr uint32_t kMusicBufferBytes = 0x80000;
constexpr uint32_t kMusicFrameBytes = 4608;  // the largest block the decoder hands out
constexpr int kMusicPrefillFrames = 56;
constexpr int kMusicQueueSize = 3;

// Main thread.
void EnableMusic(bool enabled);
// Made once the output layout is set; false leaves the game without music.
bool CreateMusicBuffer(platform::AudioDevice* device);
void ReleaseMusicBuffer();
// Starts a track at once on a new sound thread (the old one is stopped first).
bool PlayMusic(const char* path, bool loop);
// Stops and joins the sound thread (every exit path runs it), then stops the buffer.
void StopMusicThread();
// The user's music volume 0..255 (clamped to it): 0 stops a playing track (while music is
// enabled), a volume above 0 resumes it where it stood.
void SetMusicVolume(int32_t volume);
int32_t GetMusicVolume();
// A queued track counts as playing from the moment it leaves the queue.
bool IsMusicPlaying();
bool IsMusicQueueEmpty();
// Nothing plays and nothing waits in the queue, seen in one look: a screen that starts its own
// theme when the music falls silent asks this, never the two questions one after the other.
bool IsMusicIdle();
// Each queues one command for the sound thread; false (nothing queued) when three wait.
// A fade takes the stream's volume from the user's volume to target over duration ms of the
// millisecond clock, counted from now; the user's volume itself does not change.
bool QueueMusicFade(int32_t target, uint32_t duration);
bool QueueMusicPlay(const char* path, bool loop);
bool QueueMusicStop();
// The one-call change of track: a fade out over one second, then path looped. False when the
// queue had no room for the play command.
bool SwitchMusic(const char* path);

// Either thread (the main thread only while no sound thread runs).
bool StartMusicStream(const char* path, bool loop);
int32_t MusicVolumeToAttenuation(int32_t volume);

// The sound thread's pass, also run directly by tests while no thread exists: tops the ring
// up to just behind the play cursor, handles the end of the track, runs one queued command.
void RefillMusicBuffer();
void RunMusicCommand();

// The ring buffer, for the tests that render it; null without music.
platform::AudioBuffer* GetMusicBuffer();
