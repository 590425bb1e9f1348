#pragma once

namespace platform {

enum class MessageIcon { None, Stop, Warning, Information };

// A modal message box with an OK button. Texts may be Windows-1251 or UTF-8.
// Without a display (the headless backend, or no video device) the caption and text go to
// standard error instead.
void ShowMessageBox(const char* text, const char* caption, MessageIcon icon);

// The developer's trace: one line to standard error.
void DebugOutput(const char* text);

// True when QUELLORA_BACKEND=headless: no window, no audio device, scripted input.
bool IsHeadless();

}  // namespace platform
