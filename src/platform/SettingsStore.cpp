/*
 * Keeps named ints and byte strings in a text file, and works out where that file lives. No values
 * are cached in the object: a getter has Load parse the whole file into a map and looks up one
 * name there, and a setter goes through Set, which loads the map, changes one entry and has Save
 * write everything back. The constructor decides once, in open, whether the store is usable, and
 * the getters and setters give up at once when it is not. Quote and Unquote are a matched pair, so
 * a change to the escapes in one needs the same change in the other.
 */
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Creates every missing folder of a path's parent.
bool MakeParentFolders(const std::string& path)
{
    // The search starts at 1 so that the leading slash of an absolute path does not yield an empty
    // folder name. "/a/b/c.conf" makes "/a", then "/a/b"; the last part has no slash after it and
    // is left to Save.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // EEXIST is the normal case for the upper folders. It is also reported for a plain file of
        // that name, in which case the next mkdir or the later fopen fails instead.
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// The result is printable ASCII only. A newline in a value becomes \x0a, which matters because
// Load cuts the file at newlines before it unquotes anything.
std::string Quote(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : bytes) {
        // Where char is signed, byte 0xC2 would be negative and b >> 4 would index before kDigits.
        // As unsigned it gives digits 12 and 2, written \xc2.
        const auto b = static_cast<uint8_t>(ch);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b >= 0x7F) {
            out += "\\x";
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Reads a quoted text at line[pos]; false when it is malformed.
bool Unquote(const std::string& line, size_t& pos, std::string* out)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    out->clear();
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            // Leaves pos just after the closing quote, where Load goes on to read the value.
            ++pos;
            return true;
        }
        if (c != '\\') {
            *out += c;
            continue;
        }
        if (pos + 1 >= line.size())
            return false;
        const char next = line[++pos];
        if (next == '"' || next == '\\') {
            *out += next;
            continue;
        }
        unsigned value = 0;
        // Here pos is on the 'x', so the digits sit at pos + 1 and pos + 2, and pos + 3 may be at
        // most the line's length. Both must be used up: "\x4g" stops after one digit and is
        // refused.
        const char* first = line.data() + pos + 1;
        if (next != 'x' || pos + 3 > line.size() ||
            std::from_chars(first, first + 2, value, 16).ptr != first + 2)
            return false;
        *out += static_cast<char>(value);
        // Moves to the second digit; the loop's own step then goes past it.
        pos += 2;
    }
    return false;
}

void SkipSpaces(const std::string& line, size_t& pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
}

}  // namespace

std::string SettingsFilePath(const char* maker, const char* product)
{
    const char* overridden = std::getenv("QUELLORA_SETTINGS");
    // An empty variable counts as unset, here and for HOME below.
    if (overridden && *overridden)
        return overridden;
    std::string folder;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/')  // a relative XDG folder is to be ignored
        folder = xdg;
    else if (home && *home)
        folder = std::string(home) + "/.config";
    else
        return std::string();
    return folder + "/" + maker + "/" + product + ".conf";
}

SettingsStore::SettingsStore(std::string path) : path(std::move(path))
{
    // The parameter hides the member and has already been moved from, so the member must be named
    // through this.
    if (this->path.empty())
        return;
    Values values;
    // The values read are thrown away; the call only tests that the file can be read. When fopen
    // fails Load returns at once, so errno below still holds the reason.
    if (Load(&values)) {
        open = true;
        return;
    }
    // Only a missing file is made anew; one that exists but cannot be read is left alone.
    if (errno == ENOENT && MakeParentFolders(this->path))
        open = Save(values);
}

// Reads the whole file first, then parses it line by line. A line that does not parse is skipped
// without making the load fail, and as it never enters the map, the next Set writes the file
// without it. When a name occurs twice the later line wins.
bool SettingsStore::Load(Values* values) const
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        text.append(chunk, n);
    // fread returns 0 both at the end and on an error, so only ferror tells them apart, and it
    // must be asked before the stream is closed.
    const bool readWhole = !std::ferror(file);
    std::fclose(file);
    if (!readWhole)
        return false;

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;

        size_t pos = 0;
        SkipSpaces(line, pos);
        // The blank is part of the keyword, so "integer" does not pass for "int". SkipSpaces stops
        // at the line's end at the latest, which keeps pos valid for compare.
        const bool isInt = line.compare(pos, 4, "int ") == 0;
        const bool isString = line.compare(pos, 7, "string ") == 0;
        if (!isInt && !isString)
            continue;  // a comment or a line we cannot read
        pos += isInt ? 4 : 7;
        SkipSpaces(line, pos);
        std::string name;
        if (!Unquote(line, pos, &name))
            continue;
        SkipSpaces(line, pos);
        Value value;
        value.isInt = isInt;
        if (isInt) {
            const char* first = line.data() + pos;
            const char* last = line.data() + line.size();
            // A number outside int32_t, such as 2147483648, sets ec and drops the line. Text after
            // the number is ignored.
            const auto [ptr, ec] = std::from_chars(first, last, value.number);
            if (ec != std::errc() || ptr == first)
                continue;
        } else if (!Unquote(line, pos, &value.bytes)) {
            continue;
        }
        (*values)[name] = value;
    }
    return true;
}

// The full text is built in memory before any file is touched, and the temporary lies in the same
// folder as the target, so the rename stays within one file system.
bool SettingsStore::Save(const Values& values) const
{
    std::string text = "# Quellora settings, written by the game\n";
    for (const auto& [name, value] : values) {
        if (value.isInt)
            text += "int " + Quote(name) + " " + std::to_string(value.number) + "\n";
        else
            text += "string " + Quote(name) + " " + Quote(value.bytes) + "\n";
    }
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Each call stands left of "&& ok" so that it runs even after an earlier failure; otherwise
    // the file could stay open. The order matters: fflush hands the buffer to the system, fsync
    // puts it on disk, and only then may the rename replace the old file.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

// On false *value is untouched, so a default the caller put there survives.
bool SettingsStore::GetInt(const char* name, int32_t* value) const
{
    Values values;
    if (!open || !Load(&values))
        return false;
    const auto found = values.find(name);
    if (found == values.end() || !found->second.isInt)
        return false;
    *value = found->second.number;
    return true;
}

bool SettingsStore::GetString(const char* name, std::string* bytes) const
{
    Values values;
    if (!open || !Load(&values))
        return false;
    const auto found = values.find(name);
    if (found == values.end() || found->second.isInt)
        return false;
    *bytes = found->second.bytes;
    return true;
}

// The other names are loaded and written back with the new one, so each call costs a full read and
// a full write.
bool SettingsStore::Set(const char* name, const Value& value)
{
    if (!open)
        return false;
    Values values;
    Load(&values);  // a file removed meanwhile is written anew
    // Replaces the whole entry, type included: SetString on a name that held an int turns it into
    // a string.
    values[name] = value;
    return Save(values);
}

bool SettingsStore::SetInt(const char* name, int32_t value)
{
    Value v;
    v.isInt = true;
    v.number = value;
    return Set(name, v);
}

bool SettingsStore::SetString(const char* name, const std::string& bytes)
{
    // isInt keeps its default of false, which marks the value as a string.
    Value v;
    v.bytes = bytes;
    return Set(name, v);
}

}  // namespace platform
