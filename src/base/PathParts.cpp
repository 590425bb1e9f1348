/*
 * Cuts a path at its last separator and then at the last point of what remains; joining the three
 * parts gives the whole path back, and a null path gives three empty parts.
 */
#include "base/PathParts.h"

PathParts SplitPath(const char* path)
{
    const std::string all = path ? path : "";
    PathParts parts;
    const size_t slash = all.find_last_of("\\/");
    // A drive without a folder ("c:name") ends the folder part too.
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (nameStart == 0 && all.size() >= 2 && all[1] == ':')
        nameStart = 2;
    parts.folder = all.substr(0, nameStart);
    const std::string name = all.substr(nameStart);
    // Only the name is searched, so a point in a folder does not count: "a.b\hall" has no
    // extension.
    const size_t point = name.find_last_of('.');
    if (point == std::string::npos) {
        parts.fileName = name;
    } else {
        parts.fileName = name.substr(0, point);
        parts.extension = name.substr(point);
    }
    return parts;
}

std::string FileNamePart(const char* path)
{
    return SplitPath(path).fileName;
}

std::string WithoutExtension(const char* path)
{
    const PathParts parts = SplitPath(path);
    return parts.folder + parts.fileName;
}
