#pragma once

// The exit code of a fatal check: broken data or a failed start-up step is a failure.
constexpr int kFatalExitCode = 2;

// Returns at once while condition holds; otherwise shows the formatted message in a stop box
// titled with the application name and ends the program. Never returns on a false condition.
void FatalCheck(int condition, const char* format, ...) __attribute__((format(printf, 2, 3)));

// What a failed check does instead of the stop box and the exit, for a harness that feeds broken
// files to a loader and wants the clean reject back (the fuzz targets throw to themselves). The
// handler gets the message without its line end; the exit cleanups do not run. A handler that
// returns gets the game's own behaviour after all. Null (the start) is the game's own behaviour.
using FatalHandler = void (*)(const char* message);
void SetFatalHandler(FatalHandler handler);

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
