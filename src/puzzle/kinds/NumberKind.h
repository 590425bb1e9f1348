#pragma once

#include <vector>

#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/rules/RuleMessage.h"
#include "puzzle/wheel/SectorSpriteSet.h"

// Numbers compared with a task value: 0 when the cell matches. The special values match any
// odd, even (0 included), negative or positive cell and give 2 when they fail; any other task
// value gives -1, 0 or 1 as the cell is below, equal to or above it.
int NumberCompare(int32_t cell, int32_t task);

// The puzzle of signed numbers and of dice. Every cell and ball holds an integer between
// "min_number" and "max_number"; a kick adds the ball's number to the kicked sector's ring-0
// cell and gives the ball the sum. A sum outside the range wraps round the die in dice mode;
// with plain numbers it wraps, and the ball is lost. With equal destroys (dice puzzles of
// "type_ring" 9) a ball kicking its own number is lost instead, except on the die only a 6.
class NumberKind : public PuzzleKind {
public:
    NumberKind(const ParamBlock* puzzle, bool dice);
    ~NumberKind() override;

    bool Load(int rings, const char* ttlname) override;
    const Image* CellImage(BallValue value, int sector, bool plain) override;
    void DrawBallValue(Image* ball, BallValue value) override;
    BallValue TubeBallValue(const OneParam* entry) override;
    void ApplyMove(BallValue* ball, int sector) override;
    int MatchTask(const ParamBlock* task, BallValue* ball, int sector, BallValue* working, int32_t* targets,
                  const BallValue* taskValues, int valueCount, const uint8_t* eligible) override;
    const char* CheckRules(BallValue ball) override;
    void NewBallValue(BallValue* cell, int sector, int ring) override;
    void FillTargets() override;
    void AfterTaskCheck(const int32_t* targets) override;

    void SetEqualDestroys(bool on) { equalDestroys = on; }
    int MinNumber() const { return minNumber; }
    int MaxNumber() const { return maxNumber; }
    bool IsDice() const { return dice; }

protected:
    // The number sectors in the wheel, bound to their indices, and the rule messages: the part
    // of Load after the layout and before the pictures.
    void MakeSectors();
    // The number (or die) pictures of every value from min to max, normal and highlighted, the
    // ball pictures and the pictures of the special task values.
    void LoadPictures() override;

private:
    // The sign rule of plain numbers and the die rule: each judges the rim and the ball against
    // the task's value (asked count times), then shows or takes back its warnings.
    const char* CheckNumberRules(int32_t task, BallValue ball);
    const char* CheckDiceRules(int32_t task, int count, BallValue ball);
    // The ring-0 values of the sectors that have one, in sector order.
    std::vector<int32_t> RimValues() const;
    int32_t* FirstCell(int sector) const;

    int32_t minNumber;
    int32_t maxNumber;
    bool dice;
    DynArray<SectorSpriteSet> normalPictures{8, true};
    DynArray<SectorSpriteSet> highlightPictures{8, true};
    SectorSpriteSet positivePicture;
    SectorSpriteSet negativePicture;
    SectorSpriteSet evenPicture;
    SectorSpriteSet oddPicture;
    DynArray<Image> ballPictures{8, true};
    RuleMessage lastPlus;
    RuleMessage lastMinus;
    RuleMessage lastOdd;
    bool equalDestroys = false;
};
