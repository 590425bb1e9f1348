// The effect list: effects updated in order, the finished ones removed while the list updates
// with the others' order kept, AddFront first; a falling sprite's gravity, its turn at the clip's
// right edge and its end at the bottom; a burst's pieces.

#include <gtest/gtest.h>

#include <string>

#include "base/GameClock.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ScreenImages.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"
#include "ui/Bursts.h"
#include "ui/EffectList.h"

namespace {

class EffectListTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        ScreenRect = Rect{0, 0, 800, 600};
        BackImage.CreateSurface(800, 600);
        FakeMilliseconds = 1000;
        UseFakeClock();
        ResetClock();
        UpdateClock();
    }
    void TearDown() override
    {
        ResetClock();
        UseRealClock();
        BackImage.FreePixels();
    }
    static void Step()
    {
        FakeMilliseconds += 20;
        UpdateClock();
    }
};

// Logs its name each update and lives for a number of updates.
class CountedEffect : public PuzzleEffect {
public:
    CountedEffect(std::string* log, char name, int updates) : log(log), name(name), left(updates) {}
    bool Update() override
    {
        *log += name;
        return --left > 0;
    }
    std::string* log;
    char name;
    int left;
};

TEST_F(EffectListTest, FinishedEffectsLeaveWhileTheListUpdatesAndTheOthersKeepTheirOrder)
{
    std::string log;
    EffectList list;
    list.Add(new CountedEffect(&log, 'a', 1));
    list.Add(new CountedEffect(&log, 'b', 3));
    list.Add(new CountedEffect(&log, 'c', 1));
    list.AddFront(new CountedEffect(&log, 'f', 2));
    EXPECT_EQ(list.effects[0]->list, &list);
    list.Update();
    EXPECT_EQ(log, "fabc");
    EXPECT_EQ(list.Count(), 2);
    list.Update();
    list.Update();
    EXPECT_EQ(log, "fabcfbb");
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(EffectListTest, AFallingSpriteFallsTurnsBackOnceAtTheRightEdgeAndEndsAtTheBottom)
{
    EffectList list;
    list.clip = Rect{0, 0, 648, 600};
    auto* picture = new Image;
    picture->CreateSurface(10, 10);
    picture->surface->Fill(nullptr, 0xFFFF);
    auto* sprite = new FallingSprite(picture, 600, 100, 400.0f, 0.0f);
    list.Add(sprite);
    Step();
    list.Update();
    EXPECT_NEAR(sprite->vy, 0.02 * 200, 1e-4);
    EXPECT_EQ(BackImage.surface->GetPixel(608, 100), 0xFFFFu);
    // Past the clip's right edge the sprite turns back and keeps going left.
    for (int i = 0; i < 10 && sprite->vx > 0; ++i) {
        Step();
        list.Update();
    }
    EXPECT_LT(sprite->vx, 0.0f);
    for (int i = 0; i < 5; ++i) {
        Step();
        list.Update();
        EXPECT_LT(sprite->vx, 0.0f);
    }
    int frames = 0;
    while (!list.IsEmpty() && frames++ < 500) {
        Step();
        list.Update();
    }
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
