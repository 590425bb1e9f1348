#pragma once

#include "BuildContext.h"

// The words drawn into pictures, from content/pictures/words.txt: "<key> <language> <text...>",
// language "rus", "eng" or "all". Throws when the pair is missing.
std::string PictureWord(const BuildContext& context, const std::string& key, const std::string& language);
