#include <gtest/gtest.h>

#include <vector>

#include "puzzle/wheel/WheelLayoutFiles.h"
#include "display/Display.h"
#include "imagewriters/ImageWriters.h"
#include "puzzle/ball/Ball.h"

namespace {

// A 64 x 64 ball sprite (a red disc on transparent), a 48 x 48 shadow of half darkness and a
// 16 x 16 white spot, written into the test's image folder.
class BallPicturesTest : public WheelFolderTest {
protected:
    void SetUp() override
    {
        WheelFolderTest::SetUp();
        WriteRgba("ball.png", 64, 64, [](int x, int y, uint8_t* p) {
            const int dx = x - 32, dy = y - 32;
            const bool inside = dx * dx + dy * dy < 31 * 31;
            p[0] = 220, p[1] = 30, p[2] = 30, p[3] = inside ? 255 : 0;
        });
        WriteRgba("ball_shadow.png", 48, 48, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 0, p[3] = 128; });
        WriteRgba("ball_spot.png", 16, 16, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 255, p[3] = 100; });
        target.CreateSurface(800, 600);
        target.surface->Fill(nullptr, grey);
        ball.Load("ball", 128, 1.0f);
        ball.visibility = 1.0;
    }

    template <typename Paint>
    void WriteRgba(const char* name, int w, int h, Paint paint)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                paint(x, y, &pixels[(static_cast<size_t>(y) * w + x) * 4]);
        ASSERT_TRUE(imagewriters::WritePngFile(PathOf(name), w, h, 4, pixels.data()));
    }

    int CountChanged(const Rect& inside) const
    {
        int n = 0;
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x)
                n += target.surface->GetPixel(x, y) != grey;
        return n;
    }
    int CountChangedOutside(const Rect& box) const
    {
        int n = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                n += !box.Contains(x, y) && target.surface->GetPixel(x, y) != grey;
        return n;
    }

    const uint32_t grey = 0x8410;  // 5-6-5 mid grey
    Image target;
    Ball ball{272, 336, 0, 0};
};

TEST_F(BallPicturesTest, LoadMakesTheHalfSizePictures)
{
    EXPECT_EQ(ball.radius, 16.0);
    EXPECT_EQ(ball.rimRadius, 112.0);
    EXPECT_EQ(ball.picture.width, 32);
    EXPECT_NE(ball.picture.alpha, nullptr);
    EXPECT_EQ(ball.sprite.width, 32);
    EXPECT_EQ(ball.sprite.alpha, nullptr);
    EXPECT_EQ(ball.shadowWork.width, 48);
    EXPECT_EQ(ball.spotWork.width, 16);
    EXPECT_EQ(ball.vx, 100.0);
}

TEST_F(BallPicturesTest, AtTheCentreTheShadowLiesThirteenUpAndLeft)
{
    int ox = 0;
    int oy = 0;
    ball.ShadowOffset(&ox, &oy);
    EXPECT_EQ(ox, -13);
    EXPECT_EQ(oy, -13);
    const Rect r = ball.GetRect();
    EXPECT_EQ(r.left, 256);
    EXPECT_EQ(r.top, 320);
    EXPECT_EQ(r.right, 259 + 48);
    EXPECT_EQ(r.bottom, 323 + 48);
}

TEST_F(BallPicturesTest, RenderingStaysInsideTheBallsRectangle)
{
    ball.Redraw(true);
    ball.Draw(&target, true);
    const Rect r = ball.GetRect();
    EXPECT_EQ(CountChangedOutside(r), 0);
    // The ball's middle shows the sprite's red.
    const uint32_t middle = target.surface->GetPixel(272, 336);
    EXPECT_GT(middle >> 11, 20u);
    const int whole = CountChanged(Rect{256, 320, 288, 352});

    // At half visibility the ball is half the size.
    target.surface->Fill(nullptr, grey);
    ball.visibility = 0.5;
    ball.Draw(&target, true);
    EXPECT_EQ(CountChangedOutside(r), 0);
    const int half = CountChanged(Rect{256, 320, 288, 352});
    EXPECT_LT(half, whole);
    // 12 pixels from the middle lies outside the half-size ball: only the shadow is there.
    EXPECT_LE(target.surface->GetPixel(272 + 12, 336) >> 11, 16u);

    // Nothing at all when not asked to draw in full.
    target.surface->Fill(nullptr, grey);
    ball.Draw(&target, false);
    EXPECT_EQ(CountChangedOutside(Rect{}), 0);
}

TEST_F(BallPicturesTest, AParkedBallIsPaintedInAndComesOutAgain)
{
    Image background;
    background.CreateSurface(800, 600);
    background.surface->Fill(nullptr, grey);
    ball.background = &background;
    ball.x = 316;
    ball.y = -33;  // reserve slot 0
    ball.ParkAt(&background, 0, 0);
    ball.DrawParkedAt(&background, 0, 0);
    EXPECT_TRUE(ball.IsParked());
    EXPECT_FALSE(ball.IsInPlay());
    EXPECT_NE(background.surface->GetPixel(588, 303), grey);

    // A parked ball does not draw itself each frame.
    ball.Draw(&target, true);
    EXPECT_EQ(CountChangedOutside(Rect{}), 0);

    ball.Unpark();
    EXPECT_FALSE(ball.IsParked());
    EXPECT_EQ(background.surface->GetPixel(588, 303), grey);
    // The next frame (two with page flipping) is skipped while the screen's restoring catches up.
    const bool flipping = PageFlipping;
    PageFlipping = false;
    ball.ParkAt(&background, 0, 0);
    ball.Unpark();
    PageFlipping = flipping;
    EXPECT_EQ(ball.skipDraws, 1);
    ball.Draw(&target, true);
    EXPECT_EQ(CountChangedOutside(Rect{}), 0);
    ball.Draw(&target, true);
    EXPECT_GT(CountChangedOutside(Rect{}), 0);
}

}  // namespace
