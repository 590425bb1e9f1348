/*
 * Turns parameter source text into the binary tree in two stages. Parser reads the text by
 * recursive descent into nested Entry values, converting UTF-8 names and strings to Windows-1251
 * on the way. BlockBytes and EntryBytes then call each other to lay those values out as bytes. A
 * fault in either stage is thrown as a SourceError, which CompileParamText catches and turns into
 * a message. Results are handed over only after both stages succeed, so a bad source does not
 * disturb an earlier output file.
 */
#include "ParamCompiler.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/ParamTree.h"
#include "platform/Text.h"

namespace {

// One parsed entry; blocks hold their children.
struct Entry {
    // Selects which of the value fields below counts; the others keep their defaults and are not
    // written.
    uint32_t type = 0;
    std::string name;  // Windows-1251 bytes
    int32_t integer = 0;
    float real = 0.0f;
    std::string text;  // Windows-1251 bytes
    std::vector<float> reals;
    std::vector<Entry> children;
};

// Raised inside the parser; carries the position of the fault.
struct SourceError {
    // Both count from 1 when FailAt sets them; 0 and 0 stand for a fault that belongs to no place
    // in the source.
    int line;
    int column;
    std::string message;
};

// Characters that end a bare word (names and numbers).
bool EndsWord(char c)
{
    // '.', '+' and '-' are not in this list, so a number such as -1.5e+3 stays one word.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '#' || c == '=' ||
           c == ',' || c == '{' || c == '}' || c == '[' || c == ']' || c == '"';
}

class Parser {
public:
    // Only a reference is kept, so the source must outlive the parser.
    explicit Parser(const std::string& source) : src(source) {}

    std::vector<Entry> ParseFile()
    {
        std::vector<Entry> entries = ParseEntries();
        // ParseEntries stops at the end or at a '}'. No block is open at this level, so anything
        // left over is a stray '}'.
        if (pos < src.size())
            Fail("'}' without a block to close");
        return entries;
    }

private:
    // Entries up to the end of the source or a closing '}' (left for the caller).
    std::vector<Entry> ParseEntries()
    {
        std::vector<Entry> entries;
        // Entries need no separator beyond what ends a word: "a=1 b=2" gives two. Repeated names
        // are not merged or refused; each stays an entry in source order.
        for (SkipBlank(); pos < src.size() && src[pos] != '}'; SkipBlank())
            entries.push_back(ParseEntry());
        return entries;
    }

    // A '{' straight after the name makes a block, without '='. Otherwise the first character
    // after '=' decides: a quote gives a string, '[' a float array, and the rest is tried as an
    // integer and then as a float.
    Entry ParseEntry()
    {
        Entry e;
        e.name = ParseName();
        SkipBlank();
        if (Peek() == '{') {
            ++pos;
            ++depth;
            // The root counts as level 1, so a block directly inside it is level 2. The limit also
            // bounds the recursion of this parser.
            if (depth > kMaxParamDepth)
                Fail("blocks nested deeper than the game reads");
            e.type = kParamBlock;
            e.children = ParseEntries();
            if (Peek() != '}')
                Fail("missing '}' at the end of the source");
            ++pos;
            --depth;
            return e;
        }
        if (Peek() != '=')
            Fail("expected '=' or '{' after the name");
        ++pos;
        SkipBlank();
        if (Peek() == '"') {
            e.type = kParamString;
            e.text = ParseQuoted("string");
        } else if (Peek() == '[') {
            e.type = kParamFArray;
            e.reals = ParseArray();
        } else {
            const size_t at = pos;
            const std::string word = Word();
            if (word.empty())
                Fail("expected a value");
            // The spelling picks the type: 5 is an integer, while 5.0 and 1e3 are floats. An
            // integer that is too large raises an error in ParseInteger rather than turning into a
            // float.
            if (!ParseInteger(word, at, &e.integer)) {
                e.type = kParamFloat;
                e.real = ParseReal(word, at);
            } else {
                e.type = kParamInt;
            }
        }
        return e;
    }

    std::string ParseName()
    {
        if (Peek() == '"')
            return ParseQuoted("name");
        const size_t at = pos;
        const std::string word = Word();
        // Reading src[pos] is in range because ParseEntries calls for an entry only while input
        // remains.
        if (word.empty())
            Fail(std::string("expected a name, found '") + src[pos] + "'");
        if (word.find('.') != std::string::npos)
            FailAt(at, "a name cannot contain '.' (write it in quotes to keep it)");
        return ToCp1251(word, at);
    }

    // Accepts an empty array and a comma before the closing bracket, so "[1, 2,]" has two values.
    // Integers are converted, hexadecimal ones too: 0x10 becomes 16.0.
    std::vector<float> ParseArray()
    {
        ++pos;  // '['
        std::vector<float> values;
        for (;;) {
            SkipBlank();
            if (Peek() == ']') {
                ++pos;
                return values;
            }
            const size_t at = pos;
            const std::string word = Word();
            if (word.empty())
                Fail("expected a number or ']' in the float array");
            int32_t integer;
            values.push_back(ParseInteger(word, at, &integer) ? static_cast<float>(integer) : ParseReal(word, at));
            SkipBlank();
            if (Peek() == ',')
                ++pos;
            else if (Peek() != ']')
                Fail("expected ',' or ']' in the float array");
        }
    }

    // A quoted string or name: UTF-8 text converted to Windows-1251, escapes as raw bytes.
    std::string ParseQuoted(const char* what)
    {
        // Remembered so that an unterminated text is reported at its opening quote rather than
        // where the line ends.
        const size_t open = pos++;
        std::string out;
        std::string run;  // UTF-8 text waiting for conversion
        size_t runStart = pos;
        // Plain text is converted in runs, while escapes are added to out directly as bytes
        // already in the game's code page. The pending run therefore has to be flushed before each
        // escape, or the order would change.
        auto flush = [&] {
            out += ToCp1251(run, runStart);
            run.clear();
        };
        for (;;) {
            // A line break cannot stand inside quotes; it has to be written as \n.
            if (pos >= src.size() || src[pos] == '\n')
                FailAt(open, std::string("unterminated ") + what);
            const char c = src[pos];
            if (c == '"') {
                ++pos;
                break;
            }
            if (c != '\\') {
                if (run.empty())
                    runStart = pos;
                run += c;
                ++pos;
                continue;
            }
            flush();
            const size_t escape = pos;
            // A backslash at the very end of the source yields '\0' here and falls through to the
            // unknown escape error.
            const char next = pos + 1 < src.size() ? src[pos + 1] : '\0';
            pos += 2;
            switch (next) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                unsigned value = 0;
                const char* first = src.data() + pos;
                const char* last = src.data() + std::min(pos + 2, src.size());
                const auto [end, ec] = std::from_chars(first, last, value, 16);
                // from_chars sees at most two characters and must use both, so \x41 gives 'A'
                // while \x4 before a closing quote is refused.
                if (ec != std::errc() || end != first + 2)
                    FailAt(escape, "\\x needs two hex digits");
                // Names and strings are stored with a terminating NUL, so one inside would cut
                // them short.
                if (value == 0)
                    FailAt(escape, "a NUL byte would end the text early");
                out += static_cast<char>(value);
                pos += 2;
                break;
            }
            default:
                FailAt(escape, "unknown escape (use \\\" \\\\ \\n \\r \\t \\xHH)");
            }
        }
        flush();
        return out;
    }

    // Returns false when the word is not wholly an integer, so the caller can try a real, but
    // throws when it is an integer that does not fit. The word must not be empty.
    bool ParseInteger(const std::string& word, size_t at, int32_t* value)
    {
        const char* first = word.data();
        const char* last = first + word.size();
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
            uint64_t bits = 0;
            const auto [end, ec] = std::from_chars(first + 2, last, bits, 16);
            // Hexadecimal covers all 32 bit patterns, so 0xFFFFFFFF is accepted and stored as -1.
            if (ec == std::errc() && end == last && bits <= 0xFFFFFFFFu) {
                *value = static_cast<int32_t>(static_cast<uint32_t>(bits));
                return true;
            }
            FailAt(at, "hexadecimal integer out of range 0 .. 0xFFFFFFFF: " + word);
        }
        // from_chars does not accept a leading '+', so it is stepped over here.
        if (*first == '+')
            ++first;
        int64_t wide = 0;
        const auto [end, ec] = std::from_chars(first, last, wide, 10);
        // This test comes before the range check because on overflow from_chars still consumes all
        // the digits. A number too long even for 64 bits thus passes here and gets the range error
        // below.
        if (end != last || first == last)
            return false;  // not an integer; maybe a real
        if (ec != std::errc() || wide < INT32_MIN || wide > INT32_MAX)
            FailAt(at, "integer out of the 32-bit range: " + word);
        *value = static_cast<int32_t>(wide);
        return true;
    }

    float ParseReal(const std::string& word, size_t at)
    {
        const char* first = word.data();
        const char* last = first + word.size();
        if (*first == '+')
            ++first;
        float value = 0.0f;
        // from_chars ignores the locale, so the decimal separator is '.' on every system.
        const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
        if (end != last || first == last)
            FailAt(at, "not a number: " + word);
        if (ec == std::errc::result_out_of_range)
            FailAt(at, "number out of the float range: " + word);
        return value;
    }

    // Texts are stored in the game's code page; a character without a Windows-1251 byte is
    // refused rather than dropped.
    std::string ToCp1251(const std::string& utf8, size_t at)
    {
        const std::string bytes = platform::Utf8ToCp1251(utf8);
        // Converting back and comparing exposes any character lost or changed on the way. The
        // error points to the start of the text, not to the character itself.
        if (platform::Cp1251ToUtf8(bytes) != utf8)
            FailAt(at, "text that is not valid UTF-8 or has a character without a Windows-1251 byte");
        return bytes;
    }

    std::string Word()
    {
        const size_t start = pos;
        while (pos < src.size() && !EndsWord(src[pos]))
            ++pos;
        return src.substr(start, pos - start);
    }

    void SkipBlank()
    {
        while (pos < src.size()) {
            const char c = src[pos];
            if (c == '#') {
                // The loop stops on the line break, which the next round skips as a blank. A '#'
                // inside quotes does not get here, because ParseQuoted reads its characters
                // itself.
                while (pos < src.size() && src[pos] != '\n')
                    ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                ++pos;
            } else {
                break;
            }
        }
    }

    // The '\0' at the end lets callers compare without checking the bounds first.
    char Peek() const { return pos < src.size() ? src[pos] : '\0'; }

    [[noreturn]] void Fail(const std::string& message) { FailAt(pos, message); }

    [[noreturn]] void FailAt(size_t at, const std::string& message)
    {
        int line = 1;
        int column = 1;
        for (size_t i = 0; i < at && i < src.size(); ++i) {
            if (src[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<uint8_t>(src[i]) & 0xC0) != 0x80) {
                ++column;  // columns count characters, not UTF-8 bytes
            }
        }
        throw SourceError{line, column, message};
    }

    const std::string& src;
    size_t pos = 0;
    int depth = 1;  // the root block
};

void PutU32(std::string& out, uint32_t v)
{
    // Lowest byte first, independent of the host's byte order.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i));
}

void PutFloat(std::string& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    PutU32(out, bits);
}

std::string BlockBytes(const std::vector<Entry>& entries);

// An entry is its 32-bit type, its name with a closing NUL, and then the value. A nested block
// measures offsets from its own start, so its bytes can be built without knowing where they will
// land.
std::string EntryBytes(const Entry& e)
{
    std::string out;
    PutU32(out, e.type);
    out += e.name;
    out += '\0';
    switch (e.type) {
    case kParamInt: PutU32(out, static_cast<uint32_t>(e.integer)); break;
    case kParamFloat: PutFloat(out, e.real); break;
    case kParamString: out += e.text; out += '\0'; break;
    case kParamBlock: out += BlockBytes(e.children); break;
    case kParamFArray:
        PutU32(out, static_cast<uint32_t>(e.reals.size()));
        for (float v : e.reals)
            PutFloat(out, v);
        break;
    }
    return out;
}

// A block is its count, its offsets and then its entries in order, each offset measured from
// the block's first byte.
std::string BlockBytes(const std::vector<Entry>& entries)
{
    std::string body;
    std::string out;
    PutU32(out, static_cast<uint32_t>(entries.size()));
    // Four bytes for the count and four for each offset. With two entries the table takes 12
    // bytes; if the first is a=1, it takes 4 + 2 + 4 = 10 bytes, so the offsets are 12 and 22.
    const size_t table = 4 + 4 * entries.size();
    for (const Entry& e : entries) {
        const size_t offset = table + body.size();
        // Checked before the cast, which would otherwise wrap the offset to 32 bits without
        // notice.
        if (offset > 0xFFFFFFFFu)
            throw SourceError{0, 0, "the tree is larger than 4 GB"};
        PutU32(out, static_cast<uint32_t>(offset));
        body += EntryBytes(e);
    }
    return out + body;
}

}  // namespace

bool CompileParamText(const std::string& source, std::vector<uint8_t>* out, std::string* error)
{
    try {
        const std::string bytes = BlockBytes(Parser(source).ParseFile());
        // Reached only when parsing and layout have both finished, which keeps out unchanged on an
        // error.
        out->assign(bytes.begin(), bytes.end());
        return true;
    } catch (const SourceError& e) {
        *error = std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
        return false;
    }
}

bool CompileParamFile(const std::string& sourcePath, const std::string& outputPath, std::string* error)
{
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        *error = sourcePath + ": cannot open: " + std::strerror(errno);
        return false;
    }
    std::stringstream source;
    // An empty source file leaves the string empty and compiles to a root block without entries,
    // which is four zero bytes.
    source << in.rdbuf();
    std::vector<uint8_t> bytes;
    std::string message;
    if (!CompileParamText(source.str(), &bytes, &message)) {
        *error = sourcePath + ":" + message;
        return false;
    }
    // Opened only after a successful compile, since trunc empties an existing file at once.
    std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test below brings out errors from the final flush.
    file.close();
    if (!file) {
        *error = outputPath + ": cannot write";
        return false;
    }
    return true;
}
