// The quest map's per-click and per-frame work: a route search over a map of 500 way points
// (goal under 50 us), one update of the walking wolf (goal under 5 us), one whole quest frame in
// the demo quest's busiest room (goal under 1 ms at 16 and 32 bits) and loading the demo quest
// to its first frame (goal under 150 ms).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "base/DataFiles.h"
#include "base/GameClock.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ScreenImages.h"
#include "platform/Clock.h"
#include "quest/QuestScreen.h"
#include "quest/objects/QuestAnimation.h"
#include "quest/room/QuestRoom.h"
#include "support/FakeClock.h"
#include "support/ui/HeadlessScreen.h"
#include "ui/ScreenPresenter.h"

#include "image/Sprite.h"
#include "quest/DrawEntry.h"
#include "quest/wolf/WalkGraph.h"
#include "quest/wolf/Wolf.h"
#include "quest/wolf/WolfHost.h"

namespace {

constexpr int kRooms = 5;
constexpr int kSide = 10;  // each room a 10 x 10 grid of way points

// Five rooms in a row, each a grid whose neighbours are linked both ways; the right edge of a
// room leads into the left edge of the next one. The rooms are only compared, never followed.
struct GridMap : WolfHost {
    GridMap()
    {
        for (int r = 0; r < kRooms; ++r) {
            QuestRoom* room = reinterpret_cast<QuestRoom*>(static_cast<uintptr_t>(0x1000 * (r + 1)));
            rooms.push_back(room);
            wayPoints.push_back(std::make_unique<DynArray<WayPoint>>(32, true));
            for (int i = 0; i < kSide * kSide; ++i) {
                auto* point = new WayPoint;
                point->room = room;
                point->x = 60 + 70 * (i % kSide);
                point->y = 60 + 50 * (i / kSide);
                point->layer = static_cast<uint8_t>(i);
                wayPoints[r]->Add(point);
            }
        }
        int id = 0;
        for (int r = 0; r < kRooms; ++r) {
            for (int i = 0; i < kSide * kSide; ++i) {
                if (i % kSide < kSide - 1)
                    graph.AddLink(At(r, i), At(r, i + 1), ++id);
                if (i / kSide < kSide - 1)
                    graph.AddLink(At(r, i), At(r, i + kSide), ++id);
            }
            if (r + 1 < kRooms) {
                for (int row = 0; row < kSide; ++row)
                    graph.AddLink(At(r, row * kSide + kSide - 1), At(r + 1, row * kSide), ++id);
            }
        }
    }

    WayPoint* At(int room, int index) const { return (*wayPoints[room])[index]; }

    int RoomIndex(QuestRoom* room) const
    {
        for (int r = 0; r < kRooms; ++r) {
            if (rooms[r] == room)
                return r;
        }
        return 0;
    }

    WalkGraph& Graph() override { return graph; }
    QuestRoom* CurrentRoom() override { return current; }
    QuestRoom* MakeSavedRoomCurrent(const char*) override { return current = rooms[0]; }
    const DynArray<WayPoint>& WayPointsOf(QuestRoom* room) override { return *wayPoints[RoomIndex(room)]; }
    const char* ShortNameOf(QuestRoom*) override { return "room"; }
    bool IsEndRoom(QuestRoom*) override { return false; }
    bool PointerOverTarget() override { return false; }
    void ClearPending() override {}
    void TakePendingItem() override {}
    void OpenPendingItem() override {}
    void OnLinkPassed(WayLink*) override {}
    void EnterRoom(QuestRoom* room) override { current = room; }
    void AddDrawEntry(const DrawEntry& entry) override { benchmark::DoNotOptimize(entry.frame); }

    WalkGraph graph;
    std::vector<QuestRoom*> rooms;
    std::vector<std::unique_ptr<DynArray<WayPoint>>> wayPoints;
    QuestRoom* current = nullptr;
};

// Corner to corner across all five rooms: every link of the map is labelled.
void RouteAcrossTheMap(benchmark::State& state)
{
    GridMap map;
    DynArray<WayLink> route(50, false);
    WayPoint* from = map.At(0, 0);
    WayPoint* to = map.At(kRooms - 1, kSide * kSide - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.graph.FindRoute(from, to, &route, false));
    }
    state.counters["links"] = route.count;
}
BENCHMARK(RouteAcrossTheMap)->Unit(benchmark::kMicrosecond);

// Corner to corner inside one room, as a door's check does.
void RouteInOneRoom(benchmark::State& state)
{
    GridMap map;
    DynArray<WayLink> route(50, false);
    WayPoint* from = map.At(2, 0);
    WayPoint* to = map.At(2, kSide * kSide - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.graph.FindRoute(from, to, &route, true));
    }
    state.counters["links"] = route.count;
}
BENCHMARK(RouteInOneRoom)->Unit(benchmark::kMicrosecond);

// The wolf walking back and forth across the map with a sprite of twelve-frame animations.
void WolfUpdate(benchmark::State& state)
{
    GridMap map;
    Sprite sprite;
    for (int i = 0; i < 12; ++i) {
        auto* frame = new Image;
        frame->width = 72;
        frame->height = 104;
        sprite.frames.Add(frame);
    }
    Wolf wolf(&map);
    wolf.playSound = [](const char*, int32_t) { return true; };
    wolf.sprite = &sprite;
    for (SpriteAnimation*& animation : wolf.animations) {
        animation = new SpriteAnimation(&sprite);
        for (Image* frame : sprite.frames)
            animation->Append(0.08f, frame);
    }
    WayPoint* ends[2] = {map.At(0, 0), map.At(kRooms - 1, kSide * kSide - 1)};
    map.current = map.rooms[0];
    wolf.PlaceAt(ends[0]);
    int next = 1;
    for (auto _ : state) {
        if (wolf.route.count == 0 && !wolf.currentLink) {
            wolf.WalkTo(ends[next]);
            next = 1 - next;
        }
        wolf.Update();
    }
}
BENCHMARK(WolfUpdate)->Unit(benchmark::kNanosecond);


// The demo quest on the screen: the data folder the build made, an 800 x 600 back image in the
// given pixel size, the clock stepped 20 ms a frame by the benchmark itself.
void PrepareScreen(int bitsPerPixel)
{
    if (chdir(QUELLORA_BINARY_DIR "/data") != 0)
        std::abort();
    FakeMilliseconds = 1000;
    UseFakeClock();
    SetDisplayPixelFormat(bitsPerPixel == 16 ? platform::PixelFormat::Rgb565() : platform::PixelFormat::Bgrx32());
    MakeHeadlessScreen(800, 600);
    ReloadTexts();
}

void NextFrame()
{
    FakeMilliseconds += 20;
    UpdateClock();
}

QuestRoom* RoomNamed(QuestScreen* screen, const char* shortName)
{
    for (QuestRoom* room : screen->Rooms())
        if (room->shortName == shortName)
            return room;
    return nullptr;
}

// One quest frame in the garden, the busiest room (three doors, the save box, a lamp, the bird
// crossing the sky), with the wolf walking from one end of the room to the other and back
// (goal under 1 ms).
void QuestFrame(benchmark::State& state)
{
    PrepareScreen(static_cast<int>(state.range(0)));
    {
        QuestScreen screen;
        screen.Load("ted\\quest.ted");
        QuestRoom* garden = RoomNamed(&screen, "garden");
        screen.EnterRoom(garden);
        WayPoint* ends[2] = {garden->wayPoints[0], garden->wayPoints[3]};
        screen.QuestWolf()->PlaceAt(ends[0]);
        QuestAnimation* bird = garden->animations[garden->animations.count - 1];
        int next = 1;
        for (auto _ : state) {
            NextFrame();
            if (screen.QuestWolf()->route.count == 0 && !screen.QuestWolf()->currentLink) {
                screen.QuestWolf()->WalkTo(ends[next]);
                next = 1 - next;
            }
            bird->Activate(nullptr);
            screen.RestoreBackground();
            screen.Frame();
            Presenter.Swap();
        }
    }
    BackImage.FreePixels();
    UseRealClock();
}
BENCHMARK(QuestFrame)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// A new quest from its file to its first frame drawn: rooms, objects, the catalogue's sprites as
// they are asked for, the first room's background (goal under 150 ms).
void LoadDemoQuest(benchmark::State& state)
{
    PrepareScreen(16);
    for (auto _ : state) {
        QuestScreen screen;
        screen.Load("ted\\quest.ted");
        screen.RedrawAll(&BackImage);
        NextFrame();
        screen.Frame();
    }
    BackImage.FreePixels();
    UseRealClock();
}
BENCHMARK(LoadDemoQuest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
