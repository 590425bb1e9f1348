// The quest map played: the input is loaded as the quest file of a new game and the quest runs
// headless on the demo data, in the game's own frame loops (a door's puzzle, the questions, the
// ending and the high scores included), for up to two hundred frames of the player's moves.
//
// The moves come from the input's last 64 bytes, two a move, so the quest file itself carries
// them (the seeds end in a record that no reader knows, which the quest skips). A move's first
// byte says what it is in its low three bits: a click on a way point or on an object (the middle
// of a hot spot's, item's or animation's outline, or a decoration's place; the second byte picks
// which, over every room of the file), an arrow, Space, Esc or Enter; its top five bits are the
// frames it waits, less one. Then Esc and Enter in turns end what is left: a puzzle, a question,
// the quest.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "display/Display.h"
#include "display/MessagePump.h"
#include "image/ScreenImages.h"
#include "puzzle/PuzzleScreen.h"
#include "quest/QuestScreen.h"
#include "quest/files/QuestFile.h"
#include "support/FuzzTarget.h"
#include "support/PlayedGame.h"

namespace {

constexpr size_t kMoveBytes = 64;
constexpr unsigned kFirstMoveFrame = 5;
// The moves stop at this frame; the quest then ends within the closing rounds.
constexpr unsigned kLastMoveFrame = 200;
constexpr int kClosingRounds = 30;

struct Point {
    int x;
    int y;
};

// A script's coordinate: points beyond the screen stay beyond it.
int ScriptCoordinate(int32_t value)
{
    return std::clamp<int32_t>(value, -32768, 32767);
}

void AddPoint(std::vector<Point>* points, int32_t x, int32_t y)
{
    points->push_back(Point{ScriptCoordinate(x), ScriptCoordinate(y)});
}

// An outline's middle: inside a hot spot's polygon of the usual shapes, an item's or an
// animation's place.
void AddOutline(std::vector<Point>* points, const OutlineRecord& outline)
{
    if (outline.points.empty())
        return;
    int64_t x = 0;
    int64_t y = 0;
    for (const OutlinePointRecord& point : outline.points) {
        x += point.x;
        y += point.y;
    }
    const auto n = static_cast<int64_t>(outline.points.size());
    AddPoint(points, static_cast<int32_t>(x / n), static_cast<int32_t>(y / n));
}

struct ClickTargets {
    std::vector<Point> wayPoints;
    std::vector<Point> objects;
};

ClickTargets TargetsOf(const QuestFileRecord& file)
{
    ClickTargets targets;
    for (const RoomRecord& room : file.rooms) {
        for (const WayPointRecord& point : room.wayPoints)
            AddPoint(&targets.wayPoints, point.x, point.y);
        for (const HotSpotRecord& spot : room.hotSpots)
            AddOutline(&targets.objects, spot.outline);
        for (const ItemRecord& item : room.items)
            AddOutline(&targets.objects, item.outline);
        for (const AnimationRecord& animation : room.animations)
            AddOutline(&targets.objects, animation.outline);
        for (const DecorationRecord& decoration : room.decorations)
            AddPoint(&targets.objects, decoration.x, decoration.y);
    }
    return targets;
}

std::string Click(unsigned frame, const std::vector<Point>& points, uint8_t pick)
{
    // Without a point of that kind the click lands somewhere on the screen.
    const Point p = points.empty() ? Point{pick * 3, pick * 2} : points[pick % points.size()];
    return std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

std::string Key(unsigned frame, const char* name)
{
    return std::to_string(frame) + " key " + name + "\n";
}

std::string MovesScript(const uint8_t* data, size_t size, const ClickTargets& targets)
{
    static const char* const kArrows[] = {"LEFT", "RIGHT", "UP", "DOWN"};
    const size_t first = size > kMoveBytes ? size - kMoveBytes : 0;
    std::string script;
    unsigned frame = kFirstMoveFrame;
    for (size_t i = first; i + 1 < size && frame < kLastMoveFrame; i += 2) {
        const uint8_t what = data[i];
        const uint8_t pick = data[i + 1];
        switch (what % 8) {
        case 0: script += Click(frame, targets.wayPoints, pick); break;
        case 1: script += Click(frame, targets.objects, pick); break;
        case 2:
        case 3:
        case 4:
        case 5: script += Key(frame, kArrows[what % 8 - 2]); break;
        case 6: script += Key(frame, "SPACE"); break;
        default: script += Key(frame, pick % 2 ? "RETURN" : "ESCAPE"); break;
        }
        frame += 1 + what / 8;
    }
    return script + ClosingLines(std::max(frame, kLastMoveFrame), kClosingRounds);
}

// The quest screen's end as its runner brings it, also when a fatal check or the application's
// end unwinds from a frame: a door's puzzle left standing goes first (receivers go in the reverse
// order of their making), then the quest is left and its screen deleted.
class QuestEnd {
public:
    explicit QuestEnd(QuestScreen* screen) : screen(screen) {}
    ~QuestEnd()
    {
        delete CurrentPuzzleScreen;
        screen->LeaveQuest();
        delete screen;
    }
    QuestEnd(const QuestEnd&) = delete;
    QuestEnd& operator=(const QuestEnd&) = delete;

private:
    QuestScreen* screen;
};

// What RunQuestScreen does for a new game, without the pause that shows a save's picture.
void PlayQuest(const std::string& path)
{
    auto* screen = new QuestScreen;
    const QuestEnd end(screen);
    screen->SetSavePause(0);
    screen->SetPlayerName("Fuzzer");
    if (!screen->Load(path.c_str()))
        return;
    screen->RedrawAll(&BackImage);
    PresentScreen();
    bool skip = true;
    while (PumpMessages(&skip) && !screen->CloseRequested()) {
        screen->RestoreBackground();
        screen->Frame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartPlayedGame(QUELLORA_FUZZ_DATA);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("quest.ted", data, size);
    QuestFileRecord file;
    bool read = false;
    RunLoad([&] { read = ReadQuestData(data, static_cast<uint32_t>(size), &file); });
    if (!read || file.rooms.empty())
        return 0;
    PlayedRun run(MovesScript(data, size, TargetsOf(file)));
    RunPlay([&] { PlayQuest(path); });
    return 0;
}
