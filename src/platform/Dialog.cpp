#include "platform/Dialog.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FloatingPoint.h"
#include "platform/Text.h"

namespace platform {

bool IsHeadless()
{
    const char* backend = std::getenv("QUELLORA_BACKEND");
    return backend && std::strcmp(backend, "headless") == 0;
}

namespace {

// The game's texts break lines the Windows way ("\r\n", or a lone "\r" inside a message box);
// a terminal wants plain line feeds.
std::string TerminalLines(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

}  // namespace

void ShowMessageBox(const char* text, const char* caption, MessageIcon icon)
{
    const std::string utf8Text = ToUtf8(text ? text : "");
    const std::string utf8Caption = ToUtf8(caption ? caption : "");
    if (!IsHeadless()) {
        FloatingPointMask mask;
        Uint32 flags = icon == MessageIcon::Stop ? SDL_MESSAGEBOX_ERROR
                     : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                    : SDL_MESSAGEBOX_INFORMATION;
        if (SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), nullptr) == 0)
            return;
    }
    std::fprintf(stderr, "[%s] %s\n", TerminalLines(utf8Caption).c_str(), TerminalLines(utf8Text).c_str());
}

void DebugTrace(const char* text)
{
    // Read at every line, so a test or a developer can turn it on at any time.
    const char* wanted = std::getenv("QUELLORA_DEBUG");
    if (wanted && *wanted && std::strcmp(wanted, "0") != 0)
        DebugOutput(text);
}

void DebugOutput(const char* text)
{
    std::fputs(TerminalLines(ToUtf8(text ? text : "")).c_str(), stderr);
}

}  // namespace platform
