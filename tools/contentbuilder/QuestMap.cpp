// The demo quest: "ted\quest.ted", written with the game's own quest-file writer, and the
// backgrounds of its rooms under "ted\rooms\". Six rooms: the hall where the wolf starts, the
// garden with the save box, the tower on the way to the end, two side rooms behind harder
// puzzles (the library and the cellar), and the end room with its treat. Every background's
// alpha plane is the room's depth map: floor and walls 0, the columns, the rail and the pillars in
// front high, so the wolf walks behind them (a pillar stands across the wolf's walk in the hall,
// the tower, the library and the cellar).

#include "AssetFamilies.h"

#include "Canvas.h"
#include "PictureFiles.h"
#include "imagewriters/ImageWriters.h"

#include "base/ChunkFile.h"
#include "quest/files/QuestFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The wolf's and the items' depth while they stand on the floor.
constexpr uint8_t kFloorLayer = 120;
// What stands in front of the floor: the side columns and the rail.
constexpr uint8_t kFrontDepth = 230;
// Pictures on the back wall (doors, lamps).
constexpr uint8_t kWallLayer = 60;
// The back wall's foot and the door places on it.
constexpr int kWallFoot = 332;
constexpr int kLeftDoorX = 140;
constexpr int kCentreDoorX = 400;
constexpr int kRightDoorX = 660;

// The way points of every room but the end room, by index.
enum : uint32_t { kWpLeft, kWpNearLeft, kWpNearRight, kWpRight, kWpCentre };

enum RoomIndex : uint32_t { kHall, kGarden, kLibrary, kTower, kCellar, kTheEnd };

struct Palette {
    uint32_t wallTop, wallBottom, floorNear, floorFar, trim;
};

// "hall" for "rooms\\hall.png": the name references use.
std::string ShortName(const RoomRecord& room)
{
    const size_t start = room.name.find('\\') + 1;
    return room.name.substr(start, room.name.find('.') - start);
}

OutlinePointRecord Point(int x, int y, uint8_t layer, float length = 0)
{
    return OutlinePointRecord{x, y, layer, length};
}

OutlineRecord Rectangle(const std::string& name, int x0, int y0, int x1, int y1)
{
    return OutlineRecord{name, {Point(x0, y0, 0), Point(x1, y0, 0), Point(x1, y1, 0), Point(x0, y1, 0)}};
}

// The standard room: four way points along the floor (and a fifth before a centre door), joined
// left to right.
void StandardWalk(RoomRecord* room, uint32_t roomIndex, bool centreDoor)
{
    room->wayPoints = {{kFloorLayer, kLeftDoorX, 440}, {kFloorLayer, 300, 520}, {kFloorLayer, 520, 530},
                       {kFloorLayer, kRightDoorX, 440}};
    const uint32_t base = 1000 + roomIndex * 10;
    room->links = {{kWpLeft, kWpNearLeft, roomIndex, roomIndex, base + 1},
                   {kWpNearLeft, kWpNearRight, roomIndex, roomIndex, base + 2},
                   {kWpNearRight, kWpRight, roomIndex, roomIndex, base + 3}};
    if (centreDoor) {
        room->wayPoints.push_back({kFloorLayer, kCentreDoorX, 430});
        room->links.push_back({kWpNearLeft, kWpCentre, roomIndex, roomIndex, base + 4});
        room->links.push_back({kWpCentre, kWpNearRight, roomIndex, roomIndex, base + 5});
    }
}

// A door on the back wall at x: its picture (an animation standing on the wall's foot), its hot
// spot and the door itself, guarding the link.
void AddDoor(RoomRecord* room, const std::string& name, int x, int32_t link, const std::string& puzzle, bool open)
{
    const std::string shortName = ShortName(*room);
    AnimationRecord picture;
    picture.outline = OutlineRecord{name + "_picture", {Point(x, kWallFoot, kWallLayer)}};
    picture.sprite = "door";
    picture.horizontalAnchor = 1;
    picture.verticalAnchor = 2;
    room->animations.push_back(picture);
    HotSpotRecord spot;
    spot.outline = Rectangle(name + "_spot", x - 50, kWallFoot - 142, x + 50, kWallFoot + 4);
    spot.cursor = "lock";
    room->hotSpots.push_back(spot);
    DoorRecord door;
    door.name = name;
    door.guardedLink = link;
    door.puzzle = puzzle;
    door.sprite = "door";
    door.referenceA = shortName + ".Animation." + name + "_picture";
    door.referenceB = shortName + ".Hot spot." + name + "_spot";
    door.hasOpen = true;
    door.open = open ? 1 : 0;
    room->doors.push_back(door);
}

// A box standing left of a way point (the wolf faces left to take it).
void AddItem(RoomRecord* room, const std::string& name, int x, int y, int32_t wayPoint,
             const std::string& sprite = "box")
{
    const std::string shortName = ShortName(*room);
    HotSpotRecord spot;
    spot.outline = Rectangle(name + "_spot", x - 36, y - 40, x + 36, y + 30);
    spot.cursor = "hand";
    room->hotSpots.push_back(spot);
    ItemRecord item;
    item.outline = OutlineRecord{name, {Point(x, y, kFloorLayer)}};
    item.hotSpot = shortName + ".Hot spot." + name + "_spot";
    item.sprite = sprite;
    item.firstWayPoint = -1;
    item.secondWayPoint = wayPoint;
    item.wolfAction = "wolf.take";
    room->items.push_back(item);
}

void AddLamp(RoomRecord* room, const std::string& name, int x, bool lit)
{
    room->decorations.push_back(DecorationRecord{name, "lamp", x - 15, 130, kWallLayer, lit ? 1u : 0u, 0});
}

RoomRecord Hall()
{
    RoomRecord room;
    room.name = "rooms\\hall.png";
    room.music = "wav\\quest_hall.mp+";
    StandardWalk(&room, kHall, false);
    room.links.push_back({kWpRight, kWpLeft, kHall, kGarden, 101});
    AddDoor(&room, "gate", kRightDoorX, 101, "gate_1", false);
    AddItem(&room, "chest", 230, 515, kWpNearLeft);
    AddLamp(&room, "lamp_left", 270, true);
    AddLamp(&room, "lamp_right", 530, false);
    HotSpotRecord window;
    window.outline = Rectangle("window", 340, 110, 460, 230);
    window.cursor = "eye";
    room.hotSpots.push_back(window);
    // Sparks around the gate once its puzzle is won.
    AnimationRecord sparks;
    sparks.outline = OutlineRecord{"sparks", {Point(kRightDoorX, 260, 255)}};
    sparks.sprite = "sparkle";
    sparks.horizontalAnchor = 1;
    sparks.verticalAnchor = 1;
    sparks.repeat = -4;
    room.animations.push_back(sparks);
    room.triggers.push_back(TriggerRecord{"gate_won", -1, -1.0f, 1, 0, "hall.Door.gate", {"hall.Animation.sparks"}});
    return room;
}

RoomRecord Garden()
{
    RoomRecord room;
    room.name = "rooms\\garden.png";
    // The same track as the hall, written the other way: it plays on without a restart.
    room.music = "..\\wav\\quest_hall.mp+";
    StandardWalk(&room, kGarden, true);
    room.links.push_back({kWpRight, kWpLeft, kGarden, kTower, 102});
    room.links.push_back({kWpCentre, kWpLeft, kGarden, kLibrary, 103});
    AddDoor(&room, "back", kLeftDoorX, 101, "", true);
    AddDoor(&room, "library_door", kCentreDoorX, 103, "library", false);
    AddDoor(&room, "tower_gate", kRightDoorX, 102, "gate_2", false);
    // The save box: an item named "save", in a casket of its own.
    AddItem(&room, "save", 230, 515, kWpNearLeft, "savebox");
    // A bird crosses the sky every 12 seconds.
    AnimationRecord bird;
    bird.outline = OutlineRecord{"bird", {Point(-40, 110, 10, 3.0f), Point(400, 70, 10, 3.0f), Point(840, 120, 10)}};
    bird.sprite = "bird";
    bird.smooth = 1;
    bird.horizontalAnchor = 1;
    bird.verticalAnchor = 1;
    bird.repeat = 1;
    room.animations.push_back(bird);
    room.triggers.push_back(TriggerRecord{"birds", -1, 12.0f, -1, 0, "", {"garden.Animation.bird"}});
    // Over the centre door, between the two windows.
    AddLamp(&room, "lamp", kCentreDoorX, true);
    return room;
}

RoomRecord Library()
{
    RoomRecord room;
    room.name = "rooms\\library.png";
    room.music = "wav\\gameplay_theme.mp+";
    StandardWalk(&room, kLibrary, false);
    AddDoor(&room, "back", kLeftDoorX, 103, "", true);
    AddItem(&room, "crate", 230, 515, kWpNearLeft);
    // Walking along the shelves wakes the sparks over the books, every time.
    AnimationRecord glow;
    glow.outline = OutlineRecord{"glow", {Point(560, 200, kWallLayer)}};
    glow.sprite = "sparkle";
    glow.horizontalAnchor = 1;
    glow.verticalAnchor = 1;
    glow.repeat = -2;
    room.animations.push_back(glow);
    room.triggers.push_back(TriggerRecord{"shelves", 1000 + kLibrary * 10 + 2, -1.0f, -1, 0, "", {"library.Animation.glow"}});
    AddLamp(&room, "lamp", 400, true);
    return room;
}

RoomRecord Tower()
{
    RoomRecord room;
    room.name = "rooms\\tower.png";
    room.music = "wav\\quest_tower.mp+";
    StandardWalk(&room, kTower, true);
    room.links.push_back({kWpCentre, kWpLeft, kTower, kCellar, 104});
    room.links.push_back({kWpRight, 0, kTower, kTheEnd, 105});
    AddDoor(&room, "back", kLeftDoorX, 102, "", true);
    AddDoor(&room, "cellar_door", kCentreDoorX, 104, "cellar", false);
    AddDoor(&room, "way_out", kRightDoorX, 105, "", true);
    AddItem(&room, "chest", 230, 515, kWpNearLeft);
    AddLamp(&room, "lamp", 270, false);
    AddLamp(&room, "lamp_far", 530, true);
    return room;
}

RoomRecord Cellar()
{
    RoomRecord room;
    room.name = "rooms\\cellar.png";
    room.music = "wav\\gameplay_theme.mp+";
    StandardWalk(&room, kCellar, false);
    AddDoor(&room, "back", kLeftDoorX, 104, "", true);
    AddItem(&room, "crate", 230, 515, kWpNearLeft);
    AddItem(&room, "barrel", 450, 525, kWpNearRight);
    return room;
}

// The end room: the wolf comes in at the right, the treat waits in the middle (set down by the
// hare in the happy ending), and the door at the left ends the quest.
RoomRecord TheEnd()
{
    RoomRecord room;
    room.name = "rooms\\theend.png";
    room.music = "wav\\quest_tower.mp+";
    room.wayPoints = {{kFloorLayer, 640, 500}, {kFloorLayer, 420, 520}, {kFloorLayer, 220, 500},
                      {kFloorLayer, kLeftDoorX, 440}};
    room.links = {{0, 1, kTheEnd, kTheEnd, 1051}, {1, 2, kTheEnd, kTheEnd, 1052}, {2, 3, kTheEnd, kTheEnd, 1053}};
    AddDoor(&room, "exit", kLeftDoorX, 1053, "", true);
    HotSpotRecord spot;
    spot.outline = Rectangle("treat_spot", 330, 440, 420, 500);
    spot.cursor = "hand";
    room.hotSpots.push_back(spot);
    ItemRecord treat;
    treat.outline = OutlineRecord{"treat", {Point(375, 475, kFloorLayer)}};
    treat.hotSpot = "theend.Hot spot.treat_spot";
    treat.secondWayPoint = 1;
    treat.firstWayPoint = -1;
    treat.wolfAction = "wolf.eat";
    room.items.push_back(treat);
    return room;
}

QuestFileRecord DemoQuest()
{
    QuestFileRecord quest;
    quest.catalogue = {"wolf\\wolf.png",      "objects\\door.png", "objects\\box.png",  "objects\\bird.png",
                       "objects\\sparkle.png", "objects\\lamp.png", "objects\\hand.png", "objects\\lock.png",
                       "objects\\eye.png", "objects\\savebox.png"};
    quest.hasWolf = true;
    quest.wolf = WolfRecord{"wolf", "hall", kWpNearLeft};
    quest.rooms = {Hall(), Garden(), Library(), Tower(), Cellar(), TheEnd()};
    return quest;
}

// Backgrounds: a back wall, a floor in perspective and a column at each side in front; the
// depth canvas paints the same shapes in grey levels.
// The back wall's windows: none, one in the middle, or two beside a centre door.
enum class Windows { kNone, kCentre, kBesideCentreDoor };

struct Scene {
    Palette palette;
    bool rail;        // a low rail in front of the floor's middle
    Windows windows;  // the hall's and the garden's sky
    int pillarLeft;   // 0, or the left edge of a pillar on the floor in front of the wolf's walk
    bool endRoom;
};

// A pillar stands across the wolf's walk between two way points, so the wolf walks behind it and
// comes out on the other side.
constexpr int kPillarWidth = 36;
constexpr int kPillarTop = 120;

void FrontShapes(cairo_t* cr, const Scene& scene)
{
    cairo_rectangle(cr, 0, 250, 60, 350);
    cairo_rectangle(cr, 740, 250, 60, 350);
    if (scene.rail)
        cairo_rectangle(cr, 330, 574, 140, 26);
    if (scene.pillarLeft > 0)
        cairo_rectangle(cr, scene.pillarLeft, kPillarTop, kPillarWidth, kHeight - kPillarTop);
}

void DrawWindow(cairo_t* cr, const Palette& p, double x, double y, double w, double h)
{
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, 0x88C0F0, 0xD8ECFF, y, y + h);
    SetRgb(cr, p.trim);
    cairo_set_line_width(cr, 6);
    cairo_rectangle(cr, x, y, w, h);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_stroke(cr);
}

// A round stone pillar: shaded across, with a capital and a base.
void DrawPillar(cairo_t* cr, const Palette& p, int left)
{
    cairo_pattern_t* shade = cairo_pattern_create_linear(left, 0, left + kPillarWidth, 0);
    const double r = ((p.trim >> 16) & 255) / 255.0, g = ((p.trim >> 8) & 255) / 255.0, b = (p.trim & 255) / 255.0;
    cairo_pattern_add_color_stop_rgb(shade, 0, r * 0.6, g * 0.6, b * 0.6);
    cairo_pattern_add_color_stop_rgb(shade, 0.35, std::min(1.0, r * 1.8), std::min(1.0, g * 1.8), std::min(1.0, b * 1.8));
    cairo_pattern_add_color_stop_rgb(shade, 1, r * 0.45, g * 0.45, b * 0.45);
    cairo_rectangle(cr, left, kPillarTop, kPillarWidth, kHeight - kPillarTop);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    SetRgb(cr, 0x201810);
    cairo_rectangle(cr, left - 6, kPillarTop - 4, kPillarWidth + 12, 12);
    cairo_rectangle(cr, left - 6, kHeight - 14, kPillarWidth + 12, 14);
    cairo_fill(cr);
}

// The end room's way out, the left door: a lit exit sign with an arrow above it, and arrows on
// the floor leading there, for the player who stands in the room once the ending is over.
void DrawWayOutSign(cairo_t* cr)
{
    const double x = kLeftDoorX - 55, y = 138, w = 110, h = 42;
    cairo_rectangle(cr, x - 6, y - 6, w + 12, h + 12);
    SetRgb(cr, 0x60FF90, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    SetRgb(cr, 0x1E9A48);
    cairo_fill_preserve(cr);
    SetRgb(cr, 0xF0FFF0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The arrow pointing left, and a door standing open beside it.
    cairo_move_to(cr, x + 12, y + h / 2);
    cairo_line_to(cr, x + 32, y + 8);
    cairo_line_to(cr, x + 32, y + 16);
    cairo_line_to(cr, x + 58, y + 16);
    cairo_line_to(cr, x + 58, y + h - 16);
    cairo_line_to(cr, x + 32, y + h - 16);
    cairo_line_to(cr, x + 32, y + h - 8);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, x + 70, y + 7, 26, h - 14);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 70, y + 7);
    cairo_line_to(cr, x + 84, y + 12);
    cairo_line_to(cr, x + 84, y + h - 4);
    cairo_line_to(cr, x + 70, y + h - 7);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Chevrons on the floor from the middle of the room toward the door.
    SetRgb(cr, 0xF0E0A0, 0.55);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        const double cx = 330 - k * 55, cy = 470 - k * 12;
        cairo_move_to(cr, cx + 14, cy - 12);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + 14, cy + 12);
    }
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void DrawScene(cairo_t* cr, const Scene& scene)
{
    const Palette& p = scene.palette;
    cairo_rectangle(cr, 0, 0, kWidth, kWallFoot);
    FillVertical(cr, p.wallTop, p.wallBottom, 0, kWallFoot);
    // Stones of the wall.
    SetRgb(cr, p.trim, 0.25);
    cairo_set_line_width(cr, 1);
    for (int row = 0; row * 36 < kWallFoot; ++row) {
        cairo_move_to(cr, 0, row * 36 + 0.5);
        cairo_line_to(cr, kWidth, row * 36 + 0.5);
        for (int col = 0; col < 12; ++col) {
            const double x = col * 72 + (row % 2) * 36 + 0.5;
            cairo_move_to(cr, x, row * 36);
            cairo_line_to(cr, x, row * 36 + 36);
        }
    }
    cairo_stroke(cr);
    if (scene.windows == Windows::kCentre)
        DrawWindow(cr, p, 340, 110, 120, 120);
    if (scene.windows == Windows::kBesideCentreDoor) {
        DrawWindow(cr, p, 230, 90, 90, 100);
        DrawWindow(cr, p, 480, 90, 90, 100);
    }
    // The floor, its boards running toward the wall.
    cairo_rectangle(cr, 0, kWallFoot, kWidth, kHeight - kWallFoot);
    FillVertical(cr, p.floorFar, p.floorNear, kWallFoot, kHeight);
    SetRgb(cr, 0x000000, 0.18);
    cairo_set_line_width(cr, 1.5);
    for (int k = -8; k <= 8; ++k) {
        cairo_move_to(cr, 400 + k * 60, kWallFoot);
        cairo_line_to(cr, 400 + k * 140, kHeight);
    }
    cairo_stroke(cr);
    SetRgb(cr, p.trim);
    cairo_rectangle(cr, 0, kWallFoot - 6, kWidth, 8);
    cairo_fill(cr);
    if (scene.endRoom) {
        // A banner for the end of the journey.
        cairo_rectangle(cr, 260, 60, 280, 70);
        SetRgb(cr, 0xA02830);
        cairo_fill(cr);
        SetRgb(cr, 0xF0D060);
        cairo_set_line_width(cr, 3);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5 - kPi / 2;
            cairo_move_to(cr, 400, 95);
            cairo_line_to(cr, 400 + std::cos(a) * 26, 95 + std::sin(a) * 26);
        }
        cairo_stroke(cr);
        DrawWayOutSign(cr);
    }
    // The columns and the rail in front.
    FrontShapes(cr, scene);
    FillVertical(cr, p.trim, 0x201810, 250, kHeight);
    SetRgb(cr, 0xFFFFFF, 0.15);
    cairo_rectangle(cr, 8, 250, 8, 350);
    cairo_rectangle(cr, 748, 250, 8, 350);
    cairo_fill(cr);
    if (scene.pillarLeft > 0)
        DrawPillar(cr, p, scene.pillarLeft);
}

std::vector<uint8_t> Depths(const Scene& scene)
{
    Canvas depth(kWidth, kHeight, false);
    cairo_t* cr = depth.Cr();
    SetRgb(cr, 0x000000);
    cairo_paint(cr);
    FrontShapes(cr, scene);
    const double d = kFrontDepth / 255.0;
    cairo_set_source_rgb(cr, d, d, d);
    cairo_fill(cr);
    const std::vector<uint8_t> grey = depth.Pixels(3);
    std::vector<uint8_t> plane(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = grey[i * 3];
    return plane;
}

void WriteBackground(BuildContext& context, const std::string& name, const Scene& scene)
{
    Canvas colour(kWidth, kHeight, false);
    DrawScene(colour.Cr(), scene);
    context.data.Write("ted\\rooms\\" + name + ".png", DepthPngBytes(colour, Depths(scene)));
}

// The quest file through the game's own writer, by way of a scratch file.
void WriteQuestFile(BuildContext& context)
{
    const std::string scratch = context.workDir + "/quest.ted";
    {
        ChunkWriter writer(scratch.c_str());
        if (!writer.IsOpen())
            throw BuildError("cannot create " + scratch);
        WriteQuestBody(&writer, DemoQuest());
        if (!writer.Close())
            throw BuildError("cannot write " + scratch);
    }
    std::ifstream in(scratch, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    context.data.Write("ted\\quest.ted", bytes);
}

}  // namespace

void BuildQuestMap(BuildContext& context)
{
    WriteQuestFile(context);
    WriteBackground(context, "hall", {{0x7A6A58, 0x9A8870, 0x6A4A2A, 0x8A6A40, 0x4A3A28}, false, Windows::kCentre, 440, false});
    WriteBackground(context, "garden",
                    {{0x5A8AC0, 0x9AC8E0, 0x3A6A2A, 0x5A8A3A, 0x3A5A30}, true, Windows::kBesideCentreDoor, 0, false});
    WriteBackground(context, "library", {{0x5A3A2A, 0x7A5A3A, 0x4A2A1A, 0x6A4A2A, 0x2A1A10}, false, Windows::kNone, 440, false});
    WriteBackground(context, "tower", {{0x6A6A7A, 0x8A8A9A, 0x4A4A58, 0x6A6A78, 0x30303A}, true, Windows::kNone, 570, false});
    WriteBackground(context, "cellar", {{0x3A3A30, 0x5A5A48, 0x2A2A20, 0x4A4A38, 0x1A1A10}, false, Windows::kNone, 440, false});
    WriteBackground(context, "theend", {{0x3A2A5A, 0x6A4A8A, 0x4A3A2A, 0x6A5A3A, 0x2A1A3A}, false, Windows::kNone, 0, true});
}
