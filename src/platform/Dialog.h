#pragma once

namespace platform {

enum class MessageIcon { None, Stop, Warning, Information };

// A modal message box with an OK button. Texts may be Windows-1251 or UTF-8.
// Without a display (the headless backend, or no video device) the caption and text go to
// standard error instead.
void ShowMessageBox(const char* text, const char* caption, MessageIcon icon);

// The platform's own diagnostics (a window that cannot be made, a dump that cannot be written):
// one line to standard error.
void DebugOutput(const char* text);
// The developer's trace (the sounds played, the menu's waits): to standard error only while
// QUELLORA_DEBUG is set (and not "0"), so a player's terminal stays quiet.
void DebugTrace(const char* text);

// True when QUELLORA_BACKEND=headless: no window, no audio device, scripted input.
bool IsHeadless();

}  // namespace platform
