#pragma once

// Command-line switches: '-' or '/' followed at once by a letter, anywhere in the command line
// (no blank needed before it, several in one word), case-sensitive.
bool HasSwitch(const char* commandLine, char letter);
// '-' or '/' followed by every character of word (longer words count too). After a partial
// match the scan goes on at the first character that did not match.
bool HasSwitchWord(const char* commandLine, const char* word);
