// A program that crashes on request, for the crash handler's tests:
//   crash_child KIND [--in DIR] [--lose-working-folder] [--fallback DIR] [--cleanup]
// KIND: divide (floating-point divide by zero, exceptions unmasked), write (through a null
// pointer), call (through a null function pointer), throw (an exception nothing catches).
#include <cfenv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/CrashHandler.h"
#include "base/FatalCheck.h"

namespace {

volatile double Zero = 0.0;
volatile double Sink;

__attribute__((noinline)) void DivideByZero()
{
    feenableexcept(FE_DIVBYZERO | FE_OVERFLOW);
    Sink = 1.0 / Zero;
}

__attribute__((noinline)) void WriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

__attribute__((noinline)) void CallThroughNull()
{
    void (*volatile function)() = nullptr;
    function();
    Sink = 0;  // keeps the call a call, not a jump that would leave this frame
}

__attribute__((noinline)) void ThrowUncaught()
{
    throw std::runtime_error("nobody catches this");
}

void ReportCleanup()
{
    std::fputs("cleanup ran\n", stderr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string kind = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--in" && i + 1 < argc) {
            if (chdir(argv[++i]) != 0)
                return 3;
        } else if (option == "--lose-working-folder") {
            // The working folder is removed under us: no file can be created in it, even by root.
            if (mkdir("gone", 0755) != 0 || chdir("gone") != 0 || rmdir("../gone") != 0)
                return 3;
        } else if (option == "--fallback" && i + 1 < argc) {
            ErrorHandler.SetLogFallbackFolder(argv[++i]);
        } else if (option == "--cleanup") {
            AddExitCleanup(ReportCleanup);
        } else {
            return 2;
        }
    }
    // As the game's start-up does.
    ErrorHandler.Install();
    ErrorHandler.SetTitle("");
    if (kind == "divide")
        DivideByZero();
    else if (kind == "write")
        WriteThroughNull();
    else if (kind == "call")
        CallThroughNull();
    else if (kind == "throw")
        ThrowUncaught();
    return 2;
}
