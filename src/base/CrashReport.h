#pragma once

#include <cstddef>
#include <cstdint>
#include <ucontext.h>

// The pieces of a crash report. Everything here may run inside a crash signal handler: no
// memory outside the caller's buffers is written, and memory the crash may have left
// unreadable (the code at a bad program counter, the stack) is read through the kernel, which
// refuses an unmapped address instead of faulting.

// A bounded text in a caller's buffer: appends past the end are cut, never overrun.
class ReportText {
public:
    ReportText(char* buffer, size_t capacity);

    void Append(const char* text);
    // value in hexadecimal with at least digits digits (0: no leading zeros).
    void AppendHex(uint64_t value, int digits, bool upperCase);
    void AppendDecimal(int64_t value);

    const char* Text() const { return buffer; }
    size_t Length() const { return length; }

private:
    char* buffer;
    size_t capacity;
    size_t length = 0;
};

// The report's first words for a crash signal and its si_code. fpuFlags are the
// floating-point exception flags raised at the fault (FpuFaultFlags); they tell a stack fault
// from an invalid operation and a denormal operand from an underflow, which the kernel's
// codes do not. Anything else is "UNKNOWN ERROR TYPE".
const char* CrashKindText(int signal, int code, uint32_t fpuFlags);
uint32_t FpuFaultFlags(const ucontext_t& context);

// Copies size bytes from address into out through the kernel; readable[i] says whether byte i
// could be read (unreadable bytes are left 0). Never faults.
void ReadMemorySafely(uintptr_t address, uint8_t* out, bool* readable, size_t size);

// "Registers:" with the x86-64 general registers, instruction pointer, flags and segments,
// the 16 code bytes at the instruction pointer ("??" where unreadable) and 32 stack words from
// the stack pointer in 4 lines of 8. Starts with the blank line before "Registers:".
void AppendMachineState(ReportText& report, const ucontext_t& context);

// One call-stack line per frame of the calling thread, each ended by "\r\n", symbolised with
// the module name, the function and its displacement, and the source file and line where the
// debug information has them. The walk starts at the frame whose program counter is startPc
// (all frames when none is); startIsCallSite says that startPc is a return address, whose call
// is the instruction before it. Allocates: call it only once the safe parts are composed.
void AppendCallStack(ReportText& report, uintptr_t startPc, bool startIsCallSite);

// A call through a bad pointer leaves the program counter where no code is, and no unwinder
// goes on from there. When the code at the context's program counter is unreadable and the top
// of the stack is, this pops the return address into the program counter, as the failed call's
// return would, and returns true: the walk can then start at the caller.
bool StepOutOfUnreadableCode(ucontext_t& context);

// The call-stack line of one address with no module ("<UNKNOWN>").
void AppendUnknownFrameLine(ReportText& report, uintptr_t pc);
