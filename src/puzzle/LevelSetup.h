#pragma once

class Image;
class PuzzleKind;
struct ParamBlock;

// The pieces of a puzzle's set-up that stand on their own.

// The factor of a won puzzle's score by "type_ring" (and, for the pentax kinds, "subtype_ring"
// and "XSECTOR").
float PuzzleScoreFactor(int typeRing, int subtype, int xsector);
// The puzzle kind of a "type_ring", or null when the game has none for it.
PuzzleKind* NewPuzzleKind(const ParamBlock* puzzle, int typeRing);
// Merges the arc shadow "Shadows\Duga_shadow" into the ring shadow's alpha plane, the darker
// of the two winning; both must have alpha planes.
void PrepareShadows(Image* ringShadows);
// The background "<image folder><name>.jpg" darkened by the shadows' alpha, as a picture in the
// display's format; out stays empty when the JPEG cannot be decoded. The JPEG must be 800 x 600
// RGB, the size of the shadows.
void LoadBackground(Image* out, const char* name, const Image* shadows);
