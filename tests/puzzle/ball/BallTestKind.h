#pragma once

#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "puzzle/wheel/WheelLayoutFiles.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"

// A puzzle kind with the plainest rule for the ball and collider tests: every cell holds 1, a
// kick gives the ball the value kickValue (when set), the task is met only when satisfy is set,
// and the kind remembers the sectors kicked. The puzzle has one task, so the kind stays in play
// until it is met.
class BallTestKind : public PuzzleKind {
public:
    explicit BallTestKind(const ParamBlock* puzzle) : PuzzleKind(puzzle) {}

    bool Load(int rings, const char* ttlname) override
    {
        if (!PuzzleKind::Load(rings, ttlname))
            return false;
        for (int s = 0; s < GetWheel()->sectorCount; ++s)
            PlaceSector(s, new Sector(this));
        return true;
    }
    void ApplyMove(BallValue* ball, int sector) override
    {
        kicked.push_back(sector);
        if (kickValue)
            *ball = kickValue;
    }
    int MatchTask(const ParamBlock*, BallValue*, int, BallValue*, int32_t*, const BallValue*, int,
                  const uint8_t*) override
    {
        return satisfy ? 1 : 0;
    }
    void NewBallValue(BallValue* cell, int, int) override { *cell = 1; }
    void FillTargets() override {}

    // Takes a cell from a sector without the removal animation's bookkeeping.
    void DropCells(int sector, int count)
    {
        for (int i = 0; i < count; ++i) {
            delete (*cells[sector])[0];
            cells[sector]->RemoveAt(0);
        }
    }
    void RefillCells(int sector, int count)
    {
        while (cells[sector]->count < count)
            cells[sector]->Add(new BallValue(1));
    }

    std::vector<int> kicked;
    BallValue kickValue = 0;
    bool satisfy = false;
};

// A folder with a ten-sector layout of four rings (radii 128, 160, 192, 224, 250) and a
// started test kind on it, which makes its wheel CurrentWheel.
class BallKindTest : public WheelFolderTest {
protected:
    void SetUp() override
    {
        WheelFolderTest::SetUp();
        TestLayout layout;
        layout.radii = {128, 160, 192, 224, 250};
        layout.angles = EqualAngles(10);
        WriteLayout("plain.ttl", layout);
        std::string error;
        ASSERT_TRUE(CompileParamText("task { type_task = 7 }", &tree_, &error)) << error;
        kind_ = new BallTestKind(reinterpret_cast<const ParamBlock*>(tree_.data()));
        ASSERT_TRUE(kind_->Start(4, "plain"));
        ASSERT_FALSE(kind_->IsEnded());
    }
    void TearDown() override
    {
        delete kind_;
        WheelFolderTest::TearDown();
    }

    std::vector<uint8_t> tree_;
    BallTestKind* kind_ = nullptr;
};
