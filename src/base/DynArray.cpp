/*
 * Gives a char* field its own new[] copy of a text, terminator included: "ab" takes 3 bytes.
 */
#include "base/DynArray.h"

#include <cstring>

void AssignString(char** field, const char* text)
{
    char* copy = nullptr;
    if (text) {
        const size_t length = std::strlen(text);
        copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
    }
    delete[] *field;
    *field = copy;
}
