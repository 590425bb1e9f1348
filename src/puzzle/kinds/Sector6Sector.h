#pragma once

#include "image/Image.h"
#include "puzzle/wheel/Sector.h"

class PuzzleKind;

// A sector of the sector6 kind: the kind renders ring 0's value into the sector's own picture,
// which the kind's layer draws upright over the turning wheel.
class Sector6Sector : public Sector {
public:
    explicit Sector6Sector(PuzzleKind* kind);
    void RedrawCell(int ring) override;
    const Image& Picture() const { return picture; }

private:
    Image picture;
};
