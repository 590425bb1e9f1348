/*
 * Runs the game's window and screen on top of one VideoBackend, either SDL or headless. The usual
 * path is CreateGameWindow, OpenScreen, SetScreenMode and CreatePrimarySurface, after which
 * ShowPrimary or FlipScreen converts the front surface and hands it to the backend. All of it
 * shares the single VideoState, and most functions check there that the earlier steps were done
 * and otherwise return without effect. In a headless run the millisecond clock is derived from the
 * frame count, so time moves only with StartFrame.
 */
#include "platform/Video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/FloatingPoint.h"
#include "platform/Keyboard.h"
#include "platform/ScreenDump.h"
#include "platform/Text.h"
#include "platform/VideoBackend.h"

namespace platform {

namespace {

struct VideoState {
    std::unique_ptr<VideoBackend> backend;
    // Window.
    bool windowOpen = false;
    WindowProcedure procedure = nullptr;
    // Screen.
    bool screenOpen = false;
    bool fullScreen = false;
    int width = 0;
    int height = 0;
    PixelFormat format;
    // The state holds one reference of its own to each surface; back stays null without a flip
    // chain.
    Surface* front = nullptr;
    Surface* back = nullptr;
    bool vsync = true;
    GammaRamp ramp = GammaRamp::Identity();
    // The converted picture, one 32-bit value for each screen pixel. SetScreenMode gives it its
    // size.
    std::vector<uint32_t> shown;
    uint32_t presents = 0;
    // Display loss.
    bool displayLost = false;
    void (*displayLostHandler)() = nullptr;
    // Frames and the headless clock.
    uint32_t frames = 0;
    uint32_t frameMs = 20;
    uint32_t frameLimit = 600;
};

// Never destroyed: a static destructor would tear the window down again after exit, when the
// display may already be gone. ShutdownVideo is the one way to close it.
VideoState& State()
{
    static VideoState& state = *new VideoState;
    return state;
}

// With 20 ms a frame, frame 50 reads as 1000 ms. Within a frame the time stands still, which makes
// headless runs repeatable.
uint32_t HeadlessMilliseconds()
{
    const VideoState& s = State();
    return s.frames * s.frameMs;
}

// The text must be a number to its end: "12x" gives the fallback, not 12.
uint32_t EnvNumber(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end == '\0' ? static_cast<uint32_t>(value) : fallback;
}

}  // namespace

// Creates the backend on first use, so callers should ask here each time rather than keep the
// reference: after DisplayLost or ShutdownVideo it is a different one.
VideoBackend& Backend()
{
    VideoState& s = State();
    // Tested before anything else, so that code run by the display-lost handler no longer reaches
    // the backend whose display is gone.
    if (s.displayLost) {
        // What is left of the run talks to no display: a backend without one, never destroyed.
        static VideoBackend& detached = *CreateHeadlessBackend();
        return detached;
    }
    if (!s.backend) {
        if (IsHeadless()) {
            s.backend.reset(CreateHeadlessBackend());
            s.frameLimit = EnvNumber("QUELLORA_FRAMES", 600);
            UseRunClock();
        } else {
            s.backend.reset(CreateSdlBackend());
        }
    }
    return *s.backend;
}

// Needs no backend, so the run clock can be in force before the first call of Backend.
void UseRunClock()
{
    if (!IsHeadless())
        return;
    State().frameMs = EnvNumber("QUELLORA_FRAME_MS", 20);
    SetMillisecondSource(HeadlessMilliseconds);
}

void CollectSystemInput()
{
    VideoState& s = State();
    DeliverWaitingMouseEvents();
    Backend().CollectEvents();
    // The frame limit is passed on only for a headless backend; otherwise it is 0.
    if (s.windowOpen)
        PrepareScriptFrame(s.frames, Backend().IsHeadless() ? s.frameLimit : 0);
}

DumpResult DumpScreen(const char* path)
{
    const VideoState& s = State();
    if (!s.front)
        return DumpResult::NoScreen;
    // The ramp is applied here too, as it is not part of the surface's own pixels.
    return WritePng(path, *s.front, s.ramp) ? DumpResult::Written : DumpResult::NotWritten;
}

// In a headless run this also sets the millisecond clock back to 0.
void ResetFrameCounter()
{
    State().frames = 0;
}

void DisplayLost()
{
    VideoState& s = State();
    // Set before the handler runs, so a second loss reported from inside the handler goes straight
    // to the exit instead of calling it again.
    if (!s.displayLost) {
        s.displayLost = true;
        if (s.displayLostHandler)
            s.displayLostHandler();
    }
    // _exit runs no static destructors or atexit functions, which might still try to use the
    // display. It does not return.
    _exit(kDisplayLostExitCode);
}

void SetDisplayLostHandler(void (*handler)())
{
    State().displayLostHandler = handler;
}

void ShutdownVideo()
{
    // The window and the screen go first because closing them still needs the backend.
    VideoState& s = State();
    DestroyGameWindow();
    CloseScreen();
    s.backend.reset();
}

GammaRamp GammaRamp::Identity()
{
    GammaRamp ramp;
    // 257 spreads a byte over the full 16 bits: 0 stays 0 and 255 becomes 65535.
    for (int i = 0; i < 256; ++i)
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(i * 257);
    return ramp;
}

bool CreateGameWindow(const char* caption, int iconId, bool fullScreen, int width, int height,
                      WindowProcedure procedure)
{
    VideoState& s = State();
    if (s.windowOpen || width <= 0 || height <= 0)
        return false;
    // A failure here or in OpenWindow leaves windowOpen false, so the call can be tried again.
    if (!Backend().Start())
        return false;
    const std::string utf8 = ToUtf8(caption ? caption : "");
    if (!Backend().OpenWindow(utf8.c_str(), iconId, fullScreen, width, height))
        return false;
    s.windowOpen = true;
    s.procedure = procedure;
    // Posted only once the window and its procedure are recorded.
    PostActivation(true);
    return true;
}

void DestroyGameWindow()
{
    VideoState& s = State();
    if (!s.windowOpen)
        return;
    Backend().UnbindScreen();
    Backend().CloseWindow();
    // Cleared before the destroy message goes out, so a procedure that calls DestroyGameWindow
    // again returns at once.
    s.windowOpen = false;
    CloseKeyboard();
    // What was still queued for the window goes with it (a posted quit stays).
    DropQueuedMessages();
    // Comes after the queue is emptied and before the procedure is forgotten: GameWindowProcedure
    // must still answer while this message is handled.
    DispatchMessage(Message{MsgDestroy, 0, 0});
    s.procedure = nullptr;
}

bool GameWindowExists()
{
    return State().windowOpen;
}

WindowProcedure GameWindowProcedure()
{
    return State().procedure;
}

void ShowSystemCursor(bool show)
{
    if (State().windowOpen)
        Backend().ShowCursor(show);
}

bool OpenScreen()
{
    VideoState& s = State();
    if (!s.screenOpen)
        s.screenOpen = Backend().Start();
    return s.screenOpen;
}

// Gives up only the state's own references. A surface the caller still holds lives on until its
// last Release, but is no longer shown.
void ReleaseScreenSurfaces()
{
    VideoState& s = State();
    if (s.front)
        s.front->Release();
    if (s.back)
        s.back->Release();
    s.front = s.back = nullptr;
}

void CloseScreen()
{
    VideoState& s = State();
    ReleaseScreenSurfaces();
    // DestroyGameWindow has already unbound the screen when the window is gone.
    if (s.windowOpen)
        Backend().UnbindScreen();
    s.screenOpen = false;
}

bool DesktopPixelFormat(PixelFormat* format)
{
    const char* forced = std::getenv("QUELLORA_FORMAT");
    if (forced && *forced) {
        // 15 stands for 5-5-5 only as an argument to FromBits; 0 means the text was not
        // recognised, and the desktop is asked instead.
        const int bits = std::strcmp(forced, "565") == 0   ? 16
                         : std::strcmp(forced, "555") == 0 ? 15
                         : std::strcmp(forced, "24") == 0  ? 24
                         : std::strcmp(forced, "32") == 0  ? 32
                                                           : 0;
        if (bits) {
            *format = PixelFormat::FromBits(bits);
            return true;
        }
        DebugOutput("QUELLORA_FORMAT must be 565, 555, 24 or 32; using the desktop's format\n");
    }
    return Backend().DesktopFormat(format);
}

bool SetScreenMode(bool fullScreen, int width, int height, const PixelFormat& format)
{
    VideoState& s = State();
    if (!s.screenOpen || !s.windowOpen || width <= 0 || height <= 0)
        return false;
    // The mode is recorded only after the backend accepts it, so a refusal leaves the old size and
    // format in place.
    if (!Backend().BindScreen(fullScreen, width, height, s.vsync))
        return false;
    s.fullScreen = fullScreen;
    s.width = width;
    s.height = height;
    s.format = format;
    s.shown.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

Surface* CreatePrimarySurface(bool flipChain)
{
    VideoState& s = State();
    // Fails while a front surface exists; ReleaseScreenSurfaces must come first. The width is 0
    // until SetScreenMode has succeeded once.
    if (!s.screenOpen || s.width <= 0 || s.front)
        return nullptr;
    s.front = new Surface(s.width, s.height, s.format);
    s.front->Fill(nullptr, 0);
    if (flipChain) {
        s.back = new Surface(s.width, s.height, s.format);
        s.back->Fill(nullptr, 0);
    }
    // The creator's reference stays with the state and this second one goes to the caller, who
    // must Release it.
    s.front->AddRef();
    return s.front;
}

Surface* AttachedBackBuffer()
{
    VideoState& s = State();
    if (!s.back)
        return nullptr;
    // The caller gets a reference of its own here as well, and must Release it.
    s.back->AddRef();
    return s.back;
}

void ShowPrimary()
{
    VideoState& s = State();
    if (!s.front || !s.windowOpen)
        return;
    // Counted before the backend is asked for its wishes, so runs that show no pixels still count
    // their presents.
    ++s.presents;
    VideoBackend& backend = Backend();
    if (!backend.WantsPixels())
        return;
    ConvertForDisplay(*s.front, s.ramp, s.shown.data(), s.width);
    backend.Show(s.shown.data());
}

// Swaps the pixel stores and not the surfaces, so the pointers callers hold to front and back stay
// valid. Afterwards the back surface holds the picture shown before.
void FlipScreen()
{
    VideoState& s = State();
    if (!s.front || !s.back)
        return;
    s.front->SwapPixels(*s.back);
    ShowPrimary();
}

void SetScreenVerticalSync(bool wait)
{
    VideoState& s = State();
    // Kept even when no screen is bound yet; SetScreenMode passes it on when it binds one.
    s.vsync = wait;
    if (s.windowOpen && s.screenOpen)
        Backend().SetVerticalSync(wait);
}

void GetScreenGammaRamp(GammaRamp* ramp)
{
    *ramp = State().ramp;
}

// Only stored: the picture on screen changes with the next ShowPrimary or FlipScreen.
void SetScreenGammaRamp(const GammaRamp& ramp)
{
    State().ramp = ramp;
}

void StartFrame()
{
    ++State().frames;
}

uint32_t FramesStarted()
{
    return State().frames;
}

uint32_t PresentsShown()
{
    return State().presents;
}

}  // namespace platform
