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
    std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

void DebugOutput(const char* text)
{
    std::string line = ToUtf8(text ? text : "");
    // The game ends its lines the Windows way; a terminal wants plain line feeds.
    for (size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at))
        line.erase(at, 1);
    std::fputs(line.c_str(), stderr);
}

}  // namespace platform
