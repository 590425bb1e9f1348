/*
 * Pins the volume and pan conversions to exact numbers, so a change in a curve or its rounding
 * shows at once. The checks cover whole volumes, their way back, screen columns and the balance
 * curve beneath, in range and beyond it.
 */
#include <gtest/gtest.h>

#include "sound/MusicStreamer.h"
#include "sound/VolumeLaw.h"

// The round trip needs 256 distinct attenuations: 254 gives -3 and 255 gives 0, so even the
// loudest steps stay apart.
TEST(VolumeLaw, EveryVolumeRoundTripsAndTheMusicLawAgrees)
{
    for (int v = 0; v <= 255; ++v) {
        EXPECT_EQ(DsToVolume(VolumeToDs(v)), v) << v;
        EXPECT_EQ(MusicVolumeToAttenuation(v), VolumeToDs(v)) << v;
    }
}

TEST(VolumeLaw, KnownValues)
{
    const struct {
        int volume, ds;
    } cases[] = {{0, -10000}, {100, -711}, {128, -512}, {200, -174}, {254, -3}, {255, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeToDs(c.volume), c.ds) << c.volume;
        EXPECT_EQ(DsToVolume(c.ds), c.volume) << c.ds;
    }
}

TEST(VolumeLaw, ValuesOutsideTheRangesAreClamped)
{
    // A hand-edited settings file may hold anything; the logarithm of a negative is no number.
    EXPECT_EQ(VolumeToDs(-5), -10000);
    EXPECT_EQ(VolumeToDs(1000), 0);
    EXPECT_EQ(MusicVolumeToAttenuation(-5), -10000);
    EXPECT_EQ(MusicVolumeToAttenuation(300), 0);
    EXPECT_EQ(DsToVolume(500), 255);
    EXPECT_EQ(DsToVolume(-20000), 0);
}

TEST(VolumeLaw, PanFromScreenColumn)
{
    const struct {
        int x, pan;
    } cases[] = {{-50, -10000}, {0, -10000}, {200, -515}, {400, 0}, {600, 515}, {800, 10000}, {1000, 10000}};
    // Columns 200 and 600 lie halfway from the centre, 400, to an edge, hence the 515 that
    // BalanceEdges expects for a half.
    for (const auto& c : cases)
        EXPECT_EQ(PanFromX(c.x), c.pan) << c.x;
}

TEST(VolumeLaw, BalanceEdges)
{
    EXPECT_EQ(LinearToDsLog(0.0), 0);
    EXPECT_EQ(LinearToDsLog(-0.0), 0);
    EXPECT_EQ(LinearToDsLog(1.0), 10000);
    EXPECT_EQ(LinearToDsLog(-1.0), -10000);
    EXPECT_EQ(LinearToDsLog(3.0), 10000);  // beyond the edge: the edge
    EXPECT_EQ(LinearToDsLog(-0.5), -515);
}
