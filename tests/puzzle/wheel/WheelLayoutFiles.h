#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ChunkFile.h"
#include "support/image/ImageTestFolder.h"

// A description of a ".ttl" layout for the tests, written with the game's own chunk writer.
struct TestLayout {
    std::vector<std::string> pictures;  // no picture chunk when empty
    uint32_t announcedPictures = 0;     // the count written, when not 0 (broken files)
    bool lastNameCut = false;           // the last name without its NUL (broken files)
    std::vector<int32_t> radii;
    std::vector<float> angles;
    struct Corner {
        int32_t x;
        int32_t y;
        uint32_t corner;
    };
    std::vector<Corner> corners;
};

// n equal sectors starting at angle start.
inline std::vector<float> EqualAngles(int n, float start = 0.0f)
{
    std::vector<float> angles;
    for (int i = 0; i < n; ++i)
        angles.push_back(start + static_cast<float>(6.283185307179586 * i / n));
    return angles;
}

// Each test works in a picture folder of its own, which is also the image folder.
class WheelFolderTest : public ImageTestFolder {
protected:
    std::string WriteLayout(const std::string& name, const TestLayout& layout) const
    {
        ChunkWriter w(PathOf(name).c_str());
        if (!layout.pictures.empty()) {
            w.BeginChunk(2);
            w.WriteU32(layout.announcedPictures ? layout.announcedPictures
                                                : static_cast<uint32_t>(layout.pictures.size()));
            for (size_t i = 0; i < layout.pictures.size(); ++i) {
                if (layout.lastNameCut && i + 1 == layout.pictures.size())
                    w.WriteBytes(layout.pictures[i].data(), layout.pictures[i].size());
                else
                    w.WriteString(layout.pictures[i].c_str());
            }
            w.EndChunk();
        }
        w.BeginChunk(100);
        w.WriteU32(static_cast<uint32_t>(layout.angles.size()));
        w.WriteU32(static_cast<uint32_t>(layout.radii.size()));
        for (int32_t radius : layout.radii)
            w.WriteI32(radius);
        for (float angle : layout.angles)
            w.WriteF32(angle);
        w.EndChunk();
        for (const TestLayout::Corner& corner : layout.corners) {
            w.BeginChunk(200);
            w.WriteI32(corner.x);
            w.WriteI32(corner.y);
            w.WriteU32(corner.corner);
            w.EndChunk();
        }
        EXPECT_TRUE(w.Close());
        return GamePath(name);
    }

    // Any bytes as a file of the folder; the game path back.
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        FILE* f = std::fopen(PathOf(name).c_str(), "wb");
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return GamePath(name);
    }
};
