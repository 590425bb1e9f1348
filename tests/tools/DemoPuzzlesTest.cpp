// The puzzles of the demo puzzle lists start on the demo wheel with their pictures, draw every
// sector and take kicks, in every language and level; and each is won by play.

#include "base/GameClock.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "display/DisplayFormat.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/KindTable.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const kLists[] = {"rotate.dat", "rotate_beginner.dat", "rotate_e.dat", "rotate_beginner_e.dat"};

// The time the game clock reads in these tests. It moves only when a test adds to it, so the run
// doesn't depend on the machine's speed.
uint32_t FakeMilliseconds = 0;
uint32_t ReadFakeMilliseconds()
{
    return FakeMilliseconds;
}

// The screen's side of the rules, quiet: a destroyed ball is replaced from the reserve until the
// reserve is used up.
struct QuietHooks : PuzzleScreenHooks {
    void DestroyBall() override
    {
        ++destroyed;
        --reserve;
    }
    bool AddBonusBall() override
    {
        ++reserve;
        return true;
    }
    // With the starting reserve of 3, this turns from 1 to 0 after the third destroyed ball,
    // unless a bonus ball was added in between. That lets a puzzle be lost by running out of
    // balls.
    int BallsInTransit() override { return reserve > 0 ? 1 : 0; }
    BallValue FirstBallInWheel() override { return kNoBallValue; }
    bool EffectsRunning() override { return false; }
    void ShowMovesCounter(bool) override {}
    void SetMovesLeft(int, bool) override {}
    void SetPanelStatus(const OneParam*, bool) override {}
    uint32_t AddPanelMessage(const OneParam*, PanelKind, uintptr_t) override { return 1; }
    void RemovePanelMessages(PanelKind, uintptr_t) override {}
    void ClearPanel() override {}
    void FreezePanel() override {}
    void AddHint(uint32_t, HintMarker) override {}
    void SetWolfJoyful() override {}
    void ReleaseTaskBall() override {}
    void QueueSectorBreak(int) override {}
    // Keeps growing through a whole test, unlike reserve, which is set back for each try. Callers
    // compare it before and after a kick.
    int destroyed = 0;
    int reserve = 3;
};

class DemoPuzzles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.Enter());
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        SetImageFolder("bmp\\");
        // The source and its value are in place before ResetClock, so the clock starts from the
        // fake time and not from the real one.
        platform::SetMillisecondSource(ReadFakeMilliseconds);
        FakeMilliseconds = 1000;
        ResetClock();
        UpdateClock();
        SeedGameRandom(7);
        CurrentPuzzleHooks = &hooks_;
    }
    void TearDown() override
    {
        CurrentPuzzleHooks = nullptr;
        // The time source is process-wide like the hooks pointer, so it is taken out again and
        // later tests don't read a clock that stands still.
        platform::SetMillisecondSource(nullptr);
    }

    // The kind the level set-up makes for the block, started; its balls' start value.
    std::unique_ptr<PuzzleKind> StartKind(const ParamBlock* block, const char* name, BallValue* startValue)
    {
        // An unknown type is reported and returned as null, which the caller asserts on. EXPECT is
        // used because the fatal ASSERT macros can't stand in a function that returns a value.
        const KindRow* row = FindKindRow(ParamInt(block, "type_ring", 0));
        EXPECT_NE(row, nullptr);
        if (!row)
            return nullptr;
        // The row makes a new kind and the unique_ptr takes it over. The ball's start value also
        // comes from the row: kNoBallValue for kinds that read the corner fields, otherwise 0.
        std::unique_ptr<PuzzleKind> kind(row->make(block));
        kind->SetName(name);
        EXPECT_TRUE(kind->Start(ParamInt(block, "num_ring", 3), ParamString(block, "ttlname", "10_5")));
        *startValue = row->readsCornerFields ? kNoBallValue : 0;
        return kind;
    }

    // After a kick that removed cells: frames of 50 ms of the wheel and the kind until no sector
    // is busy and the tasks were evaluated again, as the screen runs them.
    void Settle(PuzzleKind* kind)
    {
        // The clock moves first, then the wheel, then the kind, so both see the new time. The
        // limit of 100 frames is 5 seconds of game time and keeps a sector that never comes to
        // rest from hanging the test.
        for (int frame = 0; frame < 100 && kind->AnySectorBusy(); ++frame) {
            FakeMilliseconds += 50;
            UpdateClock();
            CurrentWheel->Frame();
            kind->Update();
        }
        // One more update after the last sector has come to rest. When no sector was busy the loop
        // didn't run, and this is the only update.
        kind->Update();
    }

    QuietHooks hooks_;

private:
    DataFolder data_;
};

// A player's kick: most often one of the task's marked sectors when it has some, else any.
int ChooseSector(const PuzzleKind* kind, std::mt19937* random)
{
    // Seven draws in ten go to a marked sector and the rest to any sector, marked ones included.
    // With 2 of 10 sectors marked, a marked one is kicked with a chance of 0.7 + 0.3 * 0.2 = 0.76.
    // Plain remainders of mt19937 give the same kicks with every standard library, which its
    // distributions wouldn't promise.
    std::vector<int> marked;
    for (int s = 0; s < kind->SectorCount(); ++s)
        if (kind->SectorOf(s)->IsTargetMarked())
            marked.push_back(s);
    if (!marked.empty() && (*random)() % 10 < 7)
        return marked[(*random)() % marked.size()];
    return static_cast<int>((*random)() % kind->SectorCount());
}

int NonBlackPixels(const platform::Surface* surface)
{
    int shown = 0;
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x)
            shown += surface->GetPixel(x, y) != 0;
    return shown;
}

}  // namespace

TEST_F(DemoPuzzles, EveryKindAtLeastTwiceInEveryList)
{
    for (const char* list : kLists) {
        SCOPED_TRACE(list);
        const ParamBlock* puzzles = LoadParamFile(list);
        ASSERT_NE(puzzles, nullptr);
        std::map<int, int> perKind;
        // operator[] starts a type at 0 when it is first named, so a type missing from the list
        // reads as 0 in the loop below and fails.
        for (int i = 0; i < puzzles->Count(); ++i)
            ++perKind[ParamInt(puzzles->Entry(i)->MustParamBlock(), "type_ring", 0)];
        for (int type = 0; type <= 10; ++type)
            EXPECT_GE(perKind[type], 2) << "type_ring " << type;
        FreeParamFile(puzzles);
    }
}

TEST_F(DemoPuzzles, StartDrawAndPlay)
{
    int played = 0, listed = 0;
    for (const char* list : kLists) {
        const ParamBlock* puzzles = LoadParamFile(list);
        listed += puzzles->Count();
        for (int i = 0; i < puzzles->Count(); ++i) {
            const ParamBlock* block = puzzles->Entry(i)->MustParamBlock();
            const char* name = puzzles->Entry(i)->Name();
            SCOPED_TRACE(std::string(list) + " " + name);
            BallValue ball = 0;
            std::unique_ptr<PuzzleKind> kind = StartKind(block, name, &ball);
            ASSERT_NE(kind, nullptr);
            EXPECT_FALSE(kind->IsEnded());
            ASSERT_NE(kind->CurrentTask(), nullptr);
            // One tube picture per task, each showing the task's value over the cell.
            ASSERT_EQ(kind->TaskPictures().count, kind->PendingTasks());
            for (const Image* picture : kind->TaskPictures()) {
                ASSERT_NE(picture->surface, nullptr);
                EXPECT_GT(NonBlackPixels(picture->surface), picture->width * picture->height / 4);
            }
            CurrentWheel->PaintBase();
            CurrentWheel->RedrawSectors();
            if (const char* dump = std::getenv("RULES_DUMP")) {
                // The dump is drawn on a copy of the wheel's picture, so the kind's own layer goes
                // over it without changing the wheel. The point (256, 256) is the middle of the
                // 512 x 512 surface.
                Image layer;
                layer.CreateSurface(512, 512);
                layer.surface->Blit(0, 0, *CurrentWheel->picture.surface, Rect{0, 0, 512, 512}, false);
                kind->DrawLayer(&layer, 256, 256, 0.3);
                FILE* f = std::fopen((std::string(dump) + "_" + name + ".png").c_str(), "wb");
                SaveSurfacePng(layer.surface, f);
                std::fclose(f);
                f = std::fopen((std::string(dump) + "_" + name + "_task0.png").c_str(), "wb");
                SaveSurfacePng(kind->TaskPictures()[0]->surface, f);
                std::fclose(f);
            }
            for (int kick = 0; kick < 5 && !kind->IsEnded(); ++kick)
                kind->OnKick(&ball, kick % kind->SectorCount());
            // How many moves five kicks make depends on the kind and on whether the puzzle ends
            // early, so only the first is required.
            EXPECT_GE(kind->Moves(), 1);
            ++played;
        }
        FreeParamFile(puzzles);
    }
    EXPECT_EQ(played, listed);
}

// Every demo puzzle of the master list, dealt from three seeds, is won within its moves by some
// sequence of kicks: random sequences are tried until one wins.
TEST_F(DemoPuzzles, EveryPuzzleIsWonByPlay)
{
    const ParamBlock* puzzles = LoadParamFile("rotate.dat");
    ASSERT_NE(puzzles, nullptr);
    for (int i = 0; i < puzzles->Count(); ++i) {
        const ParamBlock* block = puzzles->Entry(i)->MustParamBlock();
        const char* name = puzzles->Entry(i)->Name();
        for (const uint32_t seed : {1u, 2u, 3u}) {
            int tries = 0;
            bool won = false;
            // Each try deals the same puzzle again and varies only the kicks. The counter also
            // steps after a winning try, so a win at the first attempt is printed as 1, and 400
            // failures as 400.
            for (; tries < 400 && !won; ++tries) {
                // Seeded again before StartKind, which deals the cells; otherwise each try would
                // play a different deal and the seed in the message would mean nothing. The
                // reserve is refilled because an earlier try may have spent it.
                SeedGameRandom(seed);
                hooks_.reserve = 3;
                BallValue start = 0;
                std::unique_ptr<PuzzleKind> kind = StartKind(block, name, &start);
                ASSERT_NE(kind, nullptr);
                // The try's number seeds the player's choices, apart from the game's own random
                // numbers, so a winning sequence can be played again.
                std::mt19937 kicks(tries);
                BallValue ball = start;
                bool plain = true;
                // A try that reaches 200 moves without an end is given up: IsEnded is still false,
                // so it doesn't count as won.
                while (!kind->IsEnded() && kind->Moves() < 200) {
                    const int destroyedBefore = hooks_.destroyed;
                    // The flag passed in is the result of the previous kick, true for the first
                    // one. A kick that didn't complete is therefore followed by one with false.
                    const bool completed = kind->OnKick(&ball, ChooseSector(kind.get(), &kicks), plain);
                    plain = completed;
                    // After a completed kick or a destroyed ball the next kick is made with a
                    // fresh ball. Otherwise the same ball goes on with the value OnKick left in
                    // it.
                    if (completed || hooks_.destroyed != destroyedBefore)
                        ball = start;
                    Settle(kind.get());
                }
                won = kind->IsEnded() && !kind->IsLost();
            }
            std::printf("%s seed %u: %s after %d tries\n", name, seed, won ? "won" : "NOT won", tries);
            EXPECT_TRUE(won) << name << " seed " << seed;
        }
    }
    FreeParamFile(puzzles);
}
