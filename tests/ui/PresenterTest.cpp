/*
 * Checks how a screen repairs the back image after drawing on it. Rectangles passed to Invalidate
 * collect in the Presenter's current region, and RestoreBackground later copies the background
 * over them, leaving out the live regions a screen repaints itself. Two regions take turns, so
 * with page flipping a change is undone one frame later than in a window. The fixture shrinks the
 * global screen to 8 x 6 pixels, which lets single pixels prove each rule.
 */
#include <gtest/gtest.h>

#include "display/Display.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "image/SpanRegion.h"
#include "ui/InputReceiver.h"
#include "ui/ScreenPresenter.h"

namespace {

constexpr uint32_t kBackground = 1;
constexpr uint32_t kDrawn = 9;

// A screen that draws a block and reports it; optionally it repaints the left half itself.
class BlockScreen : public InputReceiver {
public:
    // The receiver deletes its background, so the image has to come from new.
    explicit BlockScreen(bool live) : live(live)
    {
        background = new Image;
        background->CreateSurface(8, 6);
        background->surface->Fill(nullptr, kBackground);
    }
    // Filling and reporting belong together: a block that was not reported would never be
    // restored.
    void Draw(const Rect& r)
    {
        BackImage.surface->Fill(&r, kDrawn);
        Invalidate(r.left, r.top, r.right, r.bottom);
    }
    bool HasLiveRegions() override { return live; }
    // Right and bottom edges are exclusive, so this covers columns 0 to 3 over the full height.
    void AddLiveRegions(SpanRegion* into) override { into->AddRect(Rect{0, 0, 4, 6}); }
    bool live;
};

// An 8 x 6 screen whose back image starts as the background.
struct PresenterFixture : ::testing::Test {
    // The screen size and the flipping mode are globals shared with other tests, so they are saved
    // here and put back in TearDown. InitPresenter runs once the small size is in place.
    void SetUp() override
    {
        savedWidth = ScreenWidth;
        savedHeight = ScreenHeight;
        savedRect = ScreenRect;
        savedFlipping = PageFlipping;
        ScreenWidth = 8;
        ScreenHeight = 6;
        ScreenRect = Rect{0, 0, 8, 6};
        BackImage.CreateSurface(8, 6);
        BackImage.surface->Fill(nullptr, kBackground);
        InitPresenter();
    }
    void TearDown() override
    {
        BackImage.FreePixels();
        ScreenWidth = savedWidth;
        ScreenHeight = savedHeight;
        ScreenRect = savedRect;
        PageFlipping = savedFlipping;
    }
    uint32_t At(int x, int y) const { return BackImage.surface->GetPixel(x, y); }

    int savedWidth = 0;
    int savedHeight = 0;
    Rect savedRect;
    bool savedFlipping = false;
};

}  // namespace

TEST_F(PresenterFixture, AWindowRestoresOneFrameLaterPageFlippingTwo)
{
    for (bool flipping : {false, true}) {
        SCOPED_TRACE(flipping ? "page flipping" : "window");
        PageFlipping = flipping;
        // Starts the pass with fresh regions, so nothing reported in the previous mode is restored
        // in this one.
        InitPresenter();
        BackImage.surface->Fill(nullptr, kBackground);
        BlockScreen screen(false);
        // Frame n draws the block.
        screen.RestoreBackground();
        screen.Draw(Rect{1, 1, 3, 3});
        // Frame n + 1.
        screen.RestoreBackground();
        // A single surface plays both pages here, so the pixel reveals which region was used. With
        // flipping, this restore works on the frame before last, which had not drawn the block
        // yet.
        EXPECT_EQ(At(2, 2), flipping ? kDrawn : kBackground);
        // Frame n + 2.
        screen.RestoreBackground();
        EXPECT_EQ(At(2, 2), kBackground);
        EXPECT_EQ(At(1, 1), kBackground);
    }
}

TEST_F(PresenterFixture, LiveRegionsAreLeftToTheScreen)
{
    PageFlipping = false;
    BlockScreen screen(true);
    screen.RestoreBackground();
    // The block covers columns 2 to 5. Columns 2 and 3 fall in the live left half and stay drawn,
    // while 4 and 5 get the background back.
    screen.Draw(Rect{2, 2, 6, 4});
    screen.RestoreBackground();
    for (int x = 2; x < 6; ++x)
        EXPECT_EQ(At(x, 3), x < 4 ? kDrawn : kBackground) << x;

    // Without live regions the whole changed area comes back.
    BlockScreen plain(false);
    plain.Draw(Rect{0, 0, 8, 6});
    plain.RestoreBackground();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(At(x, y), kBackground) << x << "," << y;
}

TEST_F(PresenterFixture, RectanglesAreClampedToTheScreen)
{
    InputReceiver screen;
    // Clamping turns this into columns and rows 0 and 1, which is why (1, 1) is inside and (2, 1)
    // is not.
    screen.Invalidate(-5, -5, 2, 2);
    screen.Invalidate(7, 5, 100, 100);
    screen.Invalidate(20, 1, 30, 2);  // wholly off-screen
    const SpanRegion* current = Presenter.Current();
    EXPECT_TRUE(current->Contains(0, 0));
    EXPECT_TRUE(current->Contains(1, 1));
    EXPECT_FALSE(current->Contains(2, 1));
    EXPECT_TRUE(current->Contains(7, 5));
    Rect box;
    // The box ends at 8 and 6, so neither the overhang to 100 nor the rectangle starting at x 20
    // got past the clamp.
    current->BoundingBox(&box);
    EXPECT_EQ(box.right, 8);
    EXPECT_EQ(box.bottom, 6);

    // Both regions receive a rectangle meant for both pages.
    Presenter.AddRectToBoth(3, 3, 4, 4);
    EXPECT_TRUE(Presenter.Current()->Contains(3, 3));
    EXPECT_TRUE(Presenter.Other()->Contains(3, 3));
    // Swapping empties the new current region and keeps the other.
    Presenter.Swap();
    EXPECT_FALSE(Presenter.Current()->Contains(3, 3));
    // The region that was current until the swap still holds the clamped corner from above.
    EXPECT_TRUE(Presenter.Other()->Contains(0, 0));
    // Null must be accepted by both calls; getting through them is the whole check.
    Presenter.AddRegion(nullptr);
    Presenter.ClipTo(nullptr);
}

TEST_F(PresenterFixture, CopyThroughAndClipWorkOnTheCurrentRegion)
{
    Image source;
    source.CreateSurface(8, 6);
    source.surface->Fill(nullptr, 5);
    // Rows 0 and 1 are reported, then the shape cuts them to columns 2 and 3. Only that 2 x 2
    // block is copied, so (1, 1) fails on the column and (2, 2) on the row.
    Presenter.AddRect(0, 0, 8, 2);
    SpanRegion shape;
    shape.SetRect(2, 0, 4, 6);
    Presenter.ClipTo(&shape);
    Presenter.CopyThrough(&BackImage, &source, 0, 0);
    EXPECT_EQ(At(2, 1), 5u);
    EXPECT_EQ(At(1, 1), kBackground);
    EXPECT_EQ(At(2, 2), kBackground);
}

TEST_F(PresenterFixture, ASmallerBackgroundRestoresOnlyWhatItCovers)
{
    PageFlipping = false;
    InputReceiver screen;
    screen.background = new Image;
    // Covers columns 0 to 2 and rows 0 to 1 of an area reported as 8 x 6. The pixels checked below
    // sit on its last corner, just right of it and just beneath it.
    screen.background->CreateSurface(3, 2);
    screen.background->surface->Fill(nullptr, 7);
    BackImage.surface->Fill(nullptr, kDrawn);
    screen.Invalidate(0, 0, 8, 6);
    screen.RestoreBackground();
    EXPECT_EQ(At(2, 1), 7u);
    EXPECT_EQ(At(3, 1), kDrawn);
    EXPECT_EQ(At(0, 2), kDrawn);

    // No background at all restores nothing.
    InputReceiver bare;
    bare.Invalidate(0, 0, 8, 6);
    bare.RestoreBackground();
    EXPECT_EQ(At(0, 2), kDrawn);
}
