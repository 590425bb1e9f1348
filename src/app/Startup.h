#pragma once

// The whole program: start-up from the command line (the words after the program's name,
// joined by blanks), the run, and the shut-down. Returns the process's exit code: 0 after a
// normal run, non-zero when the display could not be set up.
int RunGame(const char* commandLine);
