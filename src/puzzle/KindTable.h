#pragma once

class PuzzleKind;
struct ParamBlock;

// Everything the level set-up knows of one "type_ring": which kind it builds and how its
// score counts. A new kind is one row of the table in KindTable.cpp.
struct KindRow {
    int typeRing;
    // The kind for a puzzle block, with the flags this "type_ring" sets.
    PuzzleKind* (*make)(const ParamBlock* puzzle);
    // The factor of a won puzzle's score; for the corner kinds it is set by the corner count.
    float scoreFactor;
    // The corner (pentax) kinds read "subtype_ring" and "XSECTOR" for their score factor, and
    // their balls start without a corner.
    bool readsCornerFields;
};

// The row of a "type_ring", or null when the game has no such kind.
const KindRow* FindKindRow(int typeRing);
// The factor of a won puzzle's score by "type_ring" (and, for the corner kinds, "subtype_ring"
// and "XSECTOR"); 1.0 for a "type_ring" without a row.
float PuzzleScoreFactor(int typeRing, int subtype, int xsector);
