/*
 * Turns a puzzle's "type_ring" number into the object that runs its rules and into the factor for
 * its score. Each table row pairs the number with a small maker function, which fixes the
 * constructor flags so that several numbers can share one class. Callers look a row up through
 * FindKindRow and call its maker, which returns a new object that the caller then holds.
 */
#include "puzzle/KindTable.h"

#include "puzzle/kinds/ColourKind.h"
#include "puzzle/kinds/NumberKind.h"
#include "puzzle/kinds/PentaxKind.h"
#include "puzzle/kinds/RotateKind.h"
#include "puzzle/kinds/Sector6Kind.h"

namespace {

PuzzleKind* MakeNumbers(const ParamBlock* puzzle)
{
    return new NumberKind(puzzle, false);
}

PuzzleKind* MakeDice(const ParamBlock* puzzle)
{
    return new NumberKind(puzzle, true);
}

PuzzleKind* MakeDiceEqualDestroys(const ParamBlock* puzzle)
{
    NumberKind* kind = new NumberKind(puzzle, true);
    kind->SetEqualDestroys(true);
    return kind;
}

PuzzleKind* MakeColours(const ParamBlock* puzzle)
{
    return new ColourKind(puzzle);
}

PuzzleKind* MakeColoursEqualDestroys(const ParamBlock* puzzle)
{
    ColourKind* kind = new ColourKind(puzzle);
    kind->SetEqualDestroys(true);
    return kind;
}

PuzzleKind* MakeRotate(const ParamBlock* puzzle)
{
    return new RotateKind(puzzle);
}

PuzzleKind* MakeWinnerSlices(const ParamBlock* puzzle)
{
    return new Sector6Kind(puzzle, false);
}

PuzzleKind* MakeThirdKindSlices(const ParamBlock* puzzle)
{
    return new Sector6Kind(puzzle, true);
}

PuzzleKind* MakeSidesAndDiagonals(const ParamBlock* puzzle)
{
    return new PentaxKind(puzzle, true, true);
}

PuzzleKind* MakeSidesOnly(const ParamBlock* puzzle)
{
    return new PentaxKind(puzzle, false, true);
}

PuzzleKind* MakeDiagonalsOnly(const ParamBlock* puzzle)
{
    return new PentaxKind(puzzle, true, false);
}

// Rows 5, 7 and 8 build the same class with different flags. Their 1.0 factor is not used, because
// the last column sends them to CornerScoreFactor instead.
const KindRow kKindRows[] = {
    {0, MakeNumbers, 2.0f, false},
    {1, MakeColours, 2.0f, false},
    {2, MakeRotate, 1.0f, false},
    {3, MakeDice, 1.0f, false},
    {4, MakeWinnerSlices, 1.0f, false},
    {5, MakeSidesAndDiagonals, 1.0f, true},
    {6, MakeThirdKindSlices, 1.0f, false},
    {7, MakeSidesOnly, 1.0f, true},
    {8, MakeDiagonalsOnly, 1.0f, true},
    {9, MakeDiceEqualDestroys, 1.0f, false},
    {10, MakeColoursEqualDestroys, 2.0f, false},
};

// More corners to join make a figure harder to draw.
float CornerScoreFactor(int subtype, int xsector)
{
    if (xsector == 3)
        return 2.0f;
    if (xsector == 4)
        return 4.0f;
    // The subtype counts only here: XSECTOR 5 gives 5.0 with subtype 1 and 6.0 with another
    // subtype. An XSECTOR outside 3 to 5 falls through to 1.0.
    if (xsector == 5)
        return subtype == 1 ? 5.0f : 6.0f;
    return 1.0f;
}

}  // namespace

const KindRow* FindKindRow(int typeRing)
{
    // Rows are matched by their stored number, not by position, so their order is free; of two
    // rows with the same number the first would win.
    for (const KindRow& row : kKindRows)
        if (row.typeRing == typeRing)
            return &row;
    return nullptr;
}

float PuzzleScoreFactor(int typeRing, int subtype, int xsector)
{
    const KindRow* row = FindKindRow(typeRing);
    if (!row)
        return 1.0f;
    return row->readsCornerFields ? CornerScoreFactor(subtype, xsector) : row->scoreFactor;
}
