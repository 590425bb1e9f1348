/*
 * Maps a typeRing number to the maker of its puzzle kind and to a score factor. FindKindRow gives
 * null for an unknown number, while a row it does find may have a null maker, so creating a kind
 * needs both checks.
 */
#include "puzzle/rules/KindTable.h"

#include "puzzle/kinds/NumberKind.h"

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

// Rows without a maker are kinds the game does not have yet: their puzzles are refused.
const KindRow kKindRows[] = {
    {0, MakeNumbers, 2.0f, false},
    {1, nullptr, 2.0f, false},
    {2, nullptr, 1.0f, false},
    {3, MakeDice, 1.0f, false},
    {4, nullptr, 1.0f, false},
    {5, nullptr, 1.0f, true},
    {6, nullptr, 1.0f, false},
    {7, nullptr, 1.0f, true},
    {8, nullptr, 1.0f, true},
    {9, MakeDiceEqualDestroys, 1.0f, false},
    {10, nullptr, 2.0f, false},
};

// More corners to join make a figure harder to draw.
float CornerScoreFactor(int subtype, int xsector)
{
    // Only 3, 4 and 5 raise the score, and subtype matters for 5 alone: 5.0 with subtype 1,
    // otherwise 6.0.
    if (xsector == 3)
        return 2.0f;
    if (xsector == 4)
        return 4.0f;
    if (xsector == 5)
        return subtype == 1 ? 5.0f : 6.0f;
    return 1.0f;
}

}  // namespace

const KindRow* FindKindRow(int typeRing)
{
    for (const KindRow& row : kKindRows)
        if (row.typeRing == typeRing)
            return &row;
    return nullptr;
}

// Rows that read the corner fields ignore their own scoreFactor: typeRing 5 with xsector 4 gives
// 4.0. Unknown numbers give the neutral 1.0.
float PuzzleScoreFactor(int typeRing, int subtype, int xsector)
{
    const KindRow* row = FindKindRow(typeRing);
    if (!row)
        return 1.0f;
    return row->readsCornerFields ? CornerScoreFactor(subtype, xsector) : row->scoreFactor;
}
