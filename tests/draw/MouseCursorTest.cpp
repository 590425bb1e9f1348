/*
 * Draws a solid 4 x 4 cursor into a tiny back image and compares whole pages pixel by pixel, with
 * a single page and with two pages swapped by hand. The fixture replaces the global screen size,
 * ScreenRect, PageFlipping and the BackImage surface, and puts the saved globals back afterwards.
 * The tests that draw choose PageFlipping first, place the mouse through OnMouseMessage, call
 * Draw, and then check what is left on the page.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Input.h"
#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "image/Sprite.h"
#include "platform/Message.h"

namespace {

// Bit 15 is set here and masked out in FillPattern, so a background pixel can't be counted as part
// of the cursor.
constexpr uint32_t kCursorColour = 0xABCD;

void MoveMouse(int x, int y)
{
    // The position is packed with x in the low 16 bits and y above them, so (14, 10) becomes
    // 0xA000E; a negative x would overwrite y's bits.
    OnMouseMessage(platform::MsgMouseMove, 0, x | y << 16);
}

std::vector<uint32_t> Pixels(const platform::Surface* s)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < s->Height(); ++y)
        for (int x = 0; x < s->Width(); ++x)
            out.push_back(s->GetPixel(x, y));
    return out;
}

void FillPattern(platform::Surface* s, uint32_t seed)
{
    // Steps of 7 and 131 give each pixel of a 16 x 12 page its own value, as a row spans only 15 *
    // 7 = 105, so a background put back one pixel off shows up.
    for (int y = 0; y < s->Height(); ++y)
        for (int x = 0; x < s->Width(); ++x)
            s->SetPixel(x, y, (seed + x * 7 + y * 131) & 0x7FFF);
}

// A 16 x 12 screen and a cursor whose animation is one solid 4 x 4 frame.
struct CursorFixture : ::testing::Test {
    void SetUp() override
    {
        saved = {ScreenWidth, ScreenHeight, ScreenRect, PageFlipping};
        ScreenWidth = 16;
        ScreenHeight = 12;
        ScreenRect = Rect{0, 0, 16, 12};
        BackImage.CreateSurface(16, 12);
        FillPattern(BackImage.surface, 1);
        Image* frame = new Image;
        frame->CreateSurface(4, 4);
        frame->surface->Fill(nullptr, kCursorColour);
        cursor.sprite.frames.Add(frame);
        cursor.defaultAnimation = new SpriteAnimation(&cursor.sprite);
        cursor.defaultAnimation->Append(1.0f, frame);
        cursor.Show();
    }
    void TearDown() override
    {
        BackImage.FreePixels();
        ScreenWidth = saved.width;
        ScreenHeight = saved.height;
        ScreenRect = saved.rect;
        PageFlipping = saved.flipping;
    }
    int CursorPixels(const platform::Surface* s) const
    {
        int n = 0;
        for (uint32_t p : Pixels(s))
            n += p == kCursorColour;
        return n;
    }

    struct {
        int width, height;
        Rect rect;
        bool flipping;
    } saved;
    MouseCursor cursor;
};

}  // namespace

TEST_F(CursorFixture, AWindowGetsTheCursorOnlyForThePresentation)
{
    PageFlipping = false;
    struct Place {
        int x, y;
        bool centred;
        int visible;  // cursor pixels on the screen
    };
    // Inside, cut at the right and bottom, and (centred on the corner) cut at the left and top.
    for (Place p : {Place{5, 5, false, 16}, Place{14, 10, false, 4}, Place{0, 0, true, 4}}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        // Centred, the 4 x 4 frame has its hot spot at (2, 2), so at (0, 0) it covers -2 to 1 and
        // 2 x 2 pixels show. Uncentred at (14, 10), only columns 14 and 15 and rows 10 and 11
        // show.
        cursor.SetAnimation(p.centred ? cursor.defaultAnimation : nullptr, p.centred);
        MoveMouse(p.x, p.y);
        const std::vector<uint32_t> before = Pixels(BackImage.surface);
        cursor.Draw();
        EXPECT_EQ(CursorPixels(BackImage.surface), p.visible);
        const Rect last = cursor.LastRect();
        EXPECT_GE(last.left, 0);
        EXPECT_LE(last.right, 16);
        EXPECT_EQ(last.Width() * last.Height(), p.visible);
        cursor.RestoreBackground();
        EXPECT_EQ(Pixels(BackImage.surface), before);
    }
}

TEST_F(CursorFixture, EachFlippedPageGetsItsOwnBackgroundBack)
{
    PageFlipping = true;
    platform::Surface* front = new platform::Surface(16, 12, BackImage.surface->Format());
    FillPattern(front, 500);
    // What the game last drew into each page: [0] the page that starts in the back.
    std::vector<uint32_t> drawn[2] = {Pixels(BackImage.surface), Pixels(front)};
    const int positions[][2] = {{3, 3}, {14, 11}, {8, 0}, {15, 5}, {0, 11}, {6, 6}};
    int back = 0;
    for (const auto& pos : positions) {
        MoveMouse(pos[0], pos[1]);
        cursor.Draw();
        EXPECT_GT(CursorPixels(BackImage.surface), 0);
        BackImage.surface->SwapPixels(*front);  // the flip
        back = 1 - back;
        EXPECT_GT(CursorPixels(front), 0);  // shown with the cursor
        // The page now in the back needs its own background, not the newest one. Round 1 draws at
        // (3, 3) on page 0 and brings up page 1, which has no cursor yet; round 2 draws at (14,
        // 11) on page 1 and brings back page 0, where (3, 3) must be repaired.
        cursor.RestoreBackground();
        ASSERT_EQ(Pixels(BackImage.surface), drawn[back]) << pos[0] << "," << pos[1];
    }
    front->Release();
}

TEST_F(CursorFixture, ForgottenBackgroundsAreNotDrawnBack)
{
    PageFlipping = false;
    MoveMouse(2, 2);
    cursor.Draw();
    cursor.ForgetBackgrounds();
    cursor.RestoreBackground();
    EXPECT_EQ(CursorPixels(BackImage.surface), 16);  // nothing stale came back over it
}

TEST_F(CursorFixture, HiddenCursorDrawsNothingAndHasNoRectangle)
{
    PageFlipping = false;
    MoveMouse(4, 4);
    EXPECT_EQ(cursor.CurrentRect().Width(), 4);
    cursor.Hide();
    EXPECT_TRUE(cursor.CurrentRect().IsEmpty());
    const std::vector<uint32_t> before = Pixels(BackImage.surface);
    cursor.Draw();
    EXPECT_EQ(Pixels(BackImage.surface), before);
    cursor.Show();
    cursor.Draw();
    cursor.HideAndRestore();
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_EQ(Pixels(BackImage.surface), before);
}

TEST_F(CursorFixture, ACentredAnimationPutsTheHotSpotInItsMiddle)
{
    Sprite sprite;
    Image* big = new Image;
    big->CreateSurface(32, 32);
    sprite.frames.Add(big);
    SpriteAnimation animation(&sprite);
    animation.Append(0.5f, big);
    cursor.SetAnimation(&animation, true);
    EXPECT_EQ(cursor.hotX, 16);
    EXPECT_EQ(cursor.hotY, 16);
    MoveMouse(20, 20);
    // 20 - 16 = 4 and 4 + 32 = 36: this rectangle runs past the 16-pixel screen, whereas LastRect
    // is cut to it.
    EXPECT_EQ(cursor.CurrentRect().left, 4);
    EXPECT_EQ(cursor.CurrentRect().right, 36);
    // The cursor outlives the local sprite and animation, so it goes back to its default before
    // they are destroyed.
    cursor.SetAnimation(nullptr, false);
    EXPECT_EQ(cursor.hotX, 0);
    EXPECT_EQ(cursor.hotY, 0);
    EXPECT_EQ(cursor.CurrentRect().right, 24);  // the default 4 x 4 again
}
