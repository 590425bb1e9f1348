#pragma once

// Inside the platform layer only: what each video backend provides to Video.cpp.

#include <cstdint>

#include "platform/Keys.h"
#include "platform/Surface.h"

namespace platform {

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    virtual bool IsHeadless() const = 0;
    virtual bool Start() = 0;
    virtual bool DesktopFormat(PixelFormat* format) = 0;
    virtual bool OpenWindow(const char* utf8Caption, int iconId, bool fullScreen, int width, int height) = 0;
    virtual void CloseWindow() = 0;
    // Makes the window show a width x height picture (scaled in full screen).
    virtual bool BindScreen(bool fullScreen, int width, int height, bool vsync) = 0;
    virtual void UnbindScreen() = 0;
    virtual void SetVerticalSync(bool wait) = 0;
    virtual void ShowCursor(bool show) = 0;
    // Shows rows of 0x00RRGGBB pixels of the bound size; null when no window shows anything.
    virtual void Show(const uint32_t* pixels) = 0;
    virtual bool WantsPixels() const = 0;
    // Turns what the system delivered into messages (through the Post... calls below).
    virtual void CollectEvents() = 0;
    // Blocks until the system has something to deliver.
    virtual void WaitEvents() = 0;
};

VideoBackend* CreateSdlBackend();
VideoBackend* CreateHeadlessBackend();

// Input as the game's window procedure expects it; the backends and the script call these.
void PostKey(const KeyInfo& key, bool down, bool repeat);
void PostVirtualKey(int virtualKey, bool down);
void PostTypedText(const char* utf8);
void PostMouseMove(int x, int y);
void PostMouseButton(bool left, bool down);
// Mouse events held back so that a release reaches the game no earlier than the frame after its
// press: delivered once their frame has come (each time the system's input is collected), or
// dropped with the queue.
void DeliverWaitingMouseEvents();
void DropWaitingMouseEvents();
void PostActivation(bool active);
void PostCloseRequest();
void PostPaint();

// Empties the queue; a posted quit stays.
void DropQueuedMessages();

// The system's events and the input script's commands due now; the message queue calls it
// whenever it runs dry.
void CollectSystemInput();

// The script player (ScriptPlayer.cpp). Once per frame, before it starts: writes the dumps of
// the frame just shown, queues the commands of this one, and closes the window when the script
// has run out, or without a script after headlessFrameLimit frames (0: no limit).
void PrepareScriptFrame(uint32_t frame, uint32_t headlessFrameLimit);
// Writes the frame dumps still waiting for their frame (the run is ending).
void FlushPendingDumps();

// The connection to the display is gone (the backend learns it from the system): the video
// calls stop reaching the system, the game's handler runs, and the process ends at once with
// kDisplayLostExitCode, without static destructors.
[[noreturn]] void DisplayLost();

// What is on screen now, through the gamma ramp, as a PNG file.
enum class DumpResult { Written, NoScreen, NotWritten };
DumpResult DumpScreen(const char* path);
// The script counts frames from the moment it is given.
void ResetFrameCounter();

// Message boxes and the frame dumps use this to tell whether a window backend runs.
VideoBackend& Backend();

}  // namespace platform
