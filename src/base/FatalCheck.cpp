#include "base/FatalCheck.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace {

std::string AppName = "Skelvor";
bool HasAppName = true;
FatalHandler Handler = nullptr;

std::vector<void (*)()>& Cleanups()
{
    static std::vector<void (*)()> list;
    return list;
}

// Formats into the 512-byte line buffer with room for "\r\n"; longer texts are cut, never overrun.
void FormatLine(char (&buffer)[512], const char* format, va_list args)
{
    int n = std::vsnprintf(buffer, sizeof(buffer) - 2, format, args);
    if (n < 0)
        n = 0;
    if (n > static_cast<int>(sizeof(buffer)) - 3)
        n = sizeof(buffer) - 3;
    std::memcpy(buffer + n, "\r\n", 3);
}

}  // namespace

void FatalCheck(int condition, const char* format, ...)
{
    if (condition)
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    FormatLine(text, format, args);
    va_end(args);
    if (Handler) {
        std::string message(text, std::strlen(text) - 2);
        Handler(message.c_str());
    }

    // Full screen is left (and the sound thread stopped) before the box, so the box is visible.
    RunExitCleanups();
    platform::DebugOutput(text);
    text[std::strlen(text) - 2] = '\0';
    platform::ShowMessageBox(text, HasAppName ? AppName.c_str() : "", platform::MessageIcon::Stop);
    std::exit(kFatalExitCode);
}

void SetFatalHandler(FatalHandler handler)
{
    Handler = handler;
}

void DebugPrint(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    FormatLine(text, format, args);
    va_end(args);
    platform::DebugTrace(text);
}

const char* GetAppName()
{
    return HasAppName ? AppName.c_str() : nullptr;
}

void SetAppName(const char* name)
{
    HasAppName = name != nullptr;
    AppName = name ? name : "";
}

void AddExitCleanup(void (*cleanup)())
{
    Cleanups().push_back(cleanup);
}

void RunExitCleanups()
{
    // Each cleanup runs once even when a cleanup itself ends in a fatal check.
    auto& list = Cleanups();
    while (!list.empty()) {
        void (*cleanup)() = list.back();
        list.pop_back();
        cleanup();
    }
}

void ExitProgram(int code)
{
    RunExitCleanups();
    std::exit(code);
}
