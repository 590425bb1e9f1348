#include <gtest/gtest.h>

#include <memory>

#include "quest/QuestClock.h"
#include "display/DisplayFormat.h"
#include "image/Sprite.h"
#include "quest/QuestScreen.h"
#include "quest/objects/QuestAnimation.h"

namespace {

// An animation of frames w x h on a path, on a bare quest screen whose draw list shows what was
// drawn.
class QuestAnimationTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        frame = new Image;
        frame->CreateSurface(40, 30);
        sprite.frames.Add(frame);  // the sprite's frames give the animation its frame size
        screen = std::make_unique<QuestScreen>();
    }

    std::unique_ptr<QuestAnimation> Make(const std::vector<OutlinePointRecord>& points, int frames, float frameTime,
                                         int32_t repeat, uint32_t horizontal = 0, uint32_t vertical = 0)
    {
        AnimationRecord record;
        record.outline = OutlineRecord{"a", points};
        record.repeat = repeat;
        record.horizontalAnchor = horizontal;
        record.verticalAnchor = vertical;
        auto animation = std::make_unique<QuestAnimation>(record);
        animation->animation = new SpriteAnimation(&sprite);
        for (int i = 0; i < frames; ++i)
            animation->animation->Append(frameTime, frame);
        animation->Setup();
        return animation;
    }

    // How long the animation keeps drawing after it was started.
    double RunTime(QuestAnimation* animation)
    {
        animation->Activate(nullptr);
        const double start = GameTime();
        double last = start;
        clock.Run(20.0, [&] {
            screen->Draws().Clear();
            animation->Update();
            if (!screen->Draws().entries.empty())
                last = GameTime();
        });
        return last - start;
    }

    QuestClock clock;
    Sprite sprite;
    Image* frame = nullptr;  // owned by the sprite
    std::unique_ptr<QuestScreen> screen;
};

TEST_F(QuestAnimationTest, RepeatsCountPathLengthsOrAnimationLengths)
{
    // Repeat 2 on a path of 3 s runs 6 s; repeat -3 of a 0.5 s animation runs 1.5 s.
    auto byPath = Make({{0, 0, 0, 1.0f}, {10, 0, 0, 2.0f}, {20, 0, 0, 0.0f}}, 2, 0.25f, 2);
    EXPECT_NEAR(RunTime(byPath.get()), 6.0, 0.06);
    EXPECT_FALSE(byPath->running);
    auto byFrames = Make({{0, 0, 0, 1.0f}}, 2, 0.25f, -3);
    EXPECT_NEAR(RunTime(byFrames.get()), 1.5, 0.06);
    // Activated again, it plays again.
    EXPECT_NEAR(RunTime(byFrames.get()), 1.5, 0.06);
}

TEST_F(QuestAnimationTest, AStoppedAnimationDrawsNothingAndActivatingARunningOneChangesNothing)
{
    auto animation = Make({{5, 5, 7, 0.0f}}, 2, 0.25f, 0);
    animation->Update();
    EXPECT_TRUE(screen->Draws().entries.empty());
    animation->Activate(nullptr);
    const double start = animation->startTime;
    clock.Frame();
    animation->Activate(nullptr);
    EXPECT_EQ(animation->startTime, start);
    animation->Update();
    ASSERT_EQ(screen->Draws().entries.size(), 1u);
    EXPECT_EQ(screen->Draws().entries[0].layer, 7);  // the points' layer
    EXPECT_EQ(screen->Draws().entries[0].order, 2);
}

TEST_F(QuestAnimationTest, AnchorsHangTheFrameFromThePathPosition)
{
    struct Case {
        uint32_t horizontal, vertical;
        int x, y;
        int32_t pathX = 100, pathY = 200;
    } cases[] = {
        {0, 0, 100, 200},
        {1, 2, 80, 170},  // bottom centre on the path
        {2, 1, 60, 185},
        {7, 9, 60, 170},  // any other value: right or bottom edge
        // A path at the edge of int: the frame stays at the edge instead of wrapping round.
        {2, 2, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        auto animation = Make({{c.pathX, c.pathY, 0, 0.0f}}, 1, 1.0f, 0, c.horizontal, c.vertical);
        screen->Draws().Clear();
        animation->SetTime(0.0, false);
        ASSERT_EQ(screen->Draws().entries.size(), 1u);
        EXPECT_EQ(screen->Draws().entries[0].x, c.x) << c.horizontal << "," << c.vertical;
        EXPECT_EQ(screen->Draws().entries[0].y, c.y) << c.horizontal << "," << c.vertical;
        int px = 0;
        int py = 0;
        animation->Position(&px, &py);
        EXPECT_EQ(px, c.x);
        EXPECT_EQ(py, c.y);
    }
}

}  // namespace
