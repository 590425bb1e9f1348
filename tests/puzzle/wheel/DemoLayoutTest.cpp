#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "display/DisplayFormat.h"
#include "image/ImageFolders.h"
#include "puzzle/wheel/Wheel.h"

// The demo data's wheel layout, as the game loads it for a puzzle of three rings.
namespace {

constexpr double kPi = 3.141592653589793;

class DemoLayoutTest : public testing::Test {
protected:
    // The game's own folders, from the data folder as the working folder.
    void SetUp() override
    {
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(QUELLORA_BINARY_DIR "/data");
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        SetImageFolder("bmp\\");
        ASSERT_TRUE(wheel.LoadTtl("bmp\\10_5.ttl", 4, ""));
    }
    void TearDown() override { std::filesystem::current_path(saved_); }
    std::filesystem::path saved_;
    Wheel wheel;
};

TEST_F(DemoLayoutTest, ThreeRingsOfTenSectorsWithTheirPicturesAndAnchors)
{
    EXPECT_EQ(wheel.sectorCount, 10);
    EXPECT_EQ(wheel.ringCount, 3);
    ASSERT_EQ(wheel.pictures.count, 4);
    EXPECT_TRUE(wheel.pictures[0]->HasPixels());
    EXPECT_TRUE(wheel.pictures[1]->HasPixels());  // "-3", the empty ring of three visible rings
    EXPECT_FALSE(wheel.pictures[2]->HasPixels());
    EXPECT_TRUE(wheel.pictures[3]->HasPixels());
    for (int s = 0; s < 10; ++s) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 1; k <= 4; ++k)
                EXPECT_NE(wheel.CellAnchor(s, j, k).x, kNoAnchor) << s << " " << j << " " << k;
        }
    }
}

// A lost puzzle turns its wheel to pi - k x step, which must bring sector k straight down.
TEST_F(DemoLayoutTest, TheLostPuzzlesTurnBringsEachSectorDown)
{
    EXPECT_EQ(wheel.SectorAtPoint(256, 100), 0);  // straight up at rest
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(wheel.SectorAt(256, 256 + 200, kPi - 2 * kPi / 10 * k), k) << k;
}

}  // namespace
