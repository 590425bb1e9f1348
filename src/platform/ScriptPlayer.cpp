#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/InputScript.h"
#include "platform/Keys.h"
#include "platform/Video.h"
#include "platform/VideoBackend.h"

// The input script's player: it queues each frame's commands as the frame is about to start,
// writes the frame dumps once their frame is on screen, and closes the window when the script
// (or the headless frame limit) has run out.

namespace platform {

namespace {

struct ScriptState {
    bool loaded = false;
    bool hasScript = false;
    std::vector<ScriptCommand> commands;
    size_t nextCommand = 0;
    uint32_t preparedFrame = UINT32_MAX;
    std::vector<std::string> pendingDumps;
    bool closeSent = false;
};

// Never destroyed: nothing of the platform is torn down by a static destructor.
ScriptState& Script()
{
    static ScriptState& state = *new ScriptState;
    return state;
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
    ScriptState& s = Script();
    std::string error;
    if (!ParseInputScript(text, &s.commands, &error))
        ScriptFailure(error);
    s.hasScript = true;
    s.nextCommand = 0;
}

void LoadScriptOnce()
{
    ScriptState& s = Script();
    if (s.loaded)
        return;
    s.loaded = true;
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
    const char* dir = std::getenv("QUELLORA_DUMP");
    const std::string path = std::string(dir && *dir ? dir : ".") + "/" + name + ".png";
    switch (DumpScreen(path.c_str())) {
    case DumpResult::Written: break;
    case DumpResult::NoScreen: DebugOutput(("dump " + name + ": no screen\n").c_str()); break;
    case DumpResult::NotWritten: DebugOutput(("dump " + name + ": cannot write " + path + "\n").c_str()); break;
    }
}

void Play(const ScriptCommand& c)
{
    switch (c.kind) {
    case ScriptCommand::KeyDown: PostVirtualKey(c.a, true); break;
    case ScriptCommand::KeyUp: PostVirtualKey(c.a, false); break;
    case ScriptCommand::AltKey:
        PostVirtualKey(VkMenu, true);
        PostVirtualKey(c.a, true);
        PostVirtualKey(c.a, false);
        PostVirtualKey(VkMenu, false);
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

}  // namespace

void PrepareScriptFrame(uint32_t frame, uint32_t headlessFrameLimit)
{
    ScriptState& s = Script();
    if (s.preparedFrame == frame)
        return;
    s.preparedFrame = frame;
    LoadScriptOnce();

    FlushPendingDumps();
    while (s.nextCommand < s.commands.size() && s.commands[s.nextCommand].frame <= frame) {
        const ScriptCommand& c = s.commands[s.nextCommand++];
        if (c.kind == ScriptCommand::Dump)
            s.pendingDumps.push_back(c.text);
        else
            Play(c);
    }

    if (s.closeSent)
        return;
    // The script has ended once the frame after its last command is about to start.
    const bool scriptDone = s.hasScript && s.nextCommand >= s.commands.size() && s.pendingDumps.empty() &&
                            (s.commands.empty() || s.commands.back().frame < frame);
    const bool limitReached = !s.hasScript && headlessFrameLimit > 0 && frame >= headlessFrameLimit;
    if (scriptDone || limitReached) {
        // The run ends with the window's close request, like a player closing it.
        s.closeSent = true;
        PostCloseRequest();
    }
}

void FlushPendingDumps()
{
    ScriptState& s = Script();
    for (const std::string& name : s.pendingDumps)
        WriteDump(name);
    s.pendingDumps.clear();
}

void UseInputScript(const char* text)
{
    ScriptState& s = Script();
    s.loaded = true;
    s.closeSent = false;
    s.preparedFrame = UINT32_MAX;
    s.pendingDumps.clear();
    if (text) {
        LoadScriptText(text);
    } else {
        s.commands.clear();
        s.hasScript = false;
    }
    // Frames count from the moment the script is given.
    ResetFrameCounter();
}

}  // namespace platform
