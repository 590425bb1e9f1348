#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ChunkBytes.h"
#include "QuestTestFolder.h"
#include "base/ChunkFile.h"
#include "quest/files/QuestFile.h"
#include "quest/files/SavedGame.h"

namespace {

OutlineRecord Outline(const char* name, int n)
{
    OutlineRecord outline{name, {}};
    for (int i = 0; i < n; ++i)
        outline.points.push_back({10 * i, -3 * i, static_cast<uint8_t>(i), 0.5f * static_cast<float>(i)});
    return outline;
}

// A quest of two rooms with every kind of object and a link between the rooms.
QuestFileRecord SampleQuest()
{
    QuestFileRecord q;
    q.hasHeader = true;
    q.playerName = "\xC2\xEE\xEB\xEA";  // Windows-1251
    q.hasProgress = true;
    q.score = 1234;
    q.lives = 2;
    q.ballReserve = 5;
    q.beginner = 1;
    q.explosionWeight = 0.25f;
    q.bonusLifeWeight = 3.5f;
    q.catalogue = {"ted\\wolf.png", "ted\\door.png"};
    q.hasWolf = true;
    q.wolf = {"wolf.walk", "hall", 1};

    RoomRecord hall;
    hall.name = "rooms\\hall";
    hall.music = "..\\wav\\hall.mp+";
    hall.wayPoints = {{1, 100, 200}, {2, 300, 400}};
    hall.links = {{0, 1, 0, 0, 7}, {1, 0, 0, 1, 8}};
    hall.hotSpots = {{Outline("spot", 3), "cursor.hand"}};
    hall.animations = {{Outline("fire", 2), "fire.burn", 1, 2, 1, 0, -1, "crackle", 4, 1}};
    ItemRecord item;
    item.outline = Outline("box", 1);
    item.hotSpot = "hall.Hot spot.spot";
    item.sprite = "box.closed";
    item.firstWayPoint = 1;
    item.spare = 9;
    item.boxOffsetX = -4;
    item.boxOffsetY = 6;
    item.content = 3;
    item.state = 0x11;
    item.wolfAction = "take";
    item.saveSlot = 2;
    item.secondWayPoint = -1;
    hall.items = {item};
    hall.doors = {{"gate", 8, "puzzle_1", "door.closed", "hall.Animation.fire", "", true, 0}};
    hall.triggers = {{"bell", -1, 1.5f, 3, 1, "hall.Door.gate", {"hall.Item.box", "", "cellar.Door.hatch"}}};
    hall.decorations = {{"remains", "box.open", 12, 34, 2, 5, 1}};

    RoomRecord cellar;
    cellar.name = "rooms\\TheEnd";
    cellar.wayPoints = {{5, 1, 2}};
    cellar.doors = {{"hatch", -1, "", "", "", "", true, 1}};

    q.rooms = {hall, cellar};
    return q;
}

std::vector<uint8_t> Written(const QuestFileRecord& q)
{
    const std::string path = testing::TempDir() + "questfile_" + std::to_string(getpid()) + ".sav";
    {
        ChunkWriter writer(path.c_str());
        WriteSaveHeader(&writer, q.playerName.c_str(), nullptr);
        WriteProgress(&writer, q);
        WriteQuestBody(&writer, q);
        EXPECT_TRUE(writer.Close());
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

QuestFileRecord Read(const std::string& bytes)
{
    QuestFileRecord q;
    EXPECT_TRUE(ReadQuestData(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &q));
    return q;
}

TEST(QuestFileTest, ASavedQuestReadsBackAsItWasWritten)
{
    const QuestFileRecord q = SampleQuest();
    const std::vector<uint8_t> bytes = Written(q);

    QuestFileRecord back;
    ASSERT_TRUE(ReadQuestData(bytes.data(), static_cast<uint32_t>(bytes.size()), &back));
    EXPECT_EQ(back, q);

    // The top level in the writer's order.
    std::vector<uint32_t> order;
    ChunkReader reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
    while (const uint8_t* chunk = reader.Next())
        order.push_back(ChunkType(chunk));
    EXPECT_EQ(order, (std::vector<uint32_t>{10002, 10021, 10003, 10000, 10020, 10100}));
}

TEST(QuestFileTest, ChunksComeInAnyOrderAndUnknownOnesAreSkipped)
{
    const std::string rooms = Chunk(10100, Chunk(10101, Chunk(10102, TextBytes("a\\hall") + TextBytes("")) +
                                                           Chunk(4242, "xyz")));
    const QuestFileRecord q = Read(Chunk(9999, "junk") + rooms + Chunk(10002, TextBytes("Ann") + "\x89PNG"));
    EXPECT_TRUE(q.hasHeader);
    EXPECT_EQ(q.playerName, "Ann");
    ASSERT_EQ(q.rooms.size(), 1u);
    EXPECT_EQ(q.rooms[0].name, "a\\hall");
    EXPECT_FALSE(q.hasProgress);
    EXPECT_FALSE(q.hasWolf);
    EXPECT_EQ(q.explosionWeight, 1.0f);
}

TEST(QuestFileTest, ShortChunksKeepTheInitialValuesOfTheirMissingFields)
{
    // Progress of 8 bytes: score and lives from the file, reserve 1, master mode.
    QuestFileRecord q = Read(Chunk(10021, U32Bytes(500) + U32Bytes(2)));
    EXPECT_TRUE(q.hasProgress);
    EXPECT_EQ(q.score, 500);
    EXPECT_EQ(q.lives, 2);
    EXPECT_EQ(q.ballReserve, 1);
    EXPECT_EQ(q.beginner, 0);

    // Item weights of 4 bytes change only the explosion weight.
    const float half = 0.5f;
    std::string weight(4, '\0');
    std::memcpy(weight.data(), &half, 4);
    q = Read(Chunk(10003, weight));
    EXPECT_EQ(q.explosionWeight, 0.5f);
    EXPECT_EQ(q.bonusLifeWeight, 1.0f);

    // A door that ends after its puzzle name; one that ends before its open byte.
    const std::string doors =
        Chunk(10371, TextBytes("gate") + U32Bytes(5) + TextBytes("puzzle_3")) +
        Chunk(10371, TextBytes("arch") + U32Bytes(0xFFFFFFFF) + TextBytes("") + TextBytes("") + TextBytes("") +
                         TextBytes(""));
    q = Read(Chunk(10100, Chunk(10101, Chunk(10370, doors))));
    ASSERT_EQ(q.rooms.size(), 1u);
    ASSERT_EQ(q.rooms[0].doors.size(), 2u);
    EXPECT_EQ(q.rooms[0].doors[0], (DoorRecord{"gate", 5, "puzzle_3", "", "", "", false, 1}));
    EXPECT_EQ(q.rooms[0].doors[1], (DoorRecord{"arch", -1, "", "", "", "", false, 1}));

    // An empty header gives the empty name; a wolf chunk cut inside its leading zeros.
    q = Read(Chunk(10002, "") + Chunk(10020, U32Bytes(0) + "\0\0"));
    EXPECT_TRUE(q.hasHeader);
    EXPECT_EQ(q.playerName, "");
    EXPECT_TRUE(q.hasWolf);
    EXPECT_EQ(q.wolf, WolfRecord());
}

TEST(QuestFileTest, CountsAndStringsNeverReachPastTheirPayload)
{
    // An outline claiming four billion points holds one and a half.
    const std::string outline = TextBytes("spot") + U32Bytes(0xFFFFFFFF) + U32Bytes(7) + U32Bytes(8) + "\x03" +
                                U32Bytes(0) + U32Bytes(9);
    QuestFileRecord q = Read(Chunk(10100, Chunk(10101, Chunk(10300, Chunk(10301, outline)))));
    ASSERT_EQ(q.rooms.size(), 1u);
    ASSERT_EQ(q.rooms[0].hotSpots.size(), 1u);
    const std::vector<OutlinePointRecord> points = {{7, 8, 3, 0.0f}, {9, 8, 3, 0.0f}};
    EXPECT_EQ(q.rooms[0].hotSpots[0].outline.points, points);

    // A trigger claiming four billion targets holds two, the second without its NUL.
    const std::string trigger = TextBytes("t") + U32Bytes(0) + U32Bytes(0) + U32Bytes(1) + "\x01" + TextBytes("s") +
                                U32Bytes(0xFFFFFFFF) + TextBytes("a.Door.x") + "b.Do";
    q = Read(Chunk(10100, Chunk(10101, Chunk(10380, Chunk(10381, trigger)))));
    ASSERT_EQ(q.rooms[0].triggers.size(), 1u);
    EXPECT_EQ(q.rooms[0].triggers[0].targets, (std::vector<std::string>{"a.Door.x", "b.Do"}));

    // A room name without its NUL takes the rest of the payload; the music path is then empty.
    q = Read(Chunk(10100, Chunk(10101, Chunk(10102, "hall"))));
    EXPECT_EQ(q.rooms[0].name, "hall");
    EXPECT_EQ(q.rooms[0].music, "");

    // The wolf's room without its NUL ends the chunk: the way point stays the first.
    q = Read(Chunk(10020, std::string(16, '\0') + TextBytes("wolf") + "cell"));
    EXPECT_EQ(q.wolf, (WolfRecord{"wolf", "cell", 0}));
}

TEST(QuestFileTest, RecordsCutShortRepeatTheRecordBeforeUpToTheirCount)
{
    // A hot spot of four points whose payload holds one and a half: the missing fields repeat
    // the point before, and a save of it writes four.
    const std::string outline = TextBytes("spot") + U32Bytes(4) + U32Bytes(7) + U32Bytes(8) + "\x03" + U32Bytes(0) +
                                U32Bytes(9);
    QuestFileRecord q = Read(Chunk(10100, Chunk(10101, Chunk(10300, Chunk(10301, outline)))));
    ASSERT_EQ(q.rooms.size(), 1u);
    ASSERT_EQ(q.rooms[0].hotSpots.size(), 1u);
    const std::vector<OutlinePointRecord> points = {{7, 8, 3, 0.0f}, {9, 8, 3, 0.0f}, {9, 8, 3, 0.0f}, {9, 8, 3, 0.0f}};
    EXPECT_EQ(q.rooms[0].hotSpots[0].outline.points, points);
    EXPECT_EQ(q.rooms[0].hotSpots[0].cursor, "");
    const std::vector<uint8_t> saved = Written(q);
    QuestFileRecord back;
    ASSERT_TRUE(ReadQuestData(saved.data(), static_cast<uint32_t>(saved.size()), &back));
    EXPECT_EQ(back.rooms[0].hotSpots[0].outline.points.size(), 4u);

    // Three targets of which the payload holds one: the others are empty references.
    const std::string trigger = TextBytes("t") + U32Bytes(0) + U32Bytes(0) + U32Bytes(1) + "\x01" + TextBytes("s") +
                                U32Bytes(3) + TextBytes("a.Door.x");
    q = Read(Chunk(10100, Chunk(10101, Chunk(10380, Chunk(10381, trigger)))));
    EXPECT_EQ(q.rooms[0].triggers[0].targets, (std::vector<std::string>{"a.Door.x", "", ""}));
}

TEST(QuestFileTest, ATriggersMissingPeriodAndCountReadAsNoneAndWithoutLimit)
{
    struct Case {
        std::string payload;
        float period;
        int32_t count;
    } cases[] = {
        {TextBytes("t") + U32Bytes(5), -1.0f, -1},
        {TextBytes("t") + U32Bytes(5) + U32Bytes(0x40000000), 2.0f, -1},  // only the count is missing
        {TextBytes("t") + U32Bytes(5) + U32Bytes(0x40000000) + U32Bytes(3), 2.0f, 3},
    };
    for (const Case& c : cases) {
        const QuestFileRecord q = Read(Chunk(10100, Chunk(10101, Chunk(10380, Chunk(10381, c.payload)))));
        ASSERT_EQ(q.rooms[0].triggers.size(), 1u);
        const TriggerRecord& t = q.rooms[0].triggers[0];
        EXPECT_EQ(t.link, 5);
        EXPECT_EQ(t.period, c.period);
        EXPECT_EQ(t.count, c.count);
    }
}

TEST(QuestFileTest, LinksToMissingRoomsOrWayPointsAreDropped)
{
    QuestFileRecord q = SampleQuest();
    q.rooms[0].links = {
        {0, 0, 0, 1, 1},                    // fine
        {0xFFFFFFFF, 0, 0, 1, 2},           // a save that could not find its way point
        {0, 0, 0, 0xFFFFFFFF, 3},           // nor its room
        {0, 1, 0, 1, 4},                    // the cellar has one way point
        {0, 0, 2, 0, 5},                    // there are two rooms
    };
    const std::vector<uint8_t> bytes = Written(q);
    QuestFileRecord back;
    ASSERT_TRUE(ReadQuestData(bytes.data(), static_cast<uint32_t>(bytes.size()), &back));
    EXPECT_EQ(back.rooms[0].links, (std::vector<WayLinkRecord>{{0, 0, 0, 1, 1}}));
}

TEST(QuestFileTest, EveryCutAndEveryDamagedByteOfASaveReadsSafely)
{
    const std::vector<uint8_t> bytes = Written(SampleQuest());
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        QuestFileRecord q;
        ASSERT_TRUE(ReadQuestData(cut.data(), static_cast<uint32_t>(cut.size()), &q));
    }
    // Each byte in turn set to values that make sizes and counts huge or zero.
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (const uint8_t value : {0x00, 0x7F, 0xFF}) {
            std::vector<uint8_t> damaged = bytes;
            damaged[at] = value;
            QuestFileRecord q;
            ASSERT_TRUE(ReadQuestData(damaged.data(), static_cast<uint32_t>(damaged.size()), &q));
            for (const RoomRecord& room : q.rooms) {
                for (const WayLinkRecord& link : room.links) {
                    ASSERT_LT(link.roomA, q.rooms.size());
                    ASSERT_LT(link.wayPointB, q.rooms[link.roomB].wayPoints.size());
                }
            }
        }
    }
}

TEST(QuestFileTest, AFileThatCannotBeReadIsReported)
{
    QuestFileRecord q;
    EXPECT_FALSE(ReadQuestFile("no\\such\\quest.ted", &q));
}

}  // namespace
