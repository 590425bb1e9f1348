/*
 * Keeps two path prefixes in static buffers. The getters return the buffers themselves, so a
 * caller restoring a prefix later must copy the text first.
 */
#include "image/ImageFolders.h"

#include <cstdio>

namespace {

char ImageFolder[32] = "bmp\\";
char LanguageFolder[32] = "rus\\";

}  // namespace

void SetImageFolder(const char* folder)
{
    std::snprintf(ImageFolder, sizeof(ImageFolder), "%s", folder ? folder : "");
}

const char* GetImageFolder()
{
    return ImageFolder;
}

void SetLanguageFolder(const char* folder)
{
    std::snprintf(LanguageFolder, sizeof(LanguageFolder), "%s", folder ? folder : "");
}

const char* GetLanguageFolder()
{
    return LanguageFolder;
}
