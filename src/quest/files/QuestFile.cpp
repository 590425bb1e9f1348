/*
 * Turns quest data into a QuestFileRecord and writes such records back as nested chunks.
 * ReadQuestFile loads the bytes, ReadQuestData walks the top-level chunks, and ReadRoom hands each
 * list inside a room to the reader for its kind of object. Links are checked last, once the rooms
 * they point into are known. Payload fields carry no names, so the order of the read calls is the
 * format, and the write calls must follow it exactly. Chunks of unknown type are skipped, and
 * cut-short payloads still give records.
 */
#include "quest/files/QuestFile.h"

#include "base/ChunkFile.h"
#include "base/FatalCheck.h"

namespace {

// A count of records larger than its payload holds names records cut short: each missing field
// keeps the previous record's value (an empty string for a text). Such a count is believed up to
// this many records; a larger one is damage, and the records stop at the payload's end.
constexpr uint32_t kMaxShortenedCount = 1024;

// Bytes left over always justify another record; without them only a modest count does. A count of
// 3 over two whole records still gives three, while a count of 5000 over the same bytes stops at
// two. Without the limit, a damaged count near four billion would fill memory with repeats.
bool MoreRecords(uint32_t read, uint32_t count, const ChunkFields& fields)
{
    return read < count && (fields.Remaining() > 0 || count <= kMaxShortenedCount);
}

// A string of the payload. One that starts at the payload's end reads as empty; one without its
// NUL (a damaged file) takes the payload's last bytes, so the fields after it read as missing.
void ReadText(ChunkFields* fields, std::string* text)
{
    // Points into the payload; the assignment below copies the text, so the record does not depend
    // on the chunk's memory.
    const char* start = nullptr;
    if (fields->ReadString(&start)) {
        *text = start;
        return;
    }
    // Taking everything that remains brings Remaining to 0, which also ends a MoreRecords loop
    // whose count is above the limit.
    std::string rest(fields->Remaining(), '\0');
    fields->ReadBytes(rest.data(), rest.size());
    *text = rest;
}

// Hot spots, animations and items all begin with an outline. The fields are left just behind the
// last point, where the caller goes on reading.
void ReadOutline(ChunkFields* fields, OutlineRecord* outline)
{
    ReadText(fields, &outline->name);
    // Stays 0 when the payload ends before the count, so the outline then has no points.
    uint32_t count = 0;
    fields->ReadU32(&count);
    // A point cut short keeps the fields of the point before.
    OutlinePointRecord point;
    // For example, points (10, 20) and then only x = 30 with a count of 2 give (30, 20) as the
    // second point.
    for (uint32_t i = 0; MoreRecords(i, count, *fields); ++i) {
        fields->ReadI32(&point.x);
        fields->ReadI32(&point.y);
        fields->ReadU8(&point.layer);
        fields->ReadF32(&point.segmentLength);
        outline->points.push_back(point);
    }
}

void ReadHotSpot(const uint8_t* chunk, RoomRecord* room)
{
    ChunkFields fields(chunk);
    // Added before it is filled, so a cut-short chunk still yields an object, with the unread
    // fields as a new record has them. The reference stays valid because nothing else is added to
    // this vector meanwhile; the other object readers rely on the same.
    HotSpotRecord& spot = room->hotSpots.emplace_back();
    ReadOutline(&fields, &spot.outline);
    ReadText(&fields, &spot.cursor);
}

void ReadAnimation(const uint8_t* chunk, RoomRecord* room)
{
    ChunkFields fields(chunk);
    AnimationRecord& a = room->animations.emplace_back();
    ReadOutline(&fields, &a.outline);
    ReadText(&fields, &a.sprite);
    fields.ReadU32(&a.horizontalAnchor);
    fields.ReadU32(&a.verticalAnchor);
    fields.ReadU8(&a.loop);
    fields.ReadU8(&a.smooth);
    // Signed, unlike the anchors and the sound frame around it; WriteRoom uses the matching call
    // for each.
    fields.ReadI32(&a.repeat);
    ReadText(&fields, &a.sound);
    fields.ReadU32(&a.soundFrame);
    fields.ReadU8(&a.loopingSound);
}

void ReadItem(const uint8_t* chunk, RoomRecord* room)
{
    ChunkFields fields(chunk);
    ItemRecord& item = room->items.emplace_back();
    ReadOutline(&fields, &item.outline);
    ReadText(&fields, &item.hotSpot);
    ReadText(&fields, &item.sprite);
    fields.ReadI32(&item.firstWayPoint);
    // Has to be read even if nobody needs the value: leaving it out would start boxOffsetX one
    // byte early and shift every field after it. It is kept in the record and written back.
    fields.ReadU8(&item.spare);
    fields.ReadI32(&item.boxOffsetX);
    fields.ReadI32(&item.boxOffsetY);
    fields.ReadU32(&item.content);
    fields.ReadU32(&item.state);
    ReadText(&fields, &item.wolfAction);
    fields.ReadU32(&item.saveSlot);
    fields.ReadI32(&item.secondWayPoint);
}

void ReadDoor(const uint8_t* chunk, RoomRecord* room)
{
    ChunkFields fields(chunk);
    DoorRecord& door = room->doors.emplace_back();
    ReadText(&fields, &door.name);
    fields.ReadI32(&door.guardedLink);
    ReadText(&fields, &door.puzzle);
    ReadText(&fields, &door.sprite);
    ReadText(&fields, &door.referenceA);
    ReadText(&fields, &door.referenceB);
    // Remembers whether the byte was there at all, so a door chunk that ends before it can be told
    // from one that stores 0.
    door.hasOpen = fields.ReadU8(&door.open);
}

void ReadTrigger(const uint8_t* chunk, RoomRecord* room)
{
    ChunkFields fields(chunk);
    TriggerRecord& trigger = room->triggers.emplace_back();
    ReadText(&fields, &trigger.name);
    fields.ReadI32(&trigger.link);
    fields.ReadF32(&trigger.period);
    fields.ReadI32(&trigger.count);
    fields.ReadU8(&trigger.rearm);
    ReadText(&fields, &trigger.source);
    uint32_t count = 0;
    fields.ReadU32(&count);
    // A believed count larger than the names present adds empty targets: a count of 3 with two
    // names gives a third, empty one.
    for (uint32_t i = 0; MoreRecords(i, count, fields); ++i)
        ReadText(&fields, &trigger.targets.emplace_back());
}

void ReadDecoration(const uint8_t* chunk, RoomRecord* room)
{
    ChunkFields fields(chunk);
    DecorationRecord& d = room->decorations.emplace_back();
    ReadText(&fields, &d.name);
    ReadText(&fields, &d.sprite);
    fields.ReadI32(&d.x);
    fields.ReadI32(&d.y);
    fields.ReadU8(&d.layer);
    fields.ReadU32(&d.frame);
    fields.ReadU8(&d.order);
}

// Way points and links share one list and are told apart by chunk type. Links refer to way points
// by their position in the vector, so the order read here must be kept.
void ReadWalkGraph(const uint8_t* chunk, RoomRecord* room)
{
    ChunkReader reader;
    reader.OpenChunk(chunk);
    while (const uint8_t* record = reader.Next()) {
        ChunkFields fields(record);
        if (ChunkType(record) == kWayPointChunk) {
            WayPointRecord& point = room->wayPoints.emplace_back();
            fields.ReadU8(&point.id);
            fields.ReadI32(&point.x);
            fields.ReadI32(&point.y);
        } else if (ChunkType(record) == kWayLinkChunk) {
            // Taken as stored: an end may lie in a room that has not been read yet, so the check
            // waits for DropUnresolvableLinks.
            WayLinkRecord& link = room->links.emplace_back();
            fields.ReadU32(&link.wayPointA);
            fields.ReadU32(&link.wayPointB);
            fields.ReadU32(&link.roomA);
            fields.ReadU32(&link.roomB);
            fields.ReadU32(&link.id);
        }
    }
}

// Reads every object chunk of one kind inside a list chunk.
void ReadObjectList(const uint8_t* chunk, uint32_t objectType, void (*read)(const uint8_t*, RoomRecord*),
                    RoomRecord* room)
{
    ChunkReader reader;
    reader.OpenChunk(chunk);
    while (const uint8_t* record = reader.Next()) {
        // A chunk of another type inside the list is passed over and takes no place in the room's
        // vector.
        if (ChunkType(record) == objectType)
            read(record, room);
    }
}

void ReadRoom(const uint8_t* chunk, RoomRecord* room)
{
    ChunkReader reader;
    reader.OpenChunk(chunk);
    // The chunks of a room may come in any order, since no reader here needs another's result. A
    // second list of one kind adds to the first, while a second header replaces the name and music
    // where it has them.
    while (const uint8_t* record = reader.Next()) {
        switch (ChunkType(record)) {
        case kRoomHeaderChunk: {
            ChunkFields fields(record);
            ReadText(&fields, &room->name);
            ReadText(&fields, &room->music);
            break;
        }
        case kWalkGraphChunk:
            ReadWalkGraph(record, room);
            break;
        case kHotSpotsChunk:
            ReadObjectList(record, kHotSpotChunk, ReadHotSpot, room);
            break;
        case kAnimationsChunk:
            ReadObjectList(record, kAnimationChunk, ReadAnimation, room);
            break;
        case kItemsChunk:
            ReadObjectList(record, kItemChunk, ReadItem, room);
            break;
        case kDoorsChunk:
            ReadObjectList(record, kDoorChunk, ReadDoor, room);
            break;
        case kTriggersChunk:
            ReadObjectList(record, kTriggerChunk, ReadTrigger, room);
            break;
        case kDecorationsChunk:
            ReadObjectList(record, kDecorationChunk, ReadDecoration, room);
            break;
        default:
            break;
        }
    }
}

void ReadWolf(const uint8_t* chunk, WolfRecord* wolf)
{
    ChunkFields fields(chunk);
    // Four leading values, 16 bytes, are read only to reach the sprite name behind them. WriteWolf
    // puts zeros in their place.
    uint32_t unused = 0;
    for (int i = 0; i < 4; ++i)
        fields.ReadU32(&unused);
    ReadText(&fields, &wolf->sprite);
    ReadText(&fields, &wolf->room);
    fields.ReadU32(&wolf->wayPoint);
}

// Both room numbers are tested before either is used as an index, which the order of the && terms
// ensures. A stored -1 reads as 4294967295 in these unsigned fields and so fails the range test.
// With three rooms, room 2 passes and room 3 does not.
bool LinkResolves(const QuestFileRecord& file, const WayLinkRecord& link)
{
    const size_t rooms = file.rooms.size();
    return link.roomA < rooms && link.roomB < rooms && link.wayPointA < file.rooms[link.roomA].wayPoints.size() &&
           link.wayPointB < file.rooms[link.roomB].wayPoints.size();
}

// A link written by a save that could not find one of its ends (stored as -1), or one of a
// damaged file, would point at nothing.
void DropUnresolvableLinks(QuestFileRecord* file)
{
    // Erasing links changes neither the number of rooms nor their way points, so dropping one link
    // cannot change the verdict on another.
    for (RoomRecord& room : file->rooms) {
        // Runs backwards so that an erase only moves links already checked. The index is tested
        // before it is lowered: three links give 2, 1, 0, and an empty list never enters the body.
        for (size_t i = room.links.size(); i-- > 0;) {
            if (!LinkResolves(*file, room.links[i])) {
                // Printed before the erase, while the link's id can still be read.
                DebugPrint("Quest file: link %u of room %s leads nowhere, dropped", room.links[i].id,
                           room.name.c_str());
                room.links.erase(room.links.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

void WriteOutline(ChunkWriter* w, const OutlineRecord& outline)
{
    w->WriteString(outline.name.c_str());
    // Taken from the vector itself, so on reading the count runs out exactly with the last point.
    // Each point takes 13 bytes: two 4-byte coordinates, a 1-byte layer and a 4-byte length.
    w->WriteU32(static_cast<uint32_t>(outline.points.size()));
    for (const OutlinePointRecord& p : outline.points) {
        w->WriteI32(p.x);
        w->WriteI32(p.y);
        w->WriteU8(p.layer);
        w->WriteF32(p.segmentLength);
    }
}

void WriteRoom(ChunkWriter* w, const RoomRecord& room)
{
    // Stays open until the last EndChunk of the function, with the header and the lists nested in
    // it. BeginChunk and EndChunk must pair up, or what follows would land in the wrong chunk. A
    // list is written even when it is empty.
    w->BeginChunk(kRoomChunk);

    w->BeginChunk(kRoomHeaderChunk);
    w->WriteString(room.name.c_str());
    w->WriteString(room.music.c_str());
    w->EndChunk();

    w->BeginChunk(kWalkGraphChunk);
    // Written in vector order, because the links below name way points by position; sorting or
    // skipping one here would redirect them.
    for (const WayPointRecord& p : room.wayPoints) {
        w->BeginChunk(kWayPointChunk);
        w->WriteU8(p.id);
        w->WriteI32(p.x);
        w->WriteI32(p.y);
        w->EndChunk();
    }
    for (const WayLinkRecord& link : room.links) {
        w->BeginChunk(kWayLinkChunk);
        w->WriteU32(link.wayPointA);
        w->WriteU32(link.wayPointB);
        // Positions in the file's list of rooms, not in this room's data, so a link can join two
        // rooms.
        w->WriteU32(link.roomA);
        w->WriteU32(link.roomB);
        w->WriteU32(link.id);
        w->EndChunk();
    }
    w->EndChunk();

    w->BeginChunk(kHotSpotsChunk);
    for (const HotSpotRecord& spot : room.hotSpots) {
        w->BeginChunk(kHotSpotChunk);
        WriteOutline(w, spot.outline);
        w->WriteString(spot.cursor.c_str());
        w->EndChunk();
    }
    w->EndChunk();

    w->BeginChunk(kAnimationsChunk);
    for (const AnimationRecord& a : room.animations) {
        w->BeginChunk(kAnimationChunk);
        WriteOutline(w, a.outline);
        w->WriteString(a.sprite.c_str());
        w->WriteU32(a.horizontalAnchor);
        w->WriteU32(a.verticalAnchor);
        w->WriteU8(a.loop);
        w->WriteU8(a.smooth);
        w->WriteI32(a.repeat);
        w->WriteString(a.sound.c_str());
        w->WriteU32(a.soundFrame);
        w->WriteU8(a.loopingSound);
        w->EndChunk();
    }
    w->EndChunk();

    w->BeginChunk(kItemsChunk);
    for (const ItemRecord& item : room.items) {
        w->BeginChunk(kItemChunk);
        WriteOutline(w, item.outline);
        w->WriteString(item.hotSpot.c_str());
        w->WriteString(item.sprite.c_str());
        w->WriteI32(item.firstWayPoint);
        w->WriteU8(item.spare);
        w->WriteI32(item.boxOffsetX);
        w->WriteI32(item.boxOffsetY);
        w->WriteU32(item.content);
        w->WriteU32(item.state);
        w->WriteString(item.wolfAction.c_str());
        w->WriteU32(item.saveSlot);
        w->WriteI32(item.secondWayPoint);
        w->EndChunk();
    }
    w->EndChunk();

    w->BeginChunk(kDoorsChunk);
    for (const DoorRecord& door : room.doors) {
        w->BeginChunk(kDoorChunk);
        w->WriteString(door.name.c_str());
        w->WriteI32(door.guardedLink);
        w->WriteString(door.puzzle.c_str());
        w->WriteString(door.sprite.c_str());
        w->WriteString(door.referenceA.c_str());
        w->WriteString(door.referenceB.c_str());
        // hasOpen is not consulted: the byte goes out every time, so a door written here reads
        // back with hasOpen set.
        w->WriteU8(door.open);
        w->EndChunk();
    }
    w->EndChunk();

    w->BeginChunk(kTriggersChunk);
    for (const TriggerRecord& t : room.triggers) {
        w->BeginChunk(kTriggerChunk);
        w->WriteString(t.name.c_str());
        w->WriteI32(t.link);
        w->WriteF32(t.period);
        w->WriteI32(t.count);
        w->WriteU8(t.rearm);
        w->WriteString(t.source.c_str());
        // The count must precede the names, as ReadTrigger needs it to know how many strings
        // follow.
        w->WriteU32(static_cast<uint32_t>(t.targets.size()));
        for (const std::string& target : t.targets)
            w->WriteString(target.c_str());
        w->EndChunk();
    }
    w->EndChunk();

    w->BeginChunk(kDecorationsChunk);
    // Decorations carry a single position and no outline, so their payload starts directly with
    // the name.
    for (const DecorationRecord& d : room.decorations) {
        w->BeginChunk(kDecorationChunk);
        w->WriteString(d.name.c_str());
        w->WriteString(d.sprite.c_str());
        w->WriteI32(d.x);
        w->WriteI32(d.y);
        w->WriteU8(d.layer);
        w->WriteU32(d.frame);
        w->WriteU8(d.order);
        w->EndChunk();
    }
    w->EndChunk();

    w->EndChunk();
}

}  // namespace

// Expects a fresh record: rooms and catalogue entries are appended, and the has... flags are set
// but never cleared. The result is true whatever the bytes hold, so an absent header, progress or
// wolf chunk shows only in its flag.
bool ReadQuestData(const uint8_t* data, uint32_t size, QuestFileRecord* file)
{
    ChunkReader reader(data, size);
    while (const uint8_t* chunk = reader.Next()) {
        ChunkFields fields(chunk);
        switch (ChunkType(chunk)) {
        case kHeaderChunk:
            file->hasHeader = true;
            ReadText(&fields, &file->playerName);
            break;
        case kProgressChunk:
            file->hasProgress = true;
            // Set before reading, so that a short chunk ends in known values: one holding just the
            // score gives 0 lives, a ball reserve of 1 and beginner 0.
            file->score = 0;
            file->lives = 0;
            file->ballReserve = 1;
            file->beginner = 0;
            fields.ReadI32(&file->score);
            fields.ReadI32(&file->lives);
            fields.ReadI32(&file->ballReserve);
            fields.ReadU8(&file->beginner);
            break;
        case kItemWeightsChunk:
            // No values are set first here, so a weight missing from the payload keeps what the
            // record already held.
            fields.ReadF32(&file->explosionWeight);
            fields.ReadF32(&file->bonusLifeWeight);
            break;
        case kCatalogueChunk: {
            ChunkReader entries;
            entries.OpenChunk(chunk);
            while (const uint8_t* entry = entries.Next()) {
                if (ChunkType(entry) != kCatalogueEntryChunk)
                    continue;
                ChunkFields path(entry);
                ReadText(&path, &file->catalogue.emplace_back());
            }
            break;
        }
        case kWolfChunk:
            file->hasWolf = true;
            // Starts afresh, so a second wolf chunk that is cut short does not mix with the first.
            file->wolf = WolfRecord();
            ReadWolf(chunk, &file->wolf);
            break;
        case kRoomsChunk: {
            ChunkReader rooms;
            rooms.OpenChunk(chunk);
            while (const uint8_t* room = rooms.Next()) {
                // A room's number is its place among the room chunks. Chunks of other types are
                // skipped without using up a number, which keeps the links' room numbers right.
                if (ChunkType(room) == kRoomChunk)
                    ReadRoom(room, &file->rooms.emplace_back());
            }
            break;
        }
        default:
            break;
        }
    }
    // Must wait for the end of the walk: a link in the first room may lead to the last one, and
    // checking it earlier would drop it.
    DropUnresolvableLinks(file);
    return true;
}

bool ReadQuestFile(const char* path, QuestFileRecord* file)
{
    ChunkReader reader;
    if (!reader.LoadFile(path))
        return false;
    // The bytes are reached through the local reader, so they are used up before it goes out of
    // scope. When loading fails above, the record has not been touched.
    return ReadQuestData(reader.data, reader.size, file);
}

void WriteProgress(ChunkWriter* w, const QuestFileRecord& file)
{
    // The four fields follow the order in which ReadQuestData reads them. WriteQuestBody does not
    // include this chunk, so a caller that wants it writes it separately.
    w->BeginChunk(kProgressChunk);
    w->WriteI32(file.score);
    w->WriteI32(file.lives);
    w->WriteI32(file.ballReserve);
    w->WriteU8(file.beginner);
    w->EndChunk();
}

void WriteItemWeights(ChunkWriter* w, const QuestFileRecord& file)
{
    w->BeginChunk(kItemWeightsChunk);
    w->WriteF32(file.explosionWeight);
    w->WriteF32(file.bonusLifeWeight);
    w->EndChunk();
}

void WriteCatalogue(ChunkWriter* w, const QuestFileRecord& file)
{
    w->BeginChunk(kCatalogueChunk);
    // One chunk per path, in vector order, so the reader needs no count and gets the same sequence
    // back.
    for (const std::string& path : file.catalogue) {
        w->BeginChunk(kCatalogueEntryChunk);
        w->WriteString(path.c_str());
        w->EndChunk();
    }
    w->EndChunk();
}

void WriteWolf(ChunkWriter* w, const WolfRecord& wolf)
{
    w->BeginChunk(kWolfChunk);
    // Fills the 16 bytes that ReadWolf skips; without them it would take the start of the sprite
    // name for numbers.
    for (int i = 0; i < 4; ++i)
        w->WriteU32(0);
    w->WriteString(wolf.sprite.c_str());
    w->WriteString(wolf.room.c_str());
    w->WriteU32(wolf.wayPoint);
    w->EndChunk();
}

void WriteRooms(ChunkWriter* w, const std::vector<RoomRecord>& rooms)
{
    w->BeginChunk(kRoomsChunk);
    // The order of the vector must be kept, because links store room positions.
    for (const RoomRecord& room : rooms)
        WriteRoom(w, room);
    w->EndChunk();
}

// Writes what follows the header and progress, which are left to the caller. ReadQuestData picks
// chunks by type, so it does not depend on this order. The wolf is written without a look at
// hasWolf, so the result reads back with that flag set.
void WriteQuestBody(ChunkWriter* w, const QuestFileRecord& file)
{
    WriteItemWeights(w, file);
    WriteCatalogue(w, file);
    WriteWolf(w, file.wolf);
    WriteRooms(w, file.rooms);
}
