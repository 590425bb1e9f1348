#pragma once

#include <csignal>
#include <cstdint>

// The crash handler: a crash that nothing handles (a memory fault, a division by zero, a
// floating-point fault, an illegal instruction, a trap, or a C++ exception that nothing
// catches) is written to "XErrH.log", recreated each time and framed by lines of 32 '-', then
// shown as "EXCEPTION OCCURED", a line break and the report (standard error in headless mode),
// and the process ends with exit code 1.
//
// Linking base installs nothing: the game calls Install first thing in main, so test programs
// and tools keep the default crash behaviour (gtest death tests see real signals). In sanitizer
// builds the sanitizer keeps the crash signals, whose reports say more than ours (Install then
// takes only uncaught exceptions; TakesCrashSignals tells which it is).
//
// The log goes to the working folder; when no file can be made there (a read-only install), to
// the folder given by SetLogFallbackFolder, which start-up sets to the save folder. When neither
// takes it, the box names the log's failure ("CREATE/OPEN FAILURE", the file name and
// "CODE: 0x" with the error number) and still shows the whole report.
//
// Exit cleanups (RunExitCleanups) run before the box only where a crash cannot have left
// memory or locks broken in ways a cleanup would trip over: an uncaught exception or an
// arithmetic fault on the main thread. A memory fault, an illegal instruction, a trap, or any
// crash on another thread (the music thread's own cleanup would join itself) skips them; the
// process then ends without running global destructors, which releases the window and the
// audio device just as well.
class XErrH {
public:
    constexpr XErrH() = default;
    XErrH(const XErrH&) = delete;
    XErrH& operator=(const XErrH&) = delete;

    // Takes SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGTRAP (on an alternate stack of the calling
    // thread, so a stack overflow there is reported too) and the terminate handler. Calling it
    // again does no harm.
    void Install();
    static bool TakesCrashSignals();

    // The title of the handler's boxes: "XHANDLER  INFORM" until start-up sets the empty text.
    // Kept, not copied.
    void SetTitle(const char* text) { title = text; }

    // A native folder path (the save folder) for the log when the working folder takes none;
    // copied. Null or empty: none.
    void SetLogFallbackFolder(const char* folder);

    // Writes "XErrH.log": the frame line, message, report, the frame line. A log file that cannot
    // be written ends the process through Abort with the stream's message.
    void WriteLog(const char* message, const char* report);

    // Shows message, then "\r" and subject when there is one, then "\r" "CODE: 0x" and the
    // error code in hexadecimal when it is neither 0 nor -1 (with the stop icon), and ends the
    // process with exitCode. During a crash a log failure shows the crash report after it.
    [[noreturn]] void Abort(const char* message, int exitCode, uint32_t errorCode, const char* subject);

private:
    static void ExceptionFilter(int signal, siginfo_t* info, void* context);
    static void TerminateFilter();
    [[noreturn]] void ReportCrash(const char* kind, const char* note, void* context, uintptr_t startPc,
                                  bool startIsCallSite, bool cleanupsSafe);

    const char* title = "XHANDLER  INFORM";
    bool aborting = false;
    bool cleanupsSafe = false;
    const char* crashReport = nullptr;  // the report being handled, shown with a log failure
};

extern XErrH ErrorHandler;
