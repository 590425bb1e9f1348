#pragma once

// The exit code of a fatal check: broken data or a failed start-up step is a failure.
constexpr int kFatalExitCode = 2;

// Returns at once while condition holds; otherwise shows the formatted message in a stop box
// titled with the application name and ends the program. Never returns on a false condition.
void FatalCheck(int condition, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats one line (at most 512 bytes with its line end) into the developer's trace.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The caption of fatal and display message boxes: "Skelvor" until start-up names the window.
const char* GetAppName();
void SetAppName(const char* name);

// Work that must happen on every way out of the program (stop the sound thread, leave full
// screen): registered by the layers that own it, run in reverse order by ExitProgram.
void AddExitCleanup(void (*cleanup)());
void RunExitCleanups();
[[noreturn]] void ExitProgram(int code);
