/*
 * Turns the saved state of a crashed thread into report text: the kind of fault, the registers,
 * the bytes at the instruction and stack pointers, and the call stack. Everything is appended to a
 * ReportText, which writes into the caller's fixed buffer and cuts what does not fit. The dumps
 * read memory through ReadMemorySafely, because the saved pointers may lead nowhere.
 * AppendMachineState has to run before StepOutOfUnreadableCode, which changes the saved registers;
 * AppendCallStack comes last and starts from the resulting program counter.
 */
#include "base/CrashReport.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <sys/uio.h>
#include <unistd.h>
#include <unwind.h>

namespace {

constexpr size_t kCodeBytes = 16;
// 32 words are the 256 bytes from RSP upward, printed as four lines of eight.
constexpr size_t kStackWords = 32;
constexpr size_t kWordsPerLine = 8;
// The limit on printed lines; the walk itself collects up to twice as many frames, since those of
// the crash handling come first and are skipped.
constexpr int kMaxFrames = 64;
// One call-stack line; a longer name is cut and the line ends there.
constexpr size_t kLineSize = 1024;

// x87 status and SSE flag bits shared by both units.
constexpr uint32_t kInvalidFlag = 0x01;
constexpr uint32_t kDenormalFlag = 0x02;
constexpr uint32_t kUnderflowFlag = 0x10;
constexpr uint32_t kStackFaultFlag = 0x40;

struct Segments {
    uint16_t cs, ss, ds, es, fs, gs;
};

// A 64-bit context saves only some selectors; they are fixed for the whole process, so the
// ones the thread runs with now are the ones it crashed with.
Segments CurrentSegments()
{
    Segments s;
    asm volatile("mov %%cs, %0" : "=r"(s.cs));
    asm volatile("mov %%ss, %0" : "=r"(s.ss));
    asm volatile("mov %%ds, %0" : "=r"(s.ds));
    asm volatile("mov %%es, %0" : "=r"(s.es));
    asm volatile("mov %%fs, %0" : "=r"(s.fs));
    asm volatile("mov %%gs, %0" : "=r"(s.gs));
    return s;
}

uint64_t Register(const ucontext_t& context, int index)
{
    return static_cast<uint64_t>(context.uc_mcontext.gregs[index]);
}

// One entry of the register table. Either index names a saved register, or index is -1 and segment
// names the member of Segments to print.
struct RegisterField {
    const char* name;  // with its separator and '='
    int index;         // into the saved registers, or -1 for a segment
    uint16_t Segments::*segment;
    // The least number of digits; shorter values are padded with zeros.
    int digits;
};

struct Frame {
    uintptr_t pc;
    bool callSite;  // pc is a return address: the call is the instruction before it
};

// A fixed array, so that collecting frames takes nothing from a heap the crash may have damaged.
struct Walk {
    Frame frames[kMaxFrames * 2];
    int count = 0;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* data)
{
    Walk* walk = static_cast<Walk*>(data);
    // The unwinder sets this to nonzero when pc is an instruction that has not completed, as in a
    // frame interrupted by a signal; zero means pc is a return address.
    int beforeInstruction = 0;
    const uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    // A full array ends the walk early, and the frames collected so far are kept.
    if (pc == 0 || walk->count == static_cast<int>(sizeof(walk->frames) / sizeof(Frame)))
        return _URC_END_OF_STACK;
    walk->frames[walk->count++] = {pc, beforeInstruction == 0};
    return _URC_NO_REASON;
}

const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Appends one line: selector and address, module, then function and source line where they are
// known. Each part that cannot be found is left out, except the module, which becomes "<UNKNOWN>".
void AppendFrameLine(ReportText& report, Dwfl* symbols, uint16_t cs, const Frame& frame)
{
    // The line is built apart from the report, so a very long name shortens this line only and the
    // line break still follows it.
    char buffer[kLineSize];
    ReportText line(buffer, sizeof(buffer));
    line.AppendHex(cs, 4, true);
    line.Append(":");
    line.AppendHex(frame.pc, 16, true);

    // A return address can already belong to the next function or source line when the call was
    // the last instruction, so the lookup uses the byte before it.
    const uintptr_t lookup = frame.callSite ? frame.pc - 1 : frame.pc;
    Dwfl_Module* module = symbols ? dwfl_addrmodule(symbols, lookup) : nullptr;
    const char* moduleName = module ? dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                       nullptr, nullptr)
                                    : nullptr;
    line.Append(" ");
    line.Append(moduleName ? BaseName(moduleName) : "<UNKNOWN>");

    if (module) {
        GElf_Off offset = 0;
        GElf_Sym symbol;
        if (const char* name = dwfl_module_addrinfo(module, lookup, &offset, &symbol, nullptr, nullptr, nullptr)) {
            int status = -1;
            char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
            // A plain C name does not demangle and is shown as it is.
            const char* shown = status == 0 && demangled ? demangled : name;
            line.Append(", ");
            line.Append(shown);
            // Demangled functions bring their parameter list; other names get empty parentheses.
            if (!std::strchr(shown, '('))
                line.Append("()");
            // shown may point into this text, so it is freed only after the name has been
            // appended.
            std::free(demangled);
            // Measured from the symbol to pc itself, not to the lookup address. For a return
            // address 0x1136 in a function at 0x1120, offset is 0x15 and the extra 1 makes 22
            // bytes.
            const uint64_t displacement = offset + (frame.pc - lookup);
            if (displacement != 0) {
                line.Append("+");
                line.AppendDecimal(static_cast<int64_t>(displacement));
                line.Append(" byte(s)");
            }
        }
        if (Dwfl_Line* source = dwfl_module_getsrc(module, lookup)) {
            Dwarf_Addr lineAddress = 0;
            int lineNumber = 0;
            if (const char* file = dwfl_lineinfo(source, &lineAddress, &lineNumber, nullptr, nullptr, nullptr)) {
                line.Append(", ");
                line.Append(file);
                line.Append(", line ");
                line.AppendDecimal(lineNumber);
                // The distance from the first address of the source line's entry, given only when
                // pc lies past or off it.
                if (frame.pc != lineAddress) {
                    line.Append("+");
                    line.AppendDecimal(static_cast<int64_t>(frame.pc - lineAddress));
                    line.Append(" byte(s)");
                }
            }
        }
    }
    report.Append(line.Text());
    report.Append("\r\n");
}

}  // namespace

ReportText::ReportText(char* buffer, size_t capacity) : buffer(buffer), capacity(capacity)
{
    if (capacity > 0)
        buffer[0] = '\0';
}

void ReportText::Append(const char* text)
{
    // One byte is kept for the NUL: a capacity of 4 holds three characters. Once the buffer is
    // full, further appends change nothing.
    while (*text && length + 1 < capacity)
        buffer[length++] = *text++;
    if (capacity > 0)
        buffer[length] = '\0';
}

// Writes at least digits digits, and more when the value needs them; digits must not exceed 16,
// the room in the local array.
void ReportText::AppendHex(uint64_t value, int digits, bool upperCase)
{
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[17];
    int count = 0;
    // Filled from the right, and at least once, so zero prints as "0". For 0x1F with 4 digits the
    // array ends in 001F.
    do {
        text[16 - ++count] = alphabet[value & 15];
        value >>= 4;
    } while (value != 0 || count < digits);
    text[16] = '\0';
    Append(text + 16 - count);
}

void ReportText::AppendDecimal(int64_t value)
{
    // Room for a sign, 19 digits and the NUL, which the lowest int64_t needs in full.
    char text[21];
    char* at = text + sizeof(text) - 1;
    *at = '\0';
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--at = '-';
    Append(at);
}

const char* CrashKindText(int signal, int code, uint32_t fpuFlags)
{
    switch (signal) {
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return "INTEGER DIVIDE ERROR";
        case FPE_INTOVF: return "INTEGER OVERFLOW";
        case FPE_FLTDIV: return "FLOATING POINT DIVIDE BY ZERO";
        case FPE_FLTOVF: return "FLOATING POINT OVERFLOW";
        // Flags of 0x02 give the denormal text; 0x12, or 0 when no FPU state was saved, give
        // underflow.
        case FPE_FLTUND:
            // The kernel reports a denormal operand as an underflow.
            return (fpuFlags & kDenormalFlag) && !(fpuFlags & kUnderflowFlag) ? "FLOATING POINT DENORMAL OPERAND"
                                                                             : "FLOATING POINT UNDERFLOW";
        case FPE_FLTRES: return "FLOATING POINT INEXACT RESULT";
        case FPE_FLTINV:
            // ... and an x87 stack overflow or underflow as an invalid operation.
            return (fpuFlags & kStackFaultFlag) ? "FLOATING POINT STACK CHECK FAILED" : "FLOATING POINT INVALID OPERATION";
        case FPE_FLTSUB: return "OUT OF BOUNDS FOR ARRAY";
        }
        // A code not listed above, as when another process sent the signal, ends in the unknown
        // text.
        break;
    case SIGSEGV:
        return "MEMORY ACCESS VIOLATION";
    case SIGBUS:
        // A bus error other than misalignment is an access to memory that is not there.
        return code == BUS_ADRALN ? "DATA TYPE MISALIGMENT" : "MEMORY ACCESS VIOLATION";
    case SIGILL:
        // Other illegal-instruction codes also end in the unknown text.
        if (code == ILL_PRVOPC || code == ILL_PRVREG)
            return "PRIVELEGED INSTRUCTION";
        break;
    case SIGTRAP:
        // int3 arrives with the kernel's own code rather than TRAP_BRKPT.
        return code == TRAP_TRACE || code == TRAP_BRANCH ? "TRACE TRAP" : "A BREAKPOINT WAS ENCOUNTERED";
    }
    return "UNKNOWN ERROR TYPE";
}

uint32_t FpuFaultFlags(const ucontext_t& context)
{
    const _libc_fpstate* fpu = context.uc_mcontext.fpregs;
    if (!fpu)
        return 0;
    // A flag counts when it is raised and its exception unmasked; the x87 stack fault flag
    // has no mask and comes with the invalid-operation flag.
    uint32_t flags = fpu->swd & ~fpu->cwd & 0x3F;
    // MXCSR holds the masks 7 bits above their flags. 0x1D84 has divide-by-zero raised (0x04) and
    // unmasked; shifted it gives 0x3B, whose bit 2 is clear, so 0x04 remains.
    flags |= fpu->mxcsr & ~(fpu->mxcsr >> 7) & 0x3F;
    if ((fpu->swd & kStackFaultFlag) && (fpu->swd & kInvalidFlag))
        flags |= kStackFaultFlag;
    return flags;
}

// Copies size bytes and marks each one as readable or not; bytes that cannot be read are set to
// zero, so out is filled in either case.
void ReadMemorySafely(uintptr_t address, uint8_t* out, bool* readable, size_t size)
{
    // Readability changes only at page boundaries, so each piece within a page reads whole or
    // not at all. process_vm_readv on this very process is the kernel's copy that reports an
    // unmapped address as an error (and sanitizers do not check the memory it reads).
    const uintptr_t pageSize = static_cast<uintptr_t>(getpagesize());
    size_t done = 0;
    while (done < size) {
        const uintptr_t at = address + done;
        // Up to the end of the page at most. With 4096-byte pages, 16 bytes at 0x1FF8 are read as
        // 8 there and 8 at 0x2000.
        size_t piece = pageSize - at % pageSize;
        if (piece > size - done)
            piece = size - done;
        iovec local = {out + done, piece};
        iovec remote = {reinterpret_cast<void*>(at), piece};
        // An address that wrapped past the top of memory counts as unreadable, and so does a piece
        // that was copied only in part.
        const bool ok = at >= address && process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(piece);
        for (size_t i = 0; i < piece; ++i) {
            readable[done + i] = ok;
            if (!ok)
                out[done + i] = 0;
        }
        done += piece;
    }
}

void AppendMachineState(ReportText& report, const ucontext_t& context)
{
    // Listed in print order. Each name carries the spacing before it, and a leading line break
    // starts a new row.
    static const RegisterField kFields[] = {
        {"RAX=", REG_RAX, nullptr, 16}, {"  CS=", -1, &Segments::cs, 4}, {"  RIP=", REG_RIP, nullptr, 16},
        {"  EFLAGS=", REG_EFL, nullptr, 8}, {"\r\nRBX=", REG_RBX, nullptr, 16}, {"  SS=", -1, &Segments::ss, 4},
        {"  RSP=", REG_RSP, nullptr, 16}, {"  RBP=", REG_RBP, nullptr, 16}, {"\r\nRCX=", REG_RCX, nullptr, 16},
        {"  DS=", -1, &Segments::ds, 4}, {"  RSI=", REG_RSI, nullptr, 16}, {"  FS=", -1, &Segments::fs, 4},
        {"\r\nRDX=", REG_RDX, nullptr, 16}, {"  ES=", -1, &Segments::es, 4}, {"  RDI=", REG_RDI, nullptr, 16},
        {"  GS=", -1, &Segments::gs, 4}, {"\r\nR8=", REG_R8, nullptr, 16}, {"  R9=", REG_R9, nullptr, 16},
        {"  R10=", REG_R10, nullptr, 16}, {"  R11=", REG_R11, nullptr, 16}, {"\r\nR12=", REG_R12, nullptr, 16},
        {"  R13=", REG_R13, nullptr, 16}, {"  R14=", REG_R14, nullptr, 16}, {"  R15=", REG_R15, nullptr, 16},
    };
    const Segments segments = CurrentSegments();
    report.Append("\r\n\r\nRegisters:\r\n");
    for (const RegisterField& field : kFields) {
        report.Append(field.name);
        const uint64_t value = field.index >= 0 ? Register(context, field.index) : segments.*field.segment;
        // AppendHex pads but does not cut, so EFLAGS is reduced to 32 bits to stay eight digits
        // wide.
        report.AppendHex(field.digits == 8 ? value & 0xFFFFFFFF : value, field.digits, false);
    }

    uint8_t code[kCodeBytes];
    bool codeReadable[kCodeBytes];
    ReadMemorySafely(Register(context, REG_RIP), code, codeReadable, kCodeBytes);
    report.Append("\r\n\r\nBytes at CS::RIP:\r\n");
    for (size_t i = 0; i < kCodeBytes; ++i) {
        if (codeReadable[i])
            report.AppendHex(code[i], 2, false);
        else
            report.Append("??");
        report.Append(" ");
    }

    uint64_t words[kStackWords];
    bool stackReadable[kStackWords * sizeof(uint64_t)];
    ReadMemorySafely(Register(context, REG_RSP), reinterpret_cast<uint8_t*>(words), stackReadable, sizeof(words));
    report.Append("\r\n\r\nStack dump:\r\n");
    for (size_t i = 0; i < kStackWords; ++i) {
        // A word counts only when all eight of its bytes were read, as a misaligned RSP can put
        // one across two pages.
        bool readable = true;
        for (size_t b = 0; b < sizeof(uint64_t); ++b)
            readable = readable && stackReadable[i * sizeof(uint64_t) + b];
        if (readable)
            report.AppendHex(words[i], 16, false);
        else
            report.Append("????????????????");
        report.Append((i + 1) % kWordsPerLine == 0 ? "\r\n" : " ");
    }
}

// Handles a call through a null or wild function pointer: the call pushed its return address
// before jumping, so RSP still points at it. Taking it into RIP and raising RSP by 8 does what a
// return would do, and the walk can start in the caller. When it returns false the context is
// unchanged.
bool StepOutOfUnreadableCode(ucontext_t& context)
{
    uint8_t firstByte;
    bool codeReadable;
    ReadMemorySafely(Register(context, REG_RIP), &firstByte, &codeReadable, 1);
    uint64_t returnAddress;
    bool stackReadable[sizeof(returnAddress)];
    ReadMemorySafely(Register(context, REG_RSP), reinterpret_cast<uint8_t*>(&returnAddress), stackReadable,
                     sizeof(returnAddress));
    // Eight bytes cross at most one page boundary, so the first and the last byte speak for all of
    // them.
    if (codeReadable || !stackReadable[0] || !stackReadable[sizeof(returnAddress) - 1])
        return false;
    context.uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(returnAddress);
    context.uc_mcontext.gregs[REG_RSP] += sizeof(returnAddress);
    return true;
}

void AppendUnknownFrameLine(ReportText& report, uintptr_t pc)
{
    // Without a symbol session the line holds just the address and "<UNKNOWN>".
    AppendFrameLine(report, nullptr, CurrentSegments().cs, {pc, false});
}

void AppendCallStack(ReportText& report, uintptr_t startPc, bool startIsCallSite)
{
    // The walk itself only reads unwind tables; the symbols are looked up afterwards.
    Walk walk;
    _Unwind_Backtrace(CollectFrame, &walk);
    // The walk begins in this function, so the frames before startPc belong to the crash handling
    // and are skipped.
    int first = 0;
    while (first < walk.count && walk.frames[first].pc != startPc)
        ++first;
    // If startPc is not among the frames, the whole walk is printed, handler frames included,
    // rather than nothing.
    if (first == walk.count)
        first = 0;
    else if (startIsCallSite)
        walk.frames[first].callSite = true;

    static const Dwfl_Callbacks kCallbacks = {
        dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, nullptr};
    Dwfl* symbols = dwfl_begin(&kCallbacks);
    // If the process's modules cannot be listed, symbols becomes null and the frames are still
    // printed, by address alone.
    if (symbols && (dwfl_linux_proc_report(symbols, getpid()) != 0 || dwfl_report_end(symbols, nullptr, nullptr) != 0)) {
        dwfl_end(symbols);
        symbols = nullptr;
    }
    const uint16_t cs = CurrentSegments().cs;
    for (int i = first; i < walk.count && i < first + kMaxFrames; ++i)
        AppendFrameLine(report, symbols, cs, walk.frames[i]);
    if (symbols)
        dwfl_end(symbols);
}
