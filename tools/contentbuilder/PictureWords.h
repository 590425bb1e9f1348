#pragma once

#include "BuildContext.h"

// A text from a words table of content/: lines "<key> <language> <text...>", language "rus",
// "eng" or "all". Throws when the pair is missing.
std::string TableWord(const BuildContext& context, const std::string& table, const std::string& key,
                      const std::string& language);

// The words drawn into pictures, from content/pictures/words.txt.
std::string PictureWord(const BuildContext& context, const std::string& key, const std::string& language);
