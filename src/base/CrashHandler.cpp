#include "base/CrashHandler.h"

#include <atomic>
#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include "base/CrashReport.h"
#include "base/FatalCheck.h"
#include "base/FileStream.h"
#include "platform/Dialog.h"

XErrH ErrorHandler;

namespace {

constexpr const char* kCrashMessage = "EXCEPTION OCCURED";
constexpr const char* kLogName = "XErrH.log";
constexpr const char* kFrameLine = "--------------------------------\r\n";
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
// Ample for the fixed part and 64 call-stack lines of at most 1024 bytes.
constexpr size_t kReportSize = 72 * 1024;
// The unwinder, the symbol lookup and the message box all run on the alternate stack.
constexpr size_t kAlternateStackSize = 1024 * 1024;

char ReportBuffer[kReportSize];
char BoxBuffer[kReportSize + 1024];
char NoteBuffer[1024];
char FallbackLogPath[4096];

// The thread that is reporting a crash; 0 while none is.
std::atomic<pid_t> CrashingThread{0};

bool SanitizerOwnsSignals()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Only one thread reports; a second crashing thread waits for the first to end the process.
// The handlers are removed first, so a fault inside the report ends the process at once
// instead of being handled again.
void BeginCrash()
{
    pid_t expected = 0;
    const pid_t self = gettid();
    if (!CrashingThread.compare_exchange_strong(expected, self) && expected != self) {
        for (;;)
            pause();
    }
    for (int signal : kCrashSignals)
        std::signal(signal, SIG_DFL);
    std::set_terminate(std::abort);
}

bool OnMainThread()
{
    return gettid() == getpid();
}

// "C++ EXCEPTION type: what" for the exception that reached terminate, or null without one.
const char* DescribeCurrentException()
{
    std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return nullptr;
    ReportText note(NoteBuffer, sizeof(NoteBuffer));
    note.Append("C++ EXCEPTION ");
    int status = -1;
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    note.Append(status == 0 && name ? name : type->name());
    std::free(name);
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        note.Append(": ");
        note.Append(e.what());
    } catch (...) {
    }
    return note.Text();
}

}  // namespace

bool XErrH::TakesCrashSignals()
{
    return !SanitizerOwnsSignals();
}

void XErrH::Install()
{
    std::set_terminate(TerminateFilter);
    if (!TakesCrashSignals())
        return;

    static thread_local void* alternateStack = nullptr;
    if (!alternateStack) {
        void* memory = mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            stack_t stack = {};
            stack.ss_sp = memory;
            stack.ss_size = kAlternateStackSize;
            if (sigaltstack(&stack, nullptr) == 0)
                alternateStack = memory;
            else
                munmap(memory, kAlternateStackSize);
        }
    }

    struct sigaction action = {};
    action.sa_sigaction = ExceptionFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kCrashSignals)
        sigaction(signal, &action, nullptr);
}

void XErrH::SetLogFallbackFolder(const char* folder)
{
    FallbackLogPath[0] = '\0';
    if (!folder || !*folder)
        return;
    ReportText path(FallbackLogPath, sizeof(FallbackLogPath));
    path.Append(folder);
    if (folder[std::strlen(folder) - 1] != '/')
        path.Append("/");
    path.Append(kLogName);
}

void XErrH::ExceptionFilter(int signal, siginfo_t* info, void* context)
{
    BeginCrash();
    ucontext_t* machine = static_cast<ucontext_t*>(context);
    const char* kind = CrashKindText(signal, info->si_code, FpuFaultFlags(*machine));
    // An arithmetic fault leaves memory as it was; a memory fault may not have.
    ErrorHandler.ReportCrash(kind, nullptr, machine, 0, false, signal == SIGFPE && OnMainThread());
}

void XErrH::TerminateFilter()
{
    BeginCrash();
    // The program unmasks floating-point exceptions; the report must not trip one itself.
    std::feclearexcept(FE_ALL_EXCEPT);
    fedisableexcept(FE_ALL_EXCEPT);
    const char* note = DescribeCurrentException();
    static ucontext_t machine;
    getcontext(&machine);
    machine.uc_mcontext.gregs[REG_EFL] = static_cast<greg_t>(__builtin_ia32_readeflags_u64());
    // The walk starts in the runtime's terminate, which called this filter.
    const uintptr_t caller = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    ErrorHandler.ReportCrash("UNKNOWN ERROR TYPE", note, &machine, caller, true, OnMainThread());
}

void XErrH::ReportCrash(const char* kind, const char* note, void* context, uintptr_t startPc, bool startIsCallSite,
                        bool safeForCleanups)
{
    ucontext_t& machine = *static_cast<ucontext_t*>(context);
    ReportText report(ReportBuffer, sizeof(ReportBuffer));
    const uintptr_t location = static_cast<uintptr_t>(machine.uc_mcontext.gregs[REG_RIP]);
    report.Append(kind);
    report.Append(" AT LOCATION 0x");
    report.AppendHex(location, 0, true);
    if (note) {
        report.Append("\r\n");
        report.Append(note);
    }
    AppendMachineState(report, machine);
    report.Append("\r\nCall stack:\r\n");
    if (startPc == 0) {
        // A signal: the walk starts at the interrupted frame, or at its caller when the program
        // counter points at no code.
        if (StepOutOfUnreadableCode(machine)) {
            AppendUnknownFrameLine(report, location);
            startIsCallSite = true;
        }
        startPc = static_cast<uintptr_t>(machine.uc_mcontext.gregs[REG_RIP]);
    }
    AppendCallStack(report, startPc, startIsCallSite);

    crashReport = report.Text();
    cleanupsSafe = safeForCleanups;
    WriteLog(kCrashMessage, report.Text());
    Abort(kCrashMessage, 1, 0, report.Text());
}

void XErrH::WriteLog(const char* message, const char* report)
{
    bool opened = false;
    if (FallbackLogPath[0] != '\0')
        opened = ErrorLog.TryOpen(kLogName, FileStream::kWrite);  // quietly: the save folder is left
    if (!opened)
        ErrorLog.Open(FallbackLogPath[0] != '\0' ? FallbackLogPath : kLogName, FileStream::kWrite);
    ErrorLog.WriteString(kFrameLine).WriteString(message).WriteString("\r\n").WriteString(report);
    ErrorLog.WriteString("\r\n").WriteString(kFrameLine);
    ErrorLog.Close();
}

void XErrH::Abort(const char* message, int exitCode, uint32_t errorCode, const char* subject)
{
    // A failure while the box is up (the box itself crashing, say) must not show another.
    if (aborting)
        _exit(exitCode);
    aborting = true;

    ReportText text(BoxBuffer, sizeof(BoxBuffer));
    text.Append(message);
    if (subject) {
        text.Append("\r");
        text.Append(subject);
    }
    const bool withCode = errorCode != 0 && errorCode != 0xFFFFFFFF;
    if (withCode) {
        text.Append("\r");
        text.Append("CODE: 0x");
        text.AppendHex(errorCode, 0, false);
    }
    if (crashReport && std::strcmp(message, kCrashMessage) != 0) {
        text.Append("\r\r");
        text.Append(kCrashMessage);
        text.Append("\r");
        text.Append(crashReport);
    }

    // Full screen is left and the sound stopped first where that is safe, so the box is seen.
    if (cleanupsSafe)
        RunExitCleanups();
    platform::ShowMessageBox(text.Text(), title, withCode ? platform::MessageIcon::Stop : platform::MessageIcon::None);
    // No global destructor may run on a crashed program (a joinable thread's would call
    // terminate again); the kernel releases the files, the window and the audio device.
    _exit(exitCode);
}
