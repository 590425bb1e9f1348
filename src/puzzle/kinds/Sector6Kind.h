#pragma once

#include <memory>
#include <vector>

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "puzzle/rules/PuzzleKind.h"

// The kinds a slice holds.
enum SliceKind : int { kEmptySlice = 0, kSliceP, kSliceR, kSliceS, kSliceKinds };

// The slice a cell slice becomes when a ball slice meets it: table 0 lets the winner stay (P
// beats R, R beats S, S beats P), table 1 turns two different kinds into the third; empty is
// neutral in both.
int Sector6Outcome(int table, int cell, int ball);

// The puzzle of disc-shaped cells cut into up to six slices, each empty or one of P, R and S.
// A kick combines the ball's slices with the cell's, slice by slice, through an outcome table,
// and the ball takes the result; a ball that matches the cell in every slice is destroyed after
// the tasks were evaluated. Tasks ask for a cell with given slices. Balls show no sprite, only
// the value overlay.
class Sector6Kind : public PuzzleKind {
public:
    // thirdKind: the table of "type_ring" 6, where two different kinds give the third.
    Sector6Kind(const ParamBlock* puzzle, bool thirdKind);
    ~Sector6Kind() override;

    bool Load(int rings, const char* ttlname) override;
    void DrawLayer(Image* target, int centreX, int centreY, double angle) override;
    void DrawSectorLayer(Image* target, int centreX, int centreY, double angle, int sector) override;
    bool HasBallSprite() override { return false; }
    bool HasBallOverlay() override { return true; }
    void DrawBallOverlay(BallValue value, Image* ballPicture) override;
    bool CopiesTaskBackground() override { return false; }
    BallValue TubeBallValue(const OneParam* entry) override;
    void ApplyMove(BallValue* ball, int sector) override;
    int MatchTask(const ParamBlock* task, BallValue* ball, int sector, BallValue* working, int32_t* targets,
                  const BallValue* taskValues, int valueCount, const uint8_t* eligible) override;
    const char* CheckRules(BallValue ball) override;
    void NewBallValue(BallValue* cell, int sector, int ring) override;

    // Draws a value's slices into a 48 x 48 picture (an empty value clears it).
    void Render(BallValue value, Image* picture) const;
    int Slices() const { return slices; }
    BallValue SliceMask() const { return sliceMask; }

protected:
    void LoadPictures() override;

private:
    // The first cells of the sectors share out a deck in which, for eight sectors, every slice
    // position holds two of each kind and two empty slices.
    void BuildDeck();
    void BuildSliceRegions();

    int table;
    int slices;
    BallValue sliceMask;
    std::vector<std::unique_ptr<SpanRegion>> sliceRegions;
    SpanRegion overlayRegion;
    Image slicePictures[kSliceKinds];
    Image work;
    std::vector<BallValue> deck;
};
