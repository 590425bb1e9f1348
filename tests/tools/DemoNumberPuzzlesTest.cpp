// The number-kind puzzles of the demo puzzle lists start on the demo wheel with their pictures,
// deal cells in their ranges, draw every sector and take kicks, in every language and level.

#include "base/ParamTree.h"
#include "base/Random.h"
#include "display/DisplayFormat.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"
#include "platform/Files.h"
#include "puzzle/kinds/NumberKind.h"
#include "puzzle/PuzzleScreenHooks.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The screen's side of the rules, quiet: balls are always in reserve.
struct QuietHooks : PuzzleScreenHooks {
    void DestroyBall() override { ++destroyed; }
    bool AddBonusBall() override { return true; }
    // The constant 1 tells the rules that another ball is on its way, so destroying balls doesn't
    // use up the reserve in this test.
    int BallsInTransit() override { return 1; }
    BallValue FirstBallInWheel() override { return 0; }
    bool EffectsRunning() override { return false; }
    void ShowMovesCounter(bool) override {}
    void SetMovesLeft(int, bool) override {}
    void SetPanelStatus(const OneParam*, bool) override {}
    uint32_t AddPanelMessage(const OneParam*, int, uintptr_t) override { return 1; }
    void RemovePanelMessages(int, uintptr_t) override {}
    void ClearPanel() override {}
    void FreezePanel() override {}
    void AddHint(uint32_t, HintMarker) override {}
    void SetWolfJoyful() override {}
    void ReleaseTaskBall() override {}
    void QueueSectorBreak(int) override {}
    int destroyed = 0;
};

class DemoNumberPuzzles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.Enter());
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        SetImageFolder("bmp\\");
        // A fixed seed makes the deals the same on every run, so a failure can be repeated.
        SeedGameRandom(7);
        CurrentPuzzleHooks = &hooks_;
    }
    void TearDown() override
    {
        // The rules reach the hooks through a global pointer, and hooks_ goes away with the
        // fixture, so the pointer is cleared before it would dangle.
        CurrentPuzzleHooks = nullptr;
    }

    QuietHooks hooks_;

private:
    DataFolder data_;
};

}  // namespace

TEST_F(DemoNumberPuzzles, StartDrawAndPlay)
{
    int played = 0;
    for (const char* list : {"rotate.dat", "rotate_beginner.dat", "rotate_e.dat", "rotate_beginner_e.dat"}) {
        const ParamBlock* puzzles = LoadParamFile(list);
        for (int i = 0; i < puzzles->Count(); ++i) {
            const ParamBlock* block = puzzles->Entry(i)->MustParamBlock();
            const int type = ParamInt(block, "type_ring", 0);
            // Only types 0, 3 and 9 are played here, all through NumberKind; puzzles of other
            // types are passed over and not counted.
            if (type != 0 && type != 3 && type != 9)
                continue;
            SCOPED_TRACE(std::string(list) + " " + puzzles->Entry(i)->Name());
            // The second argument is false for type 0 and true for 3 and 9; the call after it then
            // sets 9 apart from 3. Both have to be in place before Start deals the cells.
            NumberKind kind(block, type != 0);
            kind.SetEqualDestroys(type == 9);
            ASSERT_TRUE(kind.Start(ParamInt(block, "num_ring", 3), ParamString(block, "ttlname", "10_5")));
            EXPECT_FALSE(kind.IsEnded());
            ASSERT_NE(kind.CurrentTask(), nullptr);
            for (int s = 0; s < kind.SectorCount(); ++s) {
                // Read as a signed 32-bit number, so that a negative cell compares correctly with
                // the range.
                const int32_t cell = static_cast<int32_t>(*kind.Cell(s, 0));
                EXPECT_GE(cell, kind.MinNumber());
                EXPECT_LE(cell, kind.MaxNumber());
                EXPECT_NE(kind.CellImage(*kind.Cell(s, 0), s, true), nullptr);
            }
            // One tube picture per task, each showing the task's number over the cell.
            ASSERT_EQ(kind.TaskPictures().count, kind.PendingTasks());
            for (const Image* picture : kind.TaskPictures()) {
                const platform::Surface* surface = picture->surface;
                ASSERT_NE(surface, nullptr);
                // Counts pixels whose raw value isn't 0, which is black in this format. More than
                // a quarter has to be drawn: a picture of 40 x 40 needs at least 401 such pixels,
                // so a blank or nearly blank one fails.
                int shown = 0;
                for (int y = 0; y < surface->Height(); ++y) {
                    for (int x = 0; x < surface->Width(); ++x)
                        shown += surface->GetPixel(x, y) != 0;
                }
                EXPECT_GT(shown, picture->width * picture->height / 4);
            }
            CurrentWheel->PaintBase();
            CurrentWheel->RedrawSectors();
            // Pictures are written only when this variable is set. Its value is the start of the
            // path: "out" and the puzzle "gate_1" give out_gate_1.png and out_gate_1_task0.png.
            // The list isn't part of the name, so a puzzle of the same name in a later list
            // overwrites them.
            if (const char* dump = std::getenv("RULES_DUMP")) {
                FILE* f = std::fopen((std::string(dump) + "_" + puzzles->Entry(i)->Name() + ".png").c_str(), "wb");
                SaveSurfacePng(CurrentWheel->picture.surface, f);
                std::fclose(f);
                f = std::fopen((std::string(dump) + "_" + puzzles->Entry(i)->Name() + "_task0.png").c_str(), "wb");
                SaveSurfacePng(kind.TaskPictures()[0]->surface, f);
                std::fclose(f);
            }
            // Dice puzzles start with a ball of value 1, the others with 0. OnKick gets its
            // address, so one kick can change the value the next one uses.
            BallValue ball = static_cast<BallValue>(kind.IsDice() ? 1 : 0);
            for (int kick = 0; kick < 5 && !kind.IsEnded(); ++kick)
                kind.OnKick(&ball, kick % kind.SectorCount());
            // The quest's gates are won by the first kick; the others take more.
            const bool gate = std::string(puzzles->Entry(i)->Name()).rfind("gate_", 0) == 0;
            // The loop ends early only when the puzzle does, so 5 moves also show that an ordinary
            // puzzle was still running after each of the first four kicks.
            EXPECT_EQ(kind.Moves(), gate ? 1 : 5);
            EXPECT_EQ(kind.IsEnded() && !kind.IsLost(), gate);
            ++played;
        }
        // The blocks and names used above belong to this list. It is freed after the inner loop,
        // when each kind built from it has already been destroyed.
        FreeParamFile(puzzles);
    }
    // The number of puzzles of the three types over all four lists. It catches a filter that skips
    // too much, and has to be changed when such a puzzle is added or removed.
    EXPECT_EQ(played, 20);
}
