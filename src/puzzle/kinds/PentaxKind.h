#pragma once

#include <vector>

#include "image/Image.h"
#include "puzzle/rules/PuzzleKind.h"

// Drawings between the corners of a small polygon: the line between corners lo < hi is bit
// hi * (hi - 1) / 2 + lo of bits 0 to 27; the top field is the pen corner, negative for none.
int PentaxEdgeBit(int a, int b);
bool PentaxHasEdge(BallValue drawing, int a, int b);
BallValue PentaxSetEdge(BallValue drawing, int a, int b, bool on);
// The number of lines (at least 3) when the drawing is one polygon that visits its corners in
// rising order, else 0: a crossed star is no polygon here.
int PentaxIsClosedPolygon(BallValue drawing);
// The drawn lines' colour while a sector is highlighted at the game time: from white to the
// line colour and back every 0.9 s.
uint32_t PentaxHighlightColour(double gameTime);

// The task value that asks for any closed polygon.
constexpr int32_t kAnyClosedPolygon = 10201;

// The puzzle of figures drawn between the corners of a small polygon. Each cell holds a drawing
// and a pen corner; each ball carries a corner. A kick draws or erases the line between the
// cell's pen corner and the ball's corner and swaps the two corners. Tasks ask for drawings.
// "type_ring" 5 allows sides and diagonals, 7 sides only, 8 diagonals only.
class PentaxKind : public PuzzleKind {
public:
    PentaxKind(const ParamBlock* puzzle, bool diagonals, bool sides);
    ~PentaxKind() override;

    bool Load(int rings, const char* ttlname) override;
    void DrawLayer(Image* target, int centreX, int centreY, double angle) override;
    void DrawSectorLayer(Image* target, int centreX, int centreY, double angle, int sector) override;
    bool HasBallOverlay() override { return true; }
    void DrawBallOverlay(BallValue value, Image* ballPicture) override;
    bool CopiesTaskBackground() override { return false; }
    BallValue TubeBallValue(const OneParam* entry) override;
    BallValue BallValueFromParam(const OneParam* entry) override;
    void ApplyMove(BallValue* ball, int sector) override;
    int MatchTask(const ParamBlock* task, BallValue* ball, int sector, BallValue* working, int32_t* targets,
                  const BallValue* taskValues, int valueCount, const uint8_t* eligible) override;
    const char* CheckRules(BallValue ball) override;
    void NewBallValue(BallValue* cell, int sector, int ring) override;
    void AfterTaskCheck(const int32_t* targets) override;

    // Draws a rim value into a sector's 58 x 58 picture: the lines it may draw, the lines it
    // has (blinking while highlighted) and its pen corner.
    void Render(BallValue value, bool highlighted, Image* picture) const;
    bool IsAllowed(int a, int b) const;
    int Corners() const { return corners; }
    // The corner where a drawing's path from its pen corner ends.
    int PathEnd(BallValue value) const;

protected:
    void LoadPictures() override;

private:
    // Corner i's point at radius r around (cx, cy).
    void CornerPoint(int i, double r, int cx, int cy, int* x, int* y) const;
    // One rim cell is dealt as a walk of the pen from a start corner that ends at an end corner.
    void Deal(BallValue* cell, int start, int end);
    void Shuffle(std::vector<int>* list);

    int corners = -1;
    bool diagonals;
    bool sides;
    BallValue allowed = 0;
    std::vector<int> startCorners;
    std::vector<int> endCorners;
    int subtype = 0;
    Image penDot;
    Image cornerDot;
};
