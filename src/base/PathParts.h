#pragma once

#include <string>

// The parts of a game path such as "ted\rooms\hall.png": the folder (with a drive and the last
// separator, "ted\rooms\"), the file name ("hall") and the extension from the file name's last
// point on (".png"). Both '\' and '/' separate folders.
struct PathParts {
    std::string folder;
    std::string fileName;
    std::string extension;
};

PathParts SplitPath(const char* path);
// The file name alone: "hall" for "ted\rooms\hall.png".
std::string FileNamePart(const char* path);
// The path without its extension: "ted\rooms\hall".
std::string WithoutExtension(const char* path);
