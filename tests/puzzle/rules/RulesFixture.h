#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "base/ChunkFile.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "image/ImageFolders.h"
#include "platform/Clock.h"
#include "puzzle/kinds/NumberKind.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"
#include "support/FakeClock.h"

// The rules' tests run a puzzle kind on a real wheel layout without pictures, with a recording
// stand-in for the puzzle screen's side and a message file whose texts are their own keys.
namespace rules {

// What the rules asked of the screen.
struct RecordingHooks : PuzzleScreenHooks {
    void DestroyBall() override { ++destroyed; }
    bool AddBonusBall() override
    {
        ++bonus;
        return true;
    }
    int BallsInTransit() override { return inTransit; }
    BallValue FirstBallInWheel() override { return firstBall; }
    bool EffectsRunning() override { return effects; }
    void ShowMovesCounter(bool visible) override { countervisible = visible; }
    void SetMovesLeft(int n, bool immediate) override
    {
        movesLeft = n;
        movesImmediate = immediate;
    }
    void SetPanelStatus(const OneParam* message, bool clear) override
    {
        statuses.push_back(message->MustString());
        if (clear)
            panel.clear();
    }
    uint32_t AddPanelMessage(const OneParam* message, PanelKind kind, uintptr_t tag) override
    {
        panel.push_back({message->MustString(), kind, tag});
        return static_cast<uint32_t>(panel.size());
    }
    void RemovePanelMessages(PanelKind kind, uintptr_t tag) override
    {
        for (size_t i = panel.size(); i-- > 0;) {
            if (panel[i].kind == kind && panel[i].tag == tag)
                panel.erase(panel.begin() + static_cast<long>(i));
        }
    }
    void ClearPanel() override { panel.clear(); }
    void FreezePanel() override { frozen = true; }
    void AddHint(uint32_t, HintMarker) override {}
    void SetWolfJoyful() override { ++joyful; }
    void ReleaseTaskBall() override { ++taskBalls; }
    void QueueSectorBreak(int sector) override { breaks.push_back(sector); }

    bool HasPanelText(const std::string& text) const
    {
        for (const auto& m : panel) {
            if (m.text == text)
                return true;
        }
        return false;
    }

    struct Message {
        std::string text;
        PanelKind kind;
        uintptr_t tag;
    };
    int destroyed = 0;
    int bonus = 0;
    int inTransit = 1;
    BallValue firstBall = 0;
    bool effects = false;
    bool countervisible = false;
    int movesLeft = -100;
    bool movesImmediate = false;
    std::vector<std::string> statuses;
    std::vector<Message> panel;
    bool frozen = false;
    int joyful = 0;
    int taskBalls = 0;
    std::vector<int> breaks;
};

// Numbers the tests' cells and balls by value: ball values are plain integers here.
inline BallValue N(int32_t v)
{
    return static_cast<BallValue>(v);
}

// A kind that loads no pictures: the rules without the drawing.
template <class Kind>
class Bare : public Kind {
public:
    using Kind::Kind;

protected:
    void LoadPictures() override {}
};
using BareNumberKind = Bare<NumberKind>;

class RulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = "rules" + std::to_string(::getpid());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        SetImageFolder((folder_ + "\\").c_str());
        FakeMilliseconds = 1000;
        UseFakeClock();
        ResetClock();
        UpdateClock();
        SeedGameRandom(1);
        SetScore(0);
        savedMessages_ = MessageData;
        MessageData = Tree(
            "SYSTEM_TIMEOUT = \"SYSTEM_TIMEOUT\"\n"
            "SYSTEM_LOST_ALL_BALL = \"SYSTEM_LOST_ALL_BALL\"\n"
            "SYSTEM_IS_DELETE_ALL = \"SYSTEM_IS_DELETE_ALL\"\n"
            "SYSTEM_IS_DELETE_NEXT = \"SYSTEM_IS_DELETE_NEXT\"\n"
            "SYSTEM_REST_KICK = \"SYSTEM_REST_KICK\"\n"
            "SYSTEM_DELETE_NECESSARY_SECTOR = \"SYSTEM_DELETE_NECESSARY_SECTOR\"\n"
            "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN = \"SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN\"\n"
            "SYSTEM_ODD_NOT_ODD = \"SYSTEM_ODD_NOT_ODD\"\n"
            "SYSTEM_IS_NOT_PLUS = \"SYSTEM_IS_NOT_PLUS\"\n"
            "SYSTEM_IS_NOT_MINUS = \"SYSTEM_IS_NOT_MINUS\"\n"
            "SYSTEM_LAST_PLUS = \"SYSTEM_LAST_PLUS\"\n"
            "SYSTEM_LAST_MINUS = \"SYSTEM_LAST_MINUS\"\n"
            "SYSTEM_LAST_ODD_DOMINO = \"SYSTEM_LAST_ODD_DOMINO\"\n"
            "SYSTEM_LAST_LAYER = \"SYSTEM_LAST_LAYER\"\n"
            "TEXT_BEGIN = \"begin\"\n"   // 14
            "TEXT_SUB = \"sub\"\n"       // 15
            "TEXT_END = \"end\"\n"      // 16
            "SYSTEM_ALL_IS_COMPLEX = \"SYSTEM_ALL_IS_COMPLEX\"\n"
            "SYSTEM_NOT_RED = \"SYSTEM_NOT_RED\"\n"
            "SYSTEM_NOT_GREEN = \"SYSTEM_NOT_GREEN\"\n"
            "SYSTEM_NOT_BLUE = \"SYSTEM_NOT_BLUE\"\n"
            "SYSTEM_LAST_RED = \"SYSTEM_LAST_RED\"\n"
            "SYSTEM_LAST_GREEN = \"SYSTEM_LAST_GREEN\"\n"
            "SYSTEM_LAST_BLUE = \"SYSTEM_LAST_BLUE\"\n"
            "SYSTEM_DESTROY_CORNER = \"SYSTEM_DESTROY_CORNER\"\n");
        CurrentPuzzleHooks = &hooks;
    }

    void TearDown() override
    {
        kind.reset();
        CurrentPuzzleHooks = nullptr;
        MessageData = savedMessages_;
        std::filesystem::remove_all(folder_);
    }

    // A compiled tree kept for the test's lifetime.
    const ParamBlock* Tree(const std::string& text)
    {
        trees_.emplace_back();
        std::string error;
        EXPECT_TRUE(CompileParamText(text, &trees_.back(), &error)) << error;
        return reinterpret_cast<const ParamBlock*>(trees_.back().data());
    }

    // The first root entry of a tree as a puzzle block.
    const ParamBlock* Puzzle(const std::string& entries)
    {
        return Tree("p {\n" + entries + "\n}")->Entry(0)->MustParamBlock();
    }

    // A layout of equal sectors with rings of 20 pixels from radius 128 outward.
    void WriteLayout(const char* name, int sectors, int radii)
    {
        ChunkWriter writer((folder_ + "/" + name + ".ttl").c_str());
        writer.BeginChunk(100);
        writer.WriteU32(static_cast<uint32_t>(sectors));
        writer.WriteU32(static_cast<uint32_t>(radii));
        for (int r = 0; r < radii; ++r)
            writer.WriteI32(128 + 20 * r);
        for (int s = 0; s < sectors; ++s)
            writer.WriteF32(static_cast<float>(2 * 3.14159265358979 * s / sectors));
        writer.EndChunk();
        ASSERT_TRUE(writer.Close());
    }

    // A number kind started on a layout of the given sectors and three rings.
    void StartNumbers(const std::string& entries, int sectors = 5, bool dice = false, int rings = 3)
    {
        WriteLayout("wheel", sectors, rings + 1);
        kind = std::make_unique<BareNumberKind>(Puzzle(entries), dice);
        ASSERT_TRUE(kind->Start(rings, "wheel"));
    }

    // A kind (without its pictures) started on a layout of the given sectors and rings.
    // The kind's constructor arguments after the puzzle block follow the rings.
    template <class Kind, class... Args>
    void StartKind(const std::string& entries, int sectors = 5, int rings = 3, Args... args)
    {
        WriteLayout("wheel", sectors, rings + 1);
        kind = std::make_unique<Bare<Kind>>(Puzzle(entries), args...);
        ASSERT_TRUE(kind->Start(rings, "wheel"));
    }

    // Sets ring-0 (or another ring) cells of sectors 0, 1, ... and lets the sectors show them.
    void SetCells(const std::vector<int32_t>& values, int ring = 0)
    {
        for (size_t s = 0; s < values.size(); ++s) {
            if (BallValue* cell = kind->Cell(static_cast<int>(s), ring))
                *cell = N(values[s]);
            kind->SectorOf(static_cast<int>(s))->LoadCell(ring);
        }
    }

    int32_t CellAt(int sector, int ring = 0) const
    {
        const BallValue* cell = kind->Cell(sector, ring);
        return cell ? static_cast<int32_t>(*cell) : INT32_MIN;
    }

    // Advances the game clock by about the given seconds in frames of 50 ms.
    void Advance(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            FakeMilliseconds += 50;
            UpdateClock();
        }
    }

    // Runs frames of the wheel and the kind until no sector is busy.
    void Settle()
    {
        for (int frame = 0; frame < 200; ++frame) {
            CurrentWheel->Frame();
            const bool busy = kind->Update();
            if (!busy && !kind->AnySectorBusy())
                return;
            FakeMilliseconds += 50;
            UpdateClock();
        }
        FAIL() << "sectors never settled";
    }

    std::string folder_;
    std::vector<std::vector<uint8_t>> trees_;
    const ParamBlock* savedMessages_ = nullptr;
    RecordingHooks hooks;
    std::unique_ptr<PuzzleKind> kind;
};

}  // namespace rules
