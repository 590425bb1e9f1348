#pragma once

#include <string>
#include <vector>

namespace platform {

// The folder calls of the game: paths are game paths (backslashes), found as NativePath finds
// them. A link is never taken for the folder or file it leads to: the game's deletions must not
// follow one out of its own folders.

// The names of the entries of a folder, without "." and "..", in the order the system lists
// them; false when the folder cannot be listed.
bool ListFolder(const char* path, std::vector<std::string>* names);
// A folder itself, not a link to one.
bool IsFolder(const char* path);
// A regular file itself, not a link to one.
bool IsRegularFile(const char* path);
// Anything at all is there (a broken link too).
bool PathExists(const char* path);
// Makes one folder (its parent must exist); false when it was not made, also when it is there.
bool MakeFolder(const char* path);
// Removes a file or a link (never what a link leads to); true when it went.
bool RemoveFile(const char* path);
// Removes an empty folder; true when it went.
bool RemoveFolder(const char* path);
// Moves a file or a folder with everything in it to where nothing is yet: copies it (links as
// links), checks that every copied file holds the same bytes, and only then removes the
// original. When any step fails the copy is removed again and the original stays; false.
bool MoveTree(const char* from, const char* to);

}  // namespace platform
