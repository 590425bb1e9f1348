/*
 * Checks how a path is split, with the folder keeping its closing separator and the extension its
 * dot.
 */
#include <gtest/gtest.h>

#include "base/PathParts.h"

TEST(PathParts, FolderFileNameAndExtensionOfGamePaths)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* fileName;
        const char* extension;
    };
    // Only the last dot after the last separator starts an extension: "c:wolf.a.b" gives "wolf.a"
    // and ".b", while "dir.x\\name" has none.
    for (const Case& c : {
             Case{"ted\\rooms\\hall.png", "ted\\rooms\\", "hall", ".png"},
             Case{"ted/wolf.walk", "ted/", "wolf", ".walk"},
             Case{"wolf", "", "wolf", ""},
             Case{"c:wolf.a.b", "c:", "wolf.a", ".b"},
             Case{"dir.x\\name", "dir.x\\", "name", ""},
             Case{"", "", "", ""},
         }) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.fileName, c.fileName) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
    EXPECT_EQ(FileNamePart("ted\\rooms\\hall.png"), "hall");
    EXPECT_EQ(WithoutExtension("ted\\rooms\\hall.png"), "ted\\rooms\\hall");
    // A null path is treated like an empty one.
    EXPECT_EQ(SplitPath(nullptr).fileName, "");
}
