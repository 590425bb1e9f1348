/*
 * Checks which pixels a draw list paints through a depth plane and in what order its pictures
 * cover each other. The tests fill the list with one-colour pictures as wide as the target, draw
 * it, and read the row back, so the value left in a pixel tells which picture painted it last. The
 * target starts at 0, so a 0 in the row means that no picture reached that pixel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/DisplayFormat.h"
#include "image/Image.h"
#include "quest/DrawList.h"

namespace {

// A strip of four pixels whose depths are 0, 100, 200 and 255, and one-colour pictures as wide.
class DrawListTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        ASSERT_TRUE(target.CreateSurface(4, 1));
        target.surface->Fill(nullptr, 0);
        std::memcpy(depth, kDepths, sizeof depth);
    }

    // The fixture owns the picture until the test ends, so the raw pointer given to the list stays
    // good through Draw.
    Image* Picture(uint32_t pixel)
    {
        auto* picture = new Image;
        picture->CreateSurface(4, 1);
        picture->surface->Fill(nullptr, pixel);
        pictures.emplace_back(picture);
        return picture;
    }

    std::vector<uint32_t> Row() const
    {
        std::vector<uint32_t> row;
        for (int x = 0; x < 4; ++x)
            row.push_back(target.surface->GetPixel(x, 0));
        return row;
    }

    static constexpr uint8_t kDepths[4] = {0, 100, 200, 255};
    Image target;
    uint8_t depth[4];
    std::vector<std::unique_ptr<Image>> pictures;
    DrawList list;
};

TEST_F(DrawListTest, APictureShowsOnlyWhereTheDepthIsAtMostItsLayer)
{
    struct Case {
        uint8_t layer;
        std::vector<uint32_t> expected;
    } cases[] = {
        {0, {7, 0, 0, 0}},
        {100, {7, 7, 0, 0}},
        {199, {7, 7, 0, 0}},
        {200, {7, 7, 7, 0}},
        {254, {7, 7, 7, 0}},
        {255, {7, 7, 7, 7}},  // everywhere, whatever the plane says
    };
    for (const Case& c : cases) {
        target.surface->Fill(nullptr, 0);
        list.Add(Picture(7), 0, 0, c.layer, 0);
        list.Draw(&target, depth, nullptr);
        EXPECT_EQ(Row(), c.expected) << "layer " << int(c.layer);
        // Draw has to empty the list, or the pictures of one case would show up in the next.
        EXPECT_TRUE(list.entries.empty());
    }
}

TEST_F(DrawListTest, EntriesAreDrawnByLayerThenOrderWhateverTheyCameIn)
{
    // Added back to front: the deeper layer and, within a layer, the higher order must win.
    list.Add(Picture(3), 0, 0, 200, 10);
    list.Add(Picture(2), 0, 0, 200, 0);
    // Order 0x80 is the highest of the three, yet this picture ends up underneath: order decides
    // only between equal layers.
    list.Add(Picture(1), 0, 0, 100, 0x80);
    list.Draw(&target, depth, nullptr);
    EXPECT_EQ(Row(), (std::vector<uint32_t>{3, 3, 3, 0}));
}

TEST_F(DrawListTest, WithoutADepthPlaneEveryEntryDrawsEverywhere)
{
    // With a plane, layer 0 would reach the first pixel only.
    list.Add(Picture(5), 0, 0, 0, 0);
    list.Add(nullptr, 0, 0, 0, 0);  // a missing frame is no entry
    EXPECT_EQ(list.entries.size(), 1u);
    list.Draw(&target, nullptr, nullptr);
    EXPECT_EQ(Row(), (std::vector<uint32_t>{5, 5, 5, 5}));
}

}  // namespace
