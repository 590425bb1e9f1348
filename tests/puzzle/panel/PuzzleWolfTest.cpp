// The wolf beside the wheel: its moods' timing and sounds (without frames, as with "MOVE_VOLK" 0,
// and with the demo frames), the paw positions by visible rings, the paws following the wheel,
// the leaving, and ring counts outside 1..5.

#include "PanelFixture.h"
#include "base/GameClock.h"
#include "puzzle/panel/PuzzleWolf.h"
#include "sound/SoundScript.h"
#include "support/DataFolder.h"

namespace {

class PuzzleWolfTest : public panelfix::PanelFixture {
protected:
    void Frame(PuzzleWolf* wolf, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Step();
            wolf->Draw(&BackImage);
        }
    }
};

TEST_F(PuzzleWolfTest, AnAngryMoodSoundsAtThreeSeventhsAndEndsAfterTwoSeconds)
{
    PuzzleWolf wolf;
    ListenForSounds();
    wolf.SetMood(true);
    const double start = GameTime();
    EXPECT_TRUE(wolf.IsMoodRunning());
    EXPECT_DOUBLE_EQ(wolf.AngrySoundTime(), start + 2.0 * 3 / 7);
    // A second mood while one runs changes only the head.
    wolf.SetMood(false);
    EXPECT_FALSE(wolf.IsAngry());
    wolf.SetMood(true);
    EXPECT_EQ(wolf.MoodStart(), start);
    while (GameTime() + 0.02 < start + 2.0 * 3 / 7)
        Frame(&wolf);
    EXPECT_EQ(HeardSounds(), "");
    ListenForSounds();
    Frame(&wolf, 2);
    EXPECT_EQ(HeardSounds(), "wolf_angry");
    while (GameTime() < start + 2.01)
        Frame(&wolf);
    EXPECT_FALSE(wolf.IsMoodRunning());
}

TEST_F(PuzzleWolfTest, AJoyfulMoodSoundsAtOnceTheEndSoundOnlyWithFramesAfterAWin)
{
    PuzzleWolf wolf;
    wolf.SetEnded(true, false);
    ListenForSounds();
    wolf.SetMood(false);
    EXPECT_EQ(HeardSounds(), "wolf_lucky");  // no frames: not the end sound
    EXPECT_EQ(wolf.AngrySoundTime(), 0.0);

    DataFolder data;
    ASSERT_TRUE(data.Enter());
    PuzzleWolf loaded;
    loaded.Load(3);
    loaded.SetEnded(true, false);
    ListenForSounds();
    loaded.SetMood(false);
    EXPECT_EQ(HeardSounds(), "wolf_lucky_end");
}

TEST_F(PuzzleWolfTest, PawsStandByTheVisibleRingsAndRingCountsAreClamped)
{
    DataFolder data;
    ASSERT_TRUE(data.Enter());
    struct Case {
        int rings;
        int left;
        int right;
    } cases[] = {{3, 4, 330}, {5, 2, 342}, {1, 22, 320}, {0, 22, 320}, {9, 2, 342}};
    for (const Case& c : cases) {
        PuzzleWolf wolf;
        wolf.Load(c.rings);
        EXPECT_TRUE(wolf.IsLoaded());
        EXPECT_EQ(wolf.LeftPawRect().left, c.left) << c.rings;
        EXPECT_EQ(wolf.RightPawRect().left, c.right) << c.rings;
        EXPECT_EQ(wolf.LeftPawRect().bottom, 600);
    }
}

TEST_F(PuzzleWolfTest, PawsFollowTheWheelAndTheWolfLeavesInASecond)
{
    DataFolder data;
    ASSERT_TRUE(data.Enter());
    PuzzleWolf wolf;
    wolf.Load(3);
    for (int i = 0; i < 50; ++i) {
        Step();
        wolf.Advance(1);
    }
    EXPECT_NEAR(wolf.PawPosition(), 20.0, 0.5);  // one second turning one way
    Step();
    wolf.Advance(0);
    EXPECT_NEAR(wolf.PawPosition(), 20.0, 0.5);

    wolf.SetMood(true);
    Frame(&wolf, 30);
    wolf.StartLeaving();
    const double left = GameTime();
    EXPECT_TRUE(wolf.IsOnScreen());
    while (GameTime() < left + 1.01)
        Frame(&wolf);
    EXPECT_FALSE(wolf.IsOnScreen());
    // A mood running when the wolf left keeps its last phase.
    Frame(&wolf, 100);
    EXPECT_NE(wolf.MoodStart(), 0.0);
}

}  // namespace
