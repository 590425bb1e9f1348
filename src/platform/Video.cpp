#include "platform/Video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/FloatingPoint.h"
#include "platform/InputScript.h"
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
    Surface* front = nullptr;
    Surface* back = nullptr;
    bool vsync = true;
    GammaRamp ramp = GammaRamp::Identity();
    std::vector<uint32_t> shown;
    // Frames and the input script.
    uint32_t frames = 0;
    uint32_t frameMs = 20;
    uint32_t frameLimit = 600;
    bool scriptLoaded = false;
    bool hasScript = false;
    std::vector<ScriptCommand> script;
    size_t nextCommand = 0;
    uint32_t preparedFrame = UINT32_MAX;
    std::vector<std::string> pendingDumps;
    bool closeSent = false;
};

VideoState& State()
{
    static VideoState state;
    return state;
}

uint32_t HeadlessMilliseconds()
{
    const VideoState& s = State();
    return s.frames * s.frameMs;
}

uint32_t EnvNumber(const char* name, uint32_t fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end == '\0' ? static_cast<uint32_t>(value) : fallback;
}

// A script that cannot be read ends the run: a check that silently ran without its input
// would report nothing useful.
[[noreturn]] void ScriptFailure(const std::string& text)
{
    ShowMessageBox(text.c_str(), "QUELLORA_SCRIPT", MessageIcon::Stop);
    std::exit(2);
}

void LoadScriptText(const std::string& text)
{
    VideoState& s = State();
    std::string error;
    if (!ParseInputScript(text, &s.script, &error))
        ScriptFailure(error);
    s.hasScript = true;
    s.nextCommand = 0;
}

void LoadScriptOnce()
{
    VideoState& s = State();
    if (s.scriptLoaded)
        return;
    s.scriptLoaded = true;
    const char* path = std::getenv("QUELLORA_SCRIPT");
    if (!path || !*path)
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ScriptFailure(std::string("cannot open ") + path);
    std::stringstream text;
    text << in.rdbuf();
    LoadScriptText(text.str());
}

void WriteDump(const std::string& name)
{
    VideoState& s = State();
    const char* dir = std::getenv("QUELLORA_DUMP");
    const std::string path = std::string(dir && *dir ? dir : ".") + "/" + name + ".png";
    if (!s.front) {
        DebugOutput(("dump " + name + ": no screen\n").c_str());
        return;
    }
    if (!WritePng(path.c_str(), *s.front, s.ramp))
        DebugOutput(("dump " + name + ": cannot write " + path + "\n").c_str());
}

void Play(const ScriptCommand& c)
{
    switch (c.kind) {
    case ScriptCommand::KeyDown: PostVirtualKey(c.a, true); break;
    case ScriptCommand::KeyUp: PostVirtualKey(c.a, false); break;
    case ScriptCommand::AltKey:
        PostVirtualKey(0x12, true);
        PostVirtualKey(c.a, true);
        PostVirtualKey(c.a, false);
        PostVirtualKey(0x12, false);
        break;
    case ScriptCommand::Text: PostTypedText(c.text.c_str()); break;
    case ScriptCommand::Move: PostMouseMove(c.a, c.b); break;
    case ScriptCommand::LeftDown: PostMouseButton(true, true); break;
    case ScriptCommand::LeftUp: PostMouseButton(true, false); break;
    case ScriptCommand::RightDown: PostMouseButton(false, true); break;
    case ScriptCommand::RightUp: PostMouseButton(false, false); break;
    case ScriptCommand::Dump: break;  // written once the frame is on screen
    case ScriptCommand::Quit: PostCloseRequest(); break;
    }
}

// Runs once per frame, at the first look at the queue after the previous frame was presented:
// the dumps asked for that frame are written from what is on screen now, then the commands of
// the frame about to start are queued.
void PrepareFrame()
{
    VideoState& s = State();
    if (s.preparedFrame == s.frames)
        return;
    s.preparedFrame = s.frames;
    LoadScriptOnce();

    FlushPendingDumps();
    while (s.nextCommand < s.script.size() && s.script[s.nextCommand].frame <= s.frames) {
        const ScriptCommand& c = s.script[s.nextCommand++];
        if (c.kind == ScriptCommand::Dump)
            s.pendingDumps.push_back(c.text);
        else
            Play(c);
    }

    if (s.closeSent)
        return;
    // The script has ended once the frame after its last command is about to start.
    const bool scriptDone = s.hasScript && s.nextCommand >= s.script.size() && s.pendingDumps.empty() &&
                            (s.script.empty() || s.script.back().frame < s.frames);
    const bool limitReached = !s.hasScript && s.backend->IsHeadless() && s.frames >= s.frameLimit;
    if (scriptDone || limitReached) {
        // The run ends with the window's close request, like a player closing it.
        s.closeSent = true;
        PostCloseRequest();
    }
}

}  // namespace

VideoBackend& Backend()
{
    VideoState& s = State();
    if (!s.backend) {
        if (IsHeadless()) {
            s.backend.reset(CreateHeadlessBackend());
            s.frameMs = EnvNumber("QUELLORA_FRAME_MS", 20);
            s.frameLimit = EnvNumber("QUELLORA_FRAMES", 600);
            SetMillisecondSource(HeadlessMilliseconds);
        } else {
            s.backend.reset(CreateSdlBackend());
        }
    }
    return *s.backend;
}

void FlushPendingDumps()
{
    VideoState& s = State();
    for (const std::string& name : s.pendingDumps)
        WriteDump(name);
    s.pendingDumps.clear();
}

void CollectSystemInput()
{
    VideoState& s = State();
    Backend().CollectEvents();
    if (s.windowOpen)
        PrepareFrame();
}

GammaRamp GammaRamp::Identity()
{
    GammaRamp ramp;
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
    if (!Backend().Start())
        return false;
    const std::string utf8 = ToUtf8(caption ? caption : "");
    if (!Backend().OpenWindow(utf8.c_str(), iconId, fullScreen, width, height))
        return false;
    s.windowOpen = true;
    s.procedure = procedure;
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
    s.windowOpen = false;
    CloseKeyboard();
    // What was still queued for the window goes with it (a posted quit stays).
    DropQueuedMessages();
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
    if (s.windowOpen)
        Backend().UnbindScreen();
    s.screenOpen = false;
}

bool IsScreenOpen()
{
    return State().screenOpen;
}

bool DesktopPixelFormat(PixelFormat* format)
{
    const char* forced = std::getenv("QUELLORA_FORMAT");
    if (forced && *forced) {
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
    if (!s.screenOpen || s.width <= 0 || s.front)
        return nullptr;
    s.front = new Surface(s.width, s.height, s.format);
    s.front->Fill(nullptr, 0);
    if (flipChain) {
        s.back = new Surface(s.width, s.height, s.format);
        s.back->Fill(nullptr, 0);
    }
    s.front->AddRef();
    return s.front;
}

Surface* AttachedBackBuffer()
{
    VideoState& s = State();
    if (!s.back)
        return nullptr;
    s.back->AddRef();
    return s.back;
}

void ShowPrimary()
{
    VideoState& s = State();
    if (!s.front || !s.windowOpen)
        return;
    VideoBackend& backend = Backend();
    if (!backend.WantsPixels())
        return;
    ConvertForDisplay(*s.front, s.ramp, s.shown.data(), s.width);
    backend.Show(s.shown.data());
}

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
    s.vsync = wait;
    if (s.windowOpen && s.screenOpen)
        Backend().SetVerticalSync(wait);
}

void GetScreenGammaRamp(GammaRamp* ramp)
{
    *ramp = State().ramp;
}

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

void UseInputScript(const char* text)
{
    VideoState& s = State();
    s.scriptLoaded = true;
    s.closeSent = false;
    s.preparedFrame = UINT32_MAX;
    s.pendingDumps.clear();
    if (text) {
        LoadScriptText(text);
    } else {
        s.script.clear();
        s.hasScript = false;
    }
    // Frames count from the moment the script is given.
    s.frames = 0;
}

}  // namespace platform
