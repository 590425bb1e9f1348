/*
 * Reads an input script line by line into a flat list of timed commands. Each line gives a frame
 * and a verb; the verb decides how the remaining words are read and how many commands the line
 * adds. The first bad line ends the parse with a message, and a good script is sorted by frame at
 * the end.
 */
#include "platform/InputScript.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/Keys.h"

namespace platform {

namespace {

bool ReadNumber(std::istringstream& in, int* value)
{
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    // The whole word must be a number: "12x" leaves end on the x and is refused. A word too large
    // for long is clamped by strtol and so falls outside the range as well.
    if (*end != '\0' || n < -32768 || n > 32767)
        return false;
    *value = static_cast<int>(n);
    return true;
}

bool ReadKey(std::istringstream& in, int* key)
{
    std::string word;
    if (!(in >> word))
        return false;
    *key = VirtualKeyFromName(word.c_str());
    // An unknown name comes back as -1 and fails here, though key has been overwritten by then.
    return *key > 0;
}

// The rest of the line after one blank, for typed text that may hold spaces.
std::string RestOfLine(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == ' ')
        rest.erase(0, 1);
    return rest;
}

}  // namespace

// The list is emptied first and filled as lines are read. After a false return it still holds
// commands of earlier lines, unsorted, so use it only after true.
bool ParseInputScript(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error)
{
    commands->clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error is the line's place
        // in the text.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;

        std::istringstream in(line);
        std::string frameWord, verb;
        in >> frameWord >> verb;
        char* end = nullptr;
        const unsigned long frame = std::strtoul(frameWord.c_str(), &end, 10);
        const auto fail = [&](const char* what) {
            *error = "line " + std::to_string(number) + ": " + what + ": " + line;
            return false;
        };
        // strtoul accepts a minus sign and wraps the value, hence the test for it. The upper limit
        // also leaves room for the frame + 1 of a click.
        if (frameWord.empty() || *end != '\0' || frameWord[0] == '-' || frame > 0xFFFFFFF)
            return fail("bad frame number");

        ScriptCommand c;
        c.frame = static_cast<uint32_t>(frame);
        // Adds a copy of c, so the arguments must be read into c before the call. "10 click 5 6"
        // gives Move and LeftDown at frame 10 and LeftUp at 11, all carrying 5 and 6.
        const auto add = [&](ScriptCommand::Kind kind, uint32_t at) {
            ScriptCommand copy = c;
            copy.kind = kind;
            copy.frame = at;
            commands->push_back(copy);
        };
        if (verb == "key" || verb == "keydown" || verb == "keyup" || verb == "alt") {
            if (!ReadKey(in, &c.a))
                return fail("unknown key");
            if (verb == "alt")
                add(ScriptCommand::AltKey, c.frame);
            if (verb == "key" || verb == "keydown")
                add(ScriptCommand::KeyDown, c.frame);
            if (verb == "key" || verb == "keyup")
                add(ScriptCommand::KeyUp, c.frame);
        } else if (verb == "char") {
            // The stream stands right behind the verb, so just one blank is dropped: further
            // leading blanks are typed too.
            c.text = RestOfLine(in);
            if (c.text.empty())
                return fail("no text");
            add(ScriptCommand::Text, c.frame);
        } else if (verb == "move" || verb == "click") {
            if (!ReadNumber(in, &c.a) || !ReadNumber(in, &c.b))
                return fail("expected X Y");
            add(ScriptCommand::Move, c.frame);
            if (verb == "click") {
                add(ScriptCommand::LeftDown, c.frame);
                add(ScriptCommand::LeftUp, c.frame + 1);
            }
        } else if (verb == "lbutton" || verb == "rbutton") {
            std::string state;
            in >> state;
            if (state != "down" && state != "up")
                return fail("expected down or up");
            const bool left = verb == "lbutton";
            const bool down = state == "down";
            add(left ? (down ? ScriptCommand::LeftDown : ScriptCommand::LeftUp)
                     : (down ? ScriptCommand::RightDown : ScriptCommand::RightUp),
                c.frame);
        } else if (verb == "dump") {
            in >> c.text;
            // The name becomes a file in the dump folder, never a path out of it.
            if (c.text.empty() || c.text.find('/') != std::string::npos || c.text.find('\\') != std::string::npos ||
                c.text[0] == '.')
                return fail("bad dump name");
            add(ScriptCommand::Dump, c.frame);
        } else if (verb == "quit") {
            add(ScriptCommand::Quit, c.frame);
        } else {
            return fail("unknown command");
        }
        std::string extra;
        // The text of char has already taken the rest of its line. For the other verbs any further
        // word is an error, even a # remark behind the command.
        if (verb != "char" && in >> extra)
            return fail("unexpected words");
    }
    // The sort is needed because lines may be out of order and a click reaches into the next
    // frame. It must be stable, or a down and an up in one frame could swap.
    std::stable_sort(commands->begin(), commands->end(),
                     [](const ScriptCommand& x, const ScriptCommand& y) { return x.frame < y.frame; });
    return true;
}

}  // namespace platform
