#pragma once

#include <string>

namespace platform {

// The game's texts are Windows-1251 bytes; the system around it speaks UTF-8.
std::string Cp1251ToUtf8(const std::string& text);
// Characters with no Windows-1251 byte are dropped.
std::string Utf8ToCp1251(const std::string& text);
// Text that is already valid UTF-8 (and not plain ASCII) is left alone; anything else is taken as Windows-1251.
std::string ToUtf8(const std::string& text);

}  // namespace platform
