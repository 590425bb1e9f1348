#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One line of an input script: "FRAME COMMAND ARGS", FRAME counting pumped frames from 0.
struct ScriptCommand {
    enum Kind { KeyDown, KeyUp, AltKey, Text, Move, LeftDown, LeftUp, RightDown, RightUp, Dump, Quit };
    uint32_t frame = 0;
    Kind kind = Quit;
    int a = 0;  // virtual-key code, or x
    int b = 0;  // y
    std::string text;  // typed UTF-8 text, or the dump's name
};

// Parses a whole script. "key VK" becomes a down and an up in its frame, "click X Y" a move and
// a left press in its frame and the release in the next. The commands come out ordered by frame,
// in script order within a frame. A line that cannot be read fills error ("line N: ...") and
// the parse stops with false.
bool ParseInputScript(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error);

}  // namespace platform
