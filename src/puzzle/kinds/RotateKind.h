#pragma once

#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/wheel/SectorSpriteSet.h"

// The components A, B and C of a three-slot cell (fields 0 to 2); an empty slot is -1.
constexpr int kEmptySlot = -1;
constexpr int kRotateComponents = 3;

// The puzzle of three-slot cells. A kick pushes the ball's component into the cell's first slot,
// moves the others one slot on and hands the ball the cell's last filled component. Tasks ask for
// a cell with a given content of its three slots, and for special cells (a class in the top
// field) of a given class.
class RotateKind : public PuzzleKind {
public:
    explicit RotateKind(const ParamBlock* puzzle);
    ~RotateKind() override;

    bool Load(int rings, const char* ttlname) override;
    const Image* CellImage(BallValue value, int sector, bool plain) override;
    BallValue TubeBallValue(const OneParam* entry) override;
    void ApplyMove(BallValue* ball, int sector) override;
    int MatchTask(const ParamBlock* task, BallValue* ball, int sector, BallValue* working, int32_t* targets,
                  const BallValue* taskValues, int valueCount, const uint8_t* eligible) override;
    const char* CheckRules(BallValue ball) override;
    void NewBallValue(BallValue* cell, int sector, int ring) override;

    // The picture of a slot's component for a sector, none for an empty slot.
    const Image* ComponentImage(BallValue value, int slot, int sector) const;

protected:
    void LoadPictures() override;

private:
    DynArray<SectorSpriteSet> componentPictures{3, true};
};
