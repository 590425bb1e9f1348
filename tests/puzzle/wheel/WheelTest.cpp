/*
 * Checks the wheel's layout in two ways: from ".ttl" files read by LoadTtl, and from radii and
 * angles set by hand and passed to Build. The first group covers picture names, ring counts,
 * corner anchors and the fatal end on broken data; the second covers the lookups from a point to a
 * sector or ring, and the cell regions. Angles grow counterclockwise while screen y grows
 * downward, so the tests negate an angle to get a screen point. Creating a wheel also changes the
 * global CurrentWheel, and the fatal cases run in a child process, which leaves the parent's state
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <unistd.h>

#include "WheelLayoutFiles.h"
#include "base/FatalCheck.h"
#include "imagewriters/ImageWriters.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"
#include "support/image/RegionPixels.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Ten equal sectors from angle 0, five radii: four rings outside the ball disc.
TestLayout TenByFour()
{
    TestLayout layout;
    layout.radii = {128, 160, 192, 224, 250};
    layout.angles = EqualAngles(10);
    return layout;
}

// Every byte is 200, alpha included, since the tests look at sizes and at which pictures have
// pixels, not at colours.
void WritePicture(const std::string& path, int width, int height, bool withAlpha)
{
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels, 200);
    ASSERT_TRUE(imagewriters::WritePngFile(path, width, height, channels, pixels.data()));
}

class WheelLayoutTest : public WheelFolderTest {};

TEST_F(WheelLayoutTest, FivePlayedAsThreeRingsNamesTheShadowPictureAfterThem)
{
    // The names after the first are not all files: the second is replaced by the ring count, here
    // "-3", and the third stays without pixels. That is why no file is written for "placeholder"
    // or "composed", although a missing picture is fatal.
    TestLayout layout = TenByFour();
    layout.pictures = {"base", "placeholder", "composed", "", "state"};
    WritePicture(PathOf("sh_base.png"), 512, 512, true);
    WritePicture(PathOf("sh_-3.png"), 512, 512, false);
    WritePicture(PathOf("sh_state.png"), 16, 16, false);
    const std::string path = WriteLayout("w.ttl", layout);

    Wheel wheel;
    // The wish counts radii, not rings: 4 radii bound 3 rings. The prefix "sh_" goes before each
    // picture name.
    ASSERT_TRUE(wheel.LoadTtl(path.c_str(), 4, "sh_"));
    EXPECT_EQ(wheel.sectorCount, 10);
    EXPECT_EQ(wheel.ringCount, 3);
    EXPECT_EQ(wheel.size, 512);
    EXPECT_EQ(wheel.centreX, 256);
    EXPECT_EQ(wheel.centreY, 256);
    // All five radii are kept even though three rings are played.
    ASSERT_EQ(wheel.radii.size(), 5u);
    ASSERT_EQ(wheel.angles.size(), 11u);
    // The closing angle is the first plus a full turn, so sector i spans angles[i] to angles[i +
    // 1] for the last sector too.
    EXPECT_FLOAT_EQ(wheel.angles[10], wheel.angles[0] + 6.2831855f);
    // Ten sectors times the three played rings.
    EXPECT_EQ(wheel.cellRegions.size(), 30u);
    EXPECT_EQ(wheel.sectors.count, 10);
    EXPECT_EQ(wheel.picture.width, 512);

    // The empty name is skipped, so the state picture is the fourth.
    ASSERT_EQ(wheel.pictures.count, 4);
    EXPECT_TRUE(wheel.pictures[0]->HasPixels());
    // The file has an alpha channel, but the loaded base picture keeps none.
    EXPECT_EQ(wheel.pictures[0]->alpha, nullptr);
    EXPECT_EQ(wheel.pictures[1]->width, 512);
    EXPECT_FALSE(wheel.pictures[2]->HasPixels());
    EXPECT_EQ(wheel.pictures[3]->width, 16);
}

TEST_F(WheelLayoutTest, NoPositiveRingWishPlaysEveryRadius)
{
    const std::string path = WriteLayout("w.ttl", TenByFour());
    // The layout has five radii, so 6 is the first wish that is too large. Such wishes and those
    // of 0 or less give all four rings.
    for (int wanted : {0, -1, 6, 99}) {
        Wheel wheel;
        ASSERT_TRUE(wheel.LoadTtl(path.c_str(), wanted, ""));
        EXPECT_EQ(wheel.ringCount, 4) << wanted;
    }
}

TEST_F(WheelLayoutTest, AnUnreadableFileIsNoLayout)
{
    Wheel wheel;
    EXPECT_FALSE(wheel.LoadTtl(GamePath("missing.ttl").c_str(), 4, ""));
    // The constructor made this wheel current, and the failed load does not undo that.
    EXPECT_EQ(CurrentWheel, &wheel);
}

TEST_F(WheelLayoutTest, CurrentWheelFollowsTheNewestWheel)
{
    // Created with new so that its destructor can run in the middle of the test.
    auto* wheel = new Wheel();
    EXPECT_EQ(CurrentWheel, wheel);
    delete wheel;
    EXPECT_EQ(CurrentWheel, nullptr);
}

TEST_F(WheelLayoutTest, AMissingPictureIsFatal)
{
    TestLayout layout = TenByFour();
    layout.pictures = {"nothere"};
    const std::string path = WriteLayout("w.ttl", layout);
    EXPECT_EXIT(
        {
            Wheel wheel;
            wheel.LoadTtl(path.c_str(), 4, "");
        },
        testing::ExitedWithCode(kFatalExitCode), "Cannot load bitmap - nothere");
}

// One damaged layout, with a label that is printed if its case fails.
struct BrokenLayout {
    const char* what;
    TestLayout layout;
};

TEST_F(WheelLayoutTest, BrokenLayoutsAreFatal)
{
    const TestLayout good = TenByFour();
    std::vector<BrokenLayout> cases;
    // Each case changes a fresh copy of the good layout, so one kind of damage never hides
    // another.
    auto add = [&](const char* what, auto change) {
        TestLayout layout = good;
        change(layout);
        cases.push_back({what, layout});
    };
    add("no sectors", [](TestLayout& l) { l.angles.clear(); });
    add("one radius", [](TestLayout& l) { l.radii = {128}; });
    add("radius 0", [](TestLayout& l) { l.radii[0] = 0; });
    // 150 is below radii[1], which is 160.
    add("descending radii", [](TestLayout& l) { l.radii[2] = 150; });
    add("huge radius", [](TestLayout& l) { l.radii[4] = 1 << 30; });
    // 0.1 is below angles[2], which is about 1.26.
    add("descending angles", [](TestLayout& l) { l.angles[3] = 0.1f; });
    // The angles still ascend, but 7.0 is more than the 6.28 of a full turn.
    add("more than a turn", [](TestLayout& l) { l.angles[9] = 7.0f; });
    // Minus infinity is still below the next angle, so a check of the order alone would let it
    // pass.
    add("endless angle", [](TestLayout& l) { l.angles[0] = -INFINITY; });
    // Order and span stay acceptable here; the sheer size of the angles is what must be refused.
    add("far angle", [](TestLayout& l) {
        for (float& a : l.angles)
            a += 1.0e6f;
    });
    add("too many sectors", [](TestLayout& l) { l.angles = EqualAngles(300); });

    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string path = WriteLayout("broken" + std::to_string(i) + ".ttl", cases[i].layout);
        // A wish of 0 puts all the radii in play, the damaged last one included.
        EXPECT_EXIT(
            {
                Wheel wheel;
                wheel.LoadTtl(path.c_str(), 0, "");
            },
            testing::ExitedWithCode(kFatalExitCode), "Corrupt dat file")
            << cases[i].what;
    }
}

// Chunk payloads that end before their fields, and files without a layout.
TEST_F(WheelLayoutTest, ShortChunksAndMissingLayoutsAreFatal)
{
    // Builds a chunk byte by byte: type and payload size as little-endian 32-bit numbers, then the
    // payload.
    auto chunk = [](uint32_t type, std::vector<uint8_t> payload) {
        std::vector<uint8_t> bytes;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        u32(type);
        u32(static_cast<uint32_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    // An empty file can be opened but holds no layout, which is fatal, whereas a file that cannot
    // be opened makes LoadTtl return false. A chunk of another type does not count as a layout
    // either, and the last payload stops inside its first field.
    const std::vector<std::vector<uint8_t>> files = {
        {},
        chunk(7, {1, 2, 3, 4}),
        // Ten sectors and five radii announced, one radius given.
        chunk(100, {10, 0, 0, 0, 5, 0, 0, 0, 128, 0, 0, 0}),
        chunk(100, {10, 0, 0}),
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string path = WriteBytes("short" + std::to_string(i) + ".ttl", files[i]);
        EXPECT_EXIT(
            {
                Wheel wheel;
                wheel.LoadTtl(path.c_str(), 0, "");
            },
            testing::ExitedWithCode(kFatalExitCode), "Corrupt dat file")
            << i;
    }

    TestLayout layout = TenByFour();
    layout.corners = {{300, 256, 1}};
    std::string path = WriteLayout("corner.ttl", layout);
    std::vector<uint8_t> bytes;
    {
        FILE* f = std::fopen(PathOf("corner.ttl").c_str(), "rb");
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    // Cut the corner chunk's last field off and shrink its size to match.
    bytes.resize(bytes.size() - 4);
    // After the cut the chunk ends with its size field and 8 bytes of payload, so the low byte of
    // the size lies 12 from the end. It changes from 12 to 8, which keeps the chunk well formed
    // and makes the missing field the one thing wrong.
    bytes[bytes.size() - 12] = 8;
    path = WriteBytes("shortcorner.ttl", bytes);
    EXPECT_EXIT(
        {
            Wheel wheel;
            wheel.LoadTtl(path.c_str(), 0, "");
        },
        testing::ExitedWithCode(kFatalExitCode), "Corrupt dat file");
}

TEST_F(WheelLayoutTest, AHugePictureCountStopsAtTheEndOfTheNames)
{
    WritePicture(PathOf("base.png"), 512, 512, true);
    WritePicture(PathOf("-4.png"), 512, 512, false);
    // Four billion pictures announced, three names given and a fourth without its end.
    TestLayout layout = TenByFour();
    layout.pictures = {"base", "placeholder", "composed", "stat"};
    // The loader must stop where the chunk ends. The name without its end is not counted, which
    // leaves three pictures.
    layout.announcedPictures = 0xFFFFFFFFu;
    layout.lastNameCut = true;
    const std::string path = WriteLayout("huge.ttl", layout);
    // Counting on to the announced number would take over half a minute; the alarm ends it.
    EXPECT_EXIT(
        {
            alarm(10);
            Wheel wheel;
            const bool loaded = wheel.LoadTtl(path.c_str(), 5, "");
            std::exit(loaded && wheel.pictures.count == 3 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A wheel built straight from radii and angles, without a file.
class WheelGeometryTest : public WheelFolderTest {
protected:
    // Does by hand what loading a file would do, including the eleventh angle that closes the last
    // sector. Radii and angles must be in place before Build.
    void SetUp() override
    {
        WheelFolderTest::SetUp();
        const TestLayout layout = TenByFour();
        wheel.radii.assign(layout.radii.begin(), layout.radii.end());
        wheel.angles = layout.angles;
        wheel.angles.push_back(wheel.angles[0] + 6.2831855f);
        wheel.Build(10, 4, 512);
    }
    Wheel wheel;
};

TEST_F(WheelGeometryTest, APointOnASectorEdgeBelongsToTheSectorItStarts)
{
    for (int i = 0; i < 10; ++i) {
        // Points just either side of the edge at angle[i], at radius 200.
        const double a = wheel.angles[i];
        // At radius 200 this is 0.02 pixels, so the test also needs SectorAt to work with
        // fractions of a pixel.
        const double before = a - 1e-4;
        const double after = a + 1e-4;
        EXPECT_EQ(wheel.SectorAt(256 + 200 * std::cos(-after), 256 + 200 * std::sin(-after), 0.0), i);
        // (i + 9) % 10 is the sector before i, with 9 before 0.
        EXPECT_EQ(wheel.SectorAt(256 + 200 * std::cos(-before), 256 + 200 * std::sin(-before), 0.0), (i + 9) % 10);
    }
    // Exactly on the edge: angle 0 is straight right of the centre.
    EXPECT_EQ(wheel.SectorAtPoint(400, 256), 0);
    // Straight up is angle pi/2, two and a half sectors on.
    EXPECT_EQ(wheel.SectorAtPoint(256, 100), 2);
}

TEST_F(WheelGeometryTest, TurningTheWheelMovesAFixedPointBackwardsThroughTheSectors)
{
    // Turning the wheel by one step carries sector 2 to where sector 3 was, so the answer falls by
    // one each step and wraps from 0 to 9.
    const double step = wheel.angles[1] - wheel.angles[0];
    // The middle of sector 3 in layout terms.
    const double mid = (wheel.angles[3] + wheel.angles[4]) / 2;
    const double px = 256 + 200 * std::cos(-mid);
    const double py = 256 + 200 * std::sin(-mid);
    EXPECT_EQ(wheel.SectorAt(px, py, 0.0), 3);
    EXPECT_EQ(wheel.SectorAt(px, py, step), 2);
    EXPECT_EQ(wheel.SectorAt(px, py, 3 * step), 0);
    EXPECT_EQ(wheel.SectorAt(px, py, 4 * step), 9);
    // Whole turns, either way, change nothing.
    EXPECT_EQ(wheel.SectorAt(px, py, 2 * kPi * 7), 3);
    // A large negative turn must be reduced to one turn first; what remains is a single step, as
    // above.
    EXPECT_EQ(wheel.SectorAt(px, py, -2 * kPi * 1000 + step), 2);
}

TEST_F(WheelGeometryTest, SectorsNeedNotStartAtZero)
{
    Wheel shifted;
    shifted.radii = wheel.radii;
    shifted.angles = EqualAngles(4, -2.0f);
    shifted.angles.push_back(shifted.angles[0] + 6.2831855f);
    shifted.Build(4, 4, 512);
    // Sectors start at -2, -0.43, 1.14 and 2.71: angle 0 lies in sector 1, angle pi in sector 3.
    EXPECT_EQ(shifted.SectorAtPoint(400, 256), 1);
    // Angle pi, 3.14, lies between 2.71 and the closing angle 4.28.
    EXPECT_EQ(shifted.SectorAtPoint(100, 256), 3);
}

TEST_F(WheelGeometryTest, RingsByRadius)
{
    struct Case {
        int x, y, ring;
    };
    // A boundary belongs to the ring outside it, so 160 is ring 1, while the last boundary, 250,
    // is already off the wheel. The diagonal point is about 240 from the centre, hence ring 3.
    const Case cases[] = {
        {256, 256, 0},        // the centre counts as ring 0
        {256 + 127, 256, 0},  // inside the ball disc too
        {256 + 159, 256, 0},
        {256 + 160, 256, 1},  // exactly on radius[1]
        {256, 256 - 192, 2},
        {256 + 249, 256, 3},
        {256 + 250, 256, -1},  // the last boundary
        {256 + 170, 256 + 170, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheel.RingAt(c.x, c.y), c.ring) << c.x << "," << c.y;

    // Played rings fewer than the layout's: the next boundary still answers.
    Wheel fewer;
    fewer.radii = wheel.radii;
    fewer.angles = wheel.angles;
    fewer.Build(10, 2, 512);
    // 200 lies between 192 and 224, so the answer is 2 although rings 0 and 1 are the ones played.
    // A result equal to the ring count is therefore possible.
    EXPECT_EQ(fewer.RingAt(256 + 200, 256), 2);
    EXPECT_EQ(fewer.RingAt(256 + 230, 256), -1);
}

TEST_F(WheelGeometryTest, CellsAreDisjointAndCoverTheRingBand)
{
    SpanRegion all;
    all.ResizeEmpty(0, 512, 2);
    int sum = 0;
    for (int s = 0; s < 10; ++s) {
        for (int j = 0; j < 4; ++j) {
            const SpanRegion* cell = wheel.CellRegion(s, j);
            ASSERT_NE(cell, nullptr);
            sum += PixelCount(*cell);
            all.Unite(*cell);
            // The middle of the cell lies in it.
            const double mid = (wheel.angles[s] + wheel.angles[s + 1]) / 2;
            const WheelPoint p = wheel.PolarToPoint((wheel.radii[j] + wheel.radii[j + 1]) / 2, mid);
            EXPECT_TRUE(cell->Contains(p.x, p.y)) << s << "," << j;
        }
    }
    all.Compact(3);
    // A pixel shared by two cells would count twice in the sum but once in the union, so equal
    // numbers mean that no cells overlap.
    EXPECT_EQ(sum, PixelCount(all));
    // The band from radius 126 to 251 is close to pi (251^2 - 126^2) pixels.
    const double band = kPi * (251.0 * 251.0 - 126.0 * 126.0);
    EXPECT_NEAR(sum, band, band * 0.02);
    // Indices outside the wheel give null and not a neighbouring cell.
    EXPECT_EQ(wheel.CellRegion(10, 0), nullptr);
    EXPECT_EQ(wheel.CellRegion(0, 4), nullptr);
    EXPECT_EQ(wheel.CellRegion(-1, 0), nullptr);

    // The template lies inside the first cell.
    ASSERT_GT(PixelCount(*wheel.templateRegion), 0);
    // Works on a copy because Intersect changes the region it is called on. If no pixel is lost,
    // the template lies wholly inside the cell.
    SpanRegion inside;
    inside.Assign(*wheel.templateRegion);
    inside.Intersect(*wheel.CellRegion(0, 0));
    EXPECT_EQ(PixelCount(inside), PixelCount(*wheel.templateRegion));
}

TEST_F(WheelGeometryTest, PolarPointsRoundToTheNearestPixel)
{
    const WheelPoint right = wheel.PolarToPoint(100, 0);
    EXPECT_EQ(right.x, 356);
    EXPECT_EQ(right.y, 256);
    const WheelPoint up = wheel.PolarToPoint(100, kPi / 2);
    EXPECT_EQ(up.x, 256);
    EXPECT_EQ(up.y, 156);
    // 256 - 10.6 is 245.4, which rounds to 245.
    const WheelPoint left = wheel.PolarToPoint(10.6, kPi);
    EXPECT_EQ(left.x, 245);
}

TEST_F(WheelLayoutTest, CornerPointsBecomeTheAnchorsOfTheirCells)
{
    TestLayout layout = TenByFour();
    // Sector 0 spans angles 0 .. 0.63 (up and right of the centre); ring 1 radii 160 .. 192.
    layout.corners = {
        {256 + 170, 256 - 20, 2}, {256 + 175, 256 - 25, 2},  // only the first counts
        {256 + 140, 256 - 10, 1},                            // ring 0
        {256 + 170, 256 + 20, 3},                            // below: sector 9
        {256 + 170, 256 - 30, 7},                            // no such corner
        {INT32_MIN + 77, INT32_MAX, 1}, {INT32_MAX, 256, 4},  // far outside every cell
    };
    const std::string path = WriteLayout("w.ttl", layout);
    Wheel wheel;
    ASSERT_TRUE(wheel.LoadTtl(path.c_str(), 0, ""));
    // Four corner slots for each of the 10 x 4 cells, numbered from 1 in CellAnchor.
    EXPECT_EQ(wheel.anchors.size(), 10u * 4 * 4);
    const WheelPoint a = wheel.CellAnchor(0, 1, 2);
    // 256 + 170. The second point for this corner, at 431, must not replace it.
    EXPECT_EQ(a.x, 426);
    EXPECT_EQ(a.y, 236);
    EXPECT_EQ(wheel.CellAnchor(0, 0, 1).x, 396);
    EXPECT_EQ(wheel.CellAnchor(9, 1, 3).y, 276);
    // Slots that no corner point filled hold kNoAnchor, and an invalid corner number such as 5
    // gives the same answer.
    EXPECT_EQ(wheel.CellAnchor(0, 1, 1).x, kNoAnchor);
    EXPECT_EQ(wheel.CellAnchor(0, 1, 3).y, kNoAnchor);
    EXPECT_EQ(wheel.CellAnchor(0, 1, 5).x, kNoAnchor);
    // The point at INT32_MAX lies straight right of the centre, in the direction of sector 0, but
    // must not be taken for one of its cells.
    EXPECT_EQ(wheel.CellAnchor(0, 0, 4).x, kNoAnchor);
}

// A sector that counts the wheel's calls.
class CountingSector : public Sector {
public:
    CountingSector(int* deleted, bool startsRemoval) : Sector(nullptr), deleted(deleted), startsRemoval(startsRemoval) {}
    ~CountingSector() override { ++*deleted; }
    void RedrawCells() override { ++redraws; }
    // Frame calls this on each sector as its step. Setting busy here imitates a removal still
    // under way.
    void Destroy() override
    {
        ++steps;
        if (startsRemoval)
            CurrentWheel->busy = true;
    }
    // Points to a counter outside the sector, because the destructor writes to it and the test
    // reads it afterwards.
    int* deleted;
    bool startsRemoval;
    int redraws = 0;
    int steps = 0;
};

TEST_F(WheelGeometryTest, FrameClearsBusyAndStepsEverySector)
{
    // Static: the fixture's wheel deletes its sectors after the test body has ended.
    static int deleted = 0;
    auto* idle = new CountingSector(&deleted, false);
    auto* removing = new CountingSector(&deleted, true);
    wheel.sectors.data[0] = idle;
    wheel.sectors.data[5] = removing;
    wheel.Frame();
    // The flag set by the removing sector survives the frame, so Frame must clear busy before it
    // steps the sectors. The next frame, with no removal, leaves it false.
    EXPECT_TRUE(wheel.busy);
    EXPECT_EQ(idle->steps, 1);
    removing->startsRemoval = false;
    wheel.Frame();
    EXPECT_FALSE(wheel.busy);
    wheel.RedrawSectors();
    EXPECT_EQ(idle->redraws, 1);
    EXPECT_EQ(removing->redraws, 1);

    {
        // This wheel becomes the current one and owns the sectors added to it, so both are deleted
        // at the end of the block.
        Wheel other;
        other.sectors.Add(new CountingSector(&deleted, false));
        other.sectors.Add(new CountingSector(&deleted, false));
    }
    EXPECT_EQ(deleted, 2);
    // The inner wheel left CurrentWheel null when it was destroyed, so the fixture's wheel is put
    // back.
    CurrentWheel = &wheel;
}

}  // namespace
