// The bursts on the demo data's fragment shapes: the shapes loaded once however often they are
// asked for, a ball's burst over once its last piece has fallen off the screen, a heart's once
// its pieces have faded out after two seconds.

#include <gtest/gtest.h>

#include "base/GameClock.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "platform/Clock.h"
#include "support/DataFolder.h"
#include "support/FakeClock.h"
#include "ui/Bursts.h"
#include "ui/EffectList.h"

namespace {

class BurstsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.Enter());
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        ScreenRect = Rect{0, 0, 800, 600};
        BackImage.CreateSurface(800, 600);
        SetImageFolder("bmp\\");
        FakeMilliseconds = 1000;
        UseFakeClock();
        ResetClock();
        UpdateClock();
        picture_.CreateSurface(48, 48);
        picture_.surface->Fill(nullptr, 0xFFFF);
    }
    void TearDown() override
    {
        ResetClock();
        UseRealClock();
        BackImage.FreePixels();
    }

    // Updates the list in frames of 20 ms until it is empty; the seconds that took.
    static double RunUntilEmpty(EffectList* list, double limit)
    {
        const double start = GameTime();
        while (!list->IsEmpty() && GameTime() - start < limit) {
            FakeMilliseconds += 20;
            UpdateClock();
            list->Update();
        }
        return GameTime() - start;
    }

    DataFolder data_;
    Image picture_;
};

TEST_F(BurstsTest, TheShapesAreLoadedOnceAndTheImageFolderIsPutBack)
{
    SetImageFolder("elsewhere\\");
    LoadFragmentFrames();
    LoadHeartFragmentFrames();
    EXPECT_EQ(BlowShapes.count, 12);
    EXPECT_EQ(HeartShapes.count, 8);
    LoadFragmentFrames();
    LoadHeartFragmentFrames();
    FragmentBurst ball;
    HeartBurst heart;
    EXPECT_EQ(BlowShapes.count, 12);
    EXPECT_EQ(HeartShapes.count, 8);
    EXPECT_STREQ(GetImageFolder(), "elsewhere\\");
}

TEST_F(BurstsTest, ABallsBurstEndsOnceItsLastPieceHasFallenOffTheScreen)
{
    // From y 76 a piece thrown down at the most (190 px/s) passes 600 after 1.5 s, one thrown
    // up at the most after 3.5 s.
    EffectList list;
    auto* burst = new FragmentBurst;
    burst->Start(400, 100, 0.0f, 0.0f, &picture_);
    ASSERT_EQ(burst->pieces.count, 12);
    list.Add(burst);
    EXPECT_GT(RunUntilEmpty(&list, 1.45), 1.44);
    EXPECT_EQ(burst->pieces.count, 12);
    EXPECT_LT(RunUntilEmpty(&list, 10.0), 2.5);
}

TEST_F(BurstsTest, AHeartsBurstEndsWhenItsPiecesHaveFadedAfterTwoSeconds)
{
    // Centred at the top edge no piece reaches the bottom within two seconds.
    EffectList list;
    auto* burst = new HeartBurst;
    burst->Start(400, 0, 0.0f, 0.0f, &picture_);
    ASSERT_EQ(burst->pieces.count, 8);
    list.Add(burst);
    EXPECT_GT(RunUntilEmpty(&list, 1.95), 1.94);
    EXPECT_EQ(burst->pieces.count, 8);
    EXPECT_LT(RunUntilEmpty(&list, 10.0), 0.1);
}

TEST_F(BurstsTest, ABurstOfAPictureWithoutPixelsHasNoPiecesAndEndsAtOnce)
{
    EffectList list;
    auto* burst = new FragmentBurst;
    const Image empty;
    burst->Start(400, 100, 0.0f, 0.0f, &empty);
    EXPECT_EQ(burst->pieces.count, 0);
    list.Add(burst);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
