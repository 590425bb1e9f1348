/*
 * Turns a binary parameter tree into editable text, one entry per line, with nested blocks in
 * braces. The buffer is validated first and then read in place as the root block, which is walked
 * recursively while all output is appended to a single string. Names and strings go from
 * Windows-1251 to UTF-8, and bytes that have no character become hex escapes.
 */
#include <charconv>
#include <cstring>

#include "ParamCompiler.h"
#include "base/ParamTree.h"
#include "platform/Text.h"

namespace {

// The UTF-8 form of one Windows-1251 byte at or above 0x80, or empty when the byte has no
// character (it is then written as \xHH).
std::string HighByteUtf8(uint8_t byte)
{
    // A "?" result can only mean "no character" here, because callers pass bytes from 0x80 up and
    // a real question mark is 0x3F.
    const std::string utf8 = platform::Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
    return utf8 == "?" ? std::string() : utf8;
}

bool IsBareNameByte(uint8_t b)
{
    // Also rejects zero, which strchr below would otherwise match against its own terminator.
    if (b <= 0x20 || b == 0x7F)
        return false;
    if (b >= 0x80)
        return !HighByteUtf8(b).empty();
    return std::strchr("#=,{}[]\".", b) == nullptr;
}

void AppendHex(std::string& out, uint8_t b)
{
    // Both nibbles are written, so the escape has a fixed width: 0x1F gives \x1f and 0x05 gives
    // \x05.
    static const char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
}

// A Windows-1251 text as a quoted UTF-8 literal that compiles back to the same bytes.
std::string Quoted(const char* bytes)
{
    std::string out = "\"";
    for (const char* p = bytes; *p; ++p) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // fail the range tests.
        const auto b = static_cast<uint8_t>(*p);
        switch (b) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b < 0x20 || b == 0x7F) {
                AppendHex(out, b);
            } else if (b >= 0x80) {
                const std::string utf8 = HighByteUtf8(b);
                if (utf8.empty())
                    AppendHex(out, b);
                else
                    out += utf8;
            } else {
                out += static_cast<char>(b);
            }
        }
    }
    return out + "\"";
}

std::string NameText(const char* name)
{
    // An empty name can't be written bare, so it comes out as "". One unsuitable byte is enough to
    // quote the whole name.
    bool bare = *name != '\0';
    for (const char* p = name; *p && bare; ++p)
        bare = IsBareNameByte(static_cast<uint8_t>(*p));
    return bare ? platform::Cp1251ToUtf8(name) : Quoted(name);
}

// The shortest text that reads back as the same float, always marked as a real.
std::string RealText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminator, so the length must come from result.ptr.
    std::string text(buffer, result.ptr);
    // Keeps whole numbers from looking like ints: 1.0f prints as "1" and becomes "1.0", while
    // "0.5" and "1e+05" stay as they are.
    if (text.find_first_of(".eni") == std::string::npos)  // "inf" and "nan" are reals already
        text += ".0";
    return text;
}

void DumpBlock(const ParamBlock* block, int depth, std::string& out)
{
    const std::string indent(4 * static_cast<size_t>(depth), ' ');
    for (int i = 0; i < block->Count(); ++i) {
        const OneParam* e = block->Entry(i);
        out += indent + NameText(e->Name());
        switch (e->Type()) {
        case kParamInt:
            out += " = " + std::to_string(e->MustInt()) + "\n";
            break;
        case kParamFloat:
            out += " = " + RealText(e->MustFloat()) + "\n";
            break;
        case kParamString:
            out += " = " + Quoted(e->MustString()) + "\n";
            break;
        case kParamFArray: {
            const ParamFArray* array = e->MustFArray();
            out += " = [";
            for (int k = 0; k < array->Count(); ++k)
                out += (k ? ", " : "") + RealText(array->At(k));
            out += "]\n";
            break;
        }
        case kParamBlock: {
            const ParamBlock* nested = e->MustParamBlock();
            // An empty block stays on one line and needs no recursion.
            if (nested->Count() == 0) {
                out += " {}\n";
                break;
            }
            out += " {\n";
            DumpBlock(nested, depth + 1, out);
            // The closing brace lines up with the block's name, since only the entries inside use
            // depth + 1.
            out += indent + "}\n";
            break;
        }
        }
    }
}

}  // namespace

bool DumpParamTree(const uint8_t* data, size_t size, std::string* text, std::string* error)
{
    // Must come before the cast, as DumpBlock does no bounds checks of its own. On failure *text
    // keeps its old contents; on success *error is left untouched.
    if (!IsValidParamTree(data, size)) {
        *error = "Corrupt dat file";
        return false;
    }
    text->clear();
    DumpBlock(reinterpret_cast<const ParamBlock*>(data), 0, *text);
    return true;
}
