/*
 * Scans the raw command line in place, without splitting it into words; a null pointer counts as
 * no switches.
 */
#include "app/Switches.h"

bool HasSwitch(const char* commandLine, char letter)
{
    for (const char* p = commandLine; p && *p; ++p)
        if ((*p == '-' || *p == '/') && p[1] == letter)
            return true;
    return false;
}

bool HasSwitchWord(const char* commandLine, const char* word)
{
    const char* p = commandLine;
    while (p && *p) {
        if (*p != '-' && *p != '/') {
            ++p;
            continue;
        }
        const char* q = p + 1;
        const char* w = word;
        while (*w && *q == *w) {
            ++q;
            ++w;
        }
        if (!*w)
            return true;
        // In "-re-realtime" the first try stops at the second '-', which then starts the matching
        // one.
        p = q;
    }
    return false;
}
