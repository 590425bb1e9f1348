#include <gtest/gtest.h>

#include <memory>

#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/MouseCursor.h"
#include "draw/Transition.h"
#include "image/Image.h"
#include "platform/Message.h"
#include "platform/Video.h"

namespace {

// Every picture pixel holds its own position, so a target pixel tells where it came from.
uint32_t Mark(int x, int y)
{
    return static_cast<uint32_t>(1 + (x & 0xFF) + ((y & 0x7F) << 8));
}

struct Pictures {
    Pictures(int pictureWidth, int pictureHeight, int targetWidth, int targetHeight)
    {
        picture.CreateSurface(pictureWidth, pictureHeight);
        target.CreateSurface(targetWidth, targetHeight);
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                picture.surface->SetPixel(x, y, Mark(x, y));
        target.surface->Fill(nullptr, 0);
    }
    uint32_t At(int x, int y) const { return target.surface->GetPixel(x, y); }
    Image picture;
    Image target;
};

// Steps an effect as the frame loop does, with a fixed frame time; the number of steps taken.
int RunToEnd(TransitionEffect* effect, double frameTime, int limit = 1000)
{
    int steps = 0;
    for (bool goOn = true; goOn && steps < limit; ++steps) {
        effect->frameTime = frameTime;
        goOn = effect->Step();
        effect->frameCount += 1;
        effect->elapsed += frameTime;
    }
    return steps;
}

}  // namespace

TEST(Transition, OnlyTheEightKindsExist)
{
    Pictures p(4, 4, 4, 4);
    for (int kind : {8, -1, 1000}) {
        EXPECT_EQ(CreateTransition(&p.target, &p.picture, kind), nullptr) << kind;
    }
    for (int kind = 0; kind < kTransitionKinds; ++kind) {
        std::unique_ptr<TransitionEffect> effect(CreateTransition(&p.target, &p.picture, kind));
        EXPECT_NE(effect, nullptr) << kind;
    }
}

TEST(Transition, DiagonalDissolveVisitsCellsByAntiDiagonals)
{
    Pictures p(16, 16, 16, 16);
    TileDissolve dissolve(&p.target, &p.picture, true);
    const int expected[4][4] = {{0, 2, 5, 9}, {1, 4, 8, 10}, {3, 7, 11, 13}, {6, 12, 14, 15}};  // [cy][cx]
    ASSERT_EQ(dissolve.order.count, 16);
    for (int step = 0; step < 16; ++step) {
        const TileDissolve::Cell& cell = *dissolve.order[step];
        EXPECT_EQ(expected[cell.cy][cell.cx], step) << cell.cx << "," << cell.cy;
    }
    // Its fourth step (i = 3) reveals every pixel with x mod 4 = 0 and y mod 4 = 2.
    dissolve.frameCount = 3;
    EXPECT_TRUE(dissolve.Step());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(p.At(x, y), x % 4 == 0 && y % 4 == 2 ? Mark(x, y) : 0u) << x << "," << y;
    EXPECT_TRUE(dissolve.presentInFlipMode);
}

TEST(Transition, DissolvesTakeTheirCellCountPlusOneFrame)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        Pictures p(24, 16, 24, 16);
        std::unique_ptr<TransitionEffect> effect(CreateTransition(&p.target, &p.picture, kind));
        const int cells = kind == 0 ? 16 : 64;
        // However long the frames are, the dissolve counts frames.
        EXPECT_EQ(RunToEnd(effect.get(), 5.0), cells + 1);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(p.At(x, y), Mark(x, y)) << x << "," << y;
    }
    // The row order visits (i mod 8, i / 8).
    Pictures p(8, 8, 8, 8);
    TileDissolve rows(&p.target, &p.picture, false);
    EXPECT_EQ(rows.order[11]->cx, 3);
    EXPECT_EQ(rows.order[11]->cy, 1);
}

TEST(Transition, StretchWipeBandsFollowTheAnchor)
{
    struct Case {
        int kind;
        int start;
    };
    // At elapsed 0.5 a 600-row picture shows 300 rows, each from picture row 2 i.
    for (Case c : {Case{2, 0}, Case{3, 300}, Case{4, 150}}) {
        SCOPED_TRACE(c.kind);
        Pictures p(4, 600, 4, 600);
        std::unique_ptr<TransitionEffect> effect(CreateTransition(&p.target, &p.picture, c.kind));
        effect->elapsed = 0.5;
        EXPECT_TRUE(effect->Step());
        for (int y = 0; y < 600; ++y) {
            const bool inBand = y >= c.start && y < c.start + 300;
            ASSERT_EQ(p.At(3, y), inBand ? Mark(3, 2 * (y - c.start)) : 0u) << y;
        }
    }
    // The first step sees elapsed 0 and shows a band of 1 %; the wipe ends at one second.
    Pictures p(4, 600, 4, 600);
    std::unique_ptr<TransitionEffect> wipe(CreateTransition(&p.target, &p.picture, 2));
    EXPECT_TRUE(wipe->Step());
    EXPECT_EQ(p.At(0, 5), Mark(0, 500));
    EXPECT_EQ(p.At(0, 6), 0u);
    EXPECT_EQ(RunToEnd(wipe.get(), 0.25), 5);  // elapsed 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(p.At(2, 599), Mark(2, 599));
}

TEST(Transition, SlidesRunAtFiveHundredPixelsASecond)
{
    // Kind 5: the first step reveals the rows above 500 x FrameTime rounded.
    Pictures p(4, 600, 4, 600);
    std::unique_ptr<TransitionEffect> reveal(CreateTransition(&p.target, &p.picture, 5));
    reveal->frameTime = 0.0213;  // 10.65 pixels: 11 rows
    EXPECT_TRUE(reveal->Step());
    EXPECT_EQ(p.At(1, 10), Mark(1, 10));
    EXPECT_EQ(p.At(1, 11), 0u);
    EXPECT_EQ(reveal->presentRect.bottom, 11);
    // A 600-row picture takes 1.2 s: with 1/32 s frames the 39th step is the last.
    reveal.reset(CreateTransition(&p.target, &p.picture, 5));
    const int steps = RunToEnd(reveal.get(), 1.0 / 32);
    EXPECT_EQ(steps, 39);
    EXPECT_GE(steps / 32.0, 1.2);

    // Kind 6: the picture drops in from above, its bottom row at row p - 1.
    Pictures q(4, 600, 4, 600);
    std::unique_ptr<TransitionEffect> drop(CreateTransition(&q.target, &q.picture, 6));
    drop->frameTime = 0.1;  // 50 rows
    EXPECT_TRUE(drop->Step());
    EXPECT_EQ(q.At(0, 0), Mark(0, 550));
    EXPECT_EQ(q.At(0, 49), Mark(0, 599));
    EXPECT_EQ(q.At(0, 50), 0u);
}

TEST(Transition, BandsSlideInFromAlternateSides)
{
    // At position 400 on an 800-wide picture even bands stand at x = -400, odd ones at x = 400.
    Pictures p(800, 40, 800, 40);
    BandSlide bands(&p.target, &p.picture);
    bands.position = 400.0;
    bands.frameTime = 0.0;
    EXPECT_TRUE(bands.Step());
    EXPECT_EQ(p.At(0, 0), Mark(400, 0));    // band 0, 2 rows high
    EXPECT_EQ(p.At(399, 1), Mark(799, 1));
    EXPECT_EQ(p.At(400, 1), 0u);
    EXPECT_EQ(p.At(400, 2), Mark(0, 2));    // band 1
    EXPECT_EQ(p.At(399, 3), 0u);
    // 1000 pixels a second: 800 pixels take 0.8 s.
    BandSlide fresh(&p.target, &p.picture);
    EXPECT_EQ(RunToEnd(&fresh, 0.1), 8);
    EXPECT_EQ(p.At(10, 39), Mark(10, 39));
}

TEST(Transition, EveryKindCopiesOnlyWhereBothPicturesReach)
{
    struct Size {
        int pictureWidth, pictureHeight, targetWidth, targetHeight;
    };
    for (Size s : {Size{40, 60, 20, 30}, Size{20, 30, 40, 60}, Size{40, 20, 20, 40}}) {
        for (int kind = 0; kind < kTransitionKinds; ++kind) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " picture " << s.pictureWidth << "x"
                                              << s.pictureHeight << " target " << s.targetWidth << "x"
                                              << s.targetHeight);
            Pictures p(s.pictureWidth, s.pictureHeight, s.targetWidth, s.targetHeight);
            std::unique_ptr<TransitionEffect> effect(CreateTransition(&p.target, &p.picture, kind));
            RunToEnd(effect.get(), 0.05);
            // Inside the overlap the picture stands where it belongs (the dissolve and the
            // wipes fill all of it; rows a short picture cannot reach stay black).
            EXPECT_EQ(p.At(0, 0), Mark(0, 0));
            for (int y = 0; y < s.targetHeight; ++y) {
                for (int x = 0; x < s.targetWidth; ++x) {
                    const bool covered = x < s.pictureWidth && y < s.pictureHeight;
                    if (!covered) {
                        ASSERT_EQ(p.At(x, y), 0u) << x << "," << y;
                    }
                }
            }
        }
    }
}

namespace {

intptr_t ActivatingProcedure(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    if (id == platform::MsgActivateApp)
        AppActive = wParam != 0;
    if (id == platform::MsgDestroy)
        platform::PostQuitMessage();
    return platform::DefaultWindowProcedure(id, wParam, lParam);
}

// A headless window whose input script closes it at a given frame.
struct TransitionLoop : ::testing::Test {
    void Open(const char* script)
    {
        platform::ResetMessageQueue();
        platform::UseInputScript(script);
        ASSERT_TRUE(platform::CreateGameWindow("Transition", 101, false, 64, 48, ActivatingProcedure));
    }
    void TearDown() override
    {
        if (platform::GameWindowExists())
            platform::DestroyGameWindow();
        platform::ResetMessageQueue();
        platform::UseInputScript(nullptr);
        AppActive = false;
    }
};

}  // namespace

TEST_F(TransitionLoop, RunsInItsOwnFrameLoopAndShowsTheCursorAgain)
{
    Open("1000 quit\n");
    for (int kind : {0, 5, 7}) {
        SCOPED_TRACE(kind);
        Pictures p(64, 60, 64, 60);  // 20 bands of 3 rows
        SoftwareCursor.Show();
        const uint32_t frames = platform::FramesStarted();
        EXPECT_TRUE(RunTransition(&p.target, &p.picture, kind));
        EXPECT_GT(platform::FramesStarted(), frames);
        EXPECT_TRUE(SoftwareCursor.IsVisible());
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(p.At(x, y), Mark(x, y)) << x << "," << y;
    }
}

TEST_F(TransitionLoop, KindsOutsideTheEightAreRefusedUntouched)
{
    Open("1000 quit\n");
    Pictures p(8, 8, 8, 8);
    const uint32_t frames = platform::FramesStarted();
    EXPECT_FALSE(RunTransition(&p.target, &p.picture, 8));
    EXPECT_FALSE(RunTransition(&p.target, &p.picture, -1));
    EXPECT_EQ(platform::FramesStarted(), frames);
    EXPECT_EQ(p.At(0, 0), 0u);
}

TEST_F(TransitionLoop, ClosingTheWindowEndsTheApplication)
{
    Open("3 quit\n");
    Pictures p(64, 48, 64, 48);
    EXPECT_THROW(RunTransition(&p.target, &p.picture, 1), ThrowEndApplication);
}
