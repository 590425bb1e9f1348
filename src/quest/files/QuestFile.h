#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ChunkWriter;

// The quest map ("ted\quest.ted") and every saved game share one chunk format. These records are
// the file's fields as stored, before the quest screen turns names and indexes into objects; the
// reader takes every field only while its payload holds it, so a field missing from an older or
// shorter chunk keeps the initial value given here (in a list of records: the previous record's). Strings are Windows-1251 bytes.

enum QuestChunk : uint32_t {
    kCatalogueChunk = 10000,
    kCatalogueEntryChunk = 10001,
    kHeaderChunk = 10002,
    kItemWeightsChunk = 10003,
    kWolfChunk = 10020,
    kProgressChunk = 10021,
    kRoomsChunk = 10100,
    kRoomChunk = 10101,
    kRoomHeaderChunk = 10102,
    kWalkGraphChunk = 10103,
    kWayPointChunk = 10200,
    kWayLinkChunk = 10250,
    kHotSpotsChunk = 10300,
    kHotSpotChunk = 10301,
    kAnimationsChunk = 10350,
    kAnimationChunk = 10351,
    kItemsChunk = 10360,
    kItemChunk = 10362,
    kDoorsChunk = 10370,
    kDoorChunk = 10371,
    kTriggersChunk = 10380,
    kTriggerChunk = 10381,
    kDecorationsChunk = 10390,
    kDecorationChunk = 10391,
};

struct OutlinePointRecord {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t layer = 0;
    float segmentLength = 0;
    bool operator==(const OutlinePointRecord&) const = default;
};

// The common head of hot spots, animations and items.
struct OutlineRecord {
    std::string name;
    std::vector<OutlinePointRecord> points;
    bool operator==(const OutlineRecord&) const = default;
};

struct WayPointRecord {
    uint8_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const WayPointRecord&) const = default;
};

// A link between two way points, by indexes into the room list and the rooms' way-point lists.
// Every link the reader gives back has indexes that exist in the file it came from.
struct WayLinkRecord {
    uint32_t wayPointA = 0;
    uint32_t wayPointB = 0;
    uint32_t roomA = 0;
    uint32_t roomB = 0;
    uint32_t id = 0;
    bool operator==(const WayLinkRecord&) const = default;
};

struct HotSpotRecord {
    OutlineRecord outline;
    std::string cursor;
    bool operator==(const HotSpotRecord&) const = default;
};

struct AnimationRecord {
    OutlineRecord outline;
    std::string sprite;
    uint32_t horizontalAnchor = 0;
    uint32_t verticalAnchor = 0;
    uint8_t loop = 0;
    uint8_t smooth = 0;
    int32_t repeat = 0;
    std::string sound;
    uint32_t soundFrame = 0;
    uint8_t loopingSound = 0;
    bool operator==(const AnimationRecord&) const = default;
};

struct ItemRecord {
    OutlineRecord outline;
    std::string hotSpot;  // object reference
    std::string sprite;
    int32_t firstWayPoint = 0;  // index in the room's way points, -1 none
    uint8_t spare = 0;          // kept and written back
    int32_t boxOffsetX = 0;
    int32_t boxOffsetY = 0;
    uint32_t content = 0;  // 3 for a save box
    uint32_t state = 0;
    std::string wolfAction;
    uint32_t saveSlot = 0;
    int32_t secondWayPoint = 0;
    bool operator==(const ItemRecord&) const = default;
};

struct DoorRecord {
    std::string name;
    int32_t guardedLink = -1;  // link id, -1 none
    std::string puzzle;
    std::string sprite;
    std::string referenceA;
    std::string referenceB;
    // Without the byte the door is closed when it has a puzzle or an animation, open otherwise;
    // which sprite paths give animations only the quest screen knows.
    bool hasOpen = false;
    uint8_t open = 1;
    bool operator==(const DoorRecord&) const = default;
};

struct TriggerRecord {
    std::string name;
    int32_t link = 0;  // link id, -1 none
    // Missing from a payload, period and count read as -1: no periodic firing, without limit.
    float period = -1;  // seconds
    int32_t count = -1;
    uint8_t rearm = 0;
    std::string source;
    std::vector<std::string> targets;
    bool operator==(const TriggerRecord&) const = default;
};

struct DecorationRecord {
    std::string name;
    std::string sprite;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t layer = 0;
    uint32_t frame = 0;
    uint8_t order = 0;
    bool operator==(const DecorationRecord&) const = default;
};

struct RoomRecord {
    std::string name;   // its file-name part is the room's short name
    std::string music;  // as stored
    std::vector<WayPointRecord> wayPoints;
    std::vector<WayLinkRecord> links;  // the links whose end A lies in this room
    std::vector<HotSpotRecord> hotSpots;
    std::vector<AnimationRecord> animations;
    std::vector<ItemRecord> items;
    std::vector<DoorRecord> doors;
    std::vector<TriggerRecord> triggers;
    std::vector<DecorationRecord> decorations;
    bool operator==(const RoomRecord&) const = default;
};

struct WolfRecord {
    std::string sprite;
    std::string room;       // short name of the room of the wolf's way point
    uint32_t wayPoint = 0;  // index in that room's way points; not checked against it here
    bool operator==(const WolfRecord&) const = default;
};

struct QuestFileRecord {
    bool hasHeader = false;
    std::string playerName;

    // Without the chunk a new quest keeps its own start values; fields missing from it read
    // as these.
    bool hasProgress = false;
    int32_t score = 0;
    int32_t lives = 0;
    int32_t ballReserve = 1;
    uint8_t beginner = 0;

    float explosionWeight = 1.0f;
    float bonusLifeWeight = 1.0f;

    std::vector<std::string> catalogue;  // sprite paths, in catalogue order

    bool hasWolf = false;
    WolfRecord wolf;

    std::vector<RoomRecord> rooms;
    bool operator==(const QuestFileRecord&) const = default;
};

// Reads a quest map or a saved game; false when the file cannot be read. Unknown chunks are
// skipped, chunks of one level may come in any order, and a chunk whose size runs past what
// encloses it ends its level. Counts are never trusted beyond the payload that holds them,
// and a link whose room or way-point index does not exist is dropped.
bool ReadQuestFile(const char* path, QuestFileRecord* file);
bool ReadQuestData(const uint8_t* data, uint32_t size, QuestFileRecord* file);

// The writer's chunks, in the order a save writes them: the header with its thumbnail
// (WriteSaveHeader), progress, then the rest.
void WriteProgress(ChunkWriter* writer, const QuestFileRecord& file);
void WriteItemWeights(ChunkWriter* writer, const QuestFileRecord& file);
void WriteCatalogue(ChunkWriter* writer, const QuestFileRecord& file);
void WriteWolf(ChunkWriter* writer, const WolfRecord& wolf);
void WriteRooms(ChunkWriter* writer, const std::vector<RoomRecord>& rooms);
// 10003, 10000, 10020 and 10100.
void WriteQuestBody(ChunkWriter* writer, const QuestFileRecord& file);
