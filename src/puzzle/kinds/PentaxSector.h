#pragma once

#include "image/Image.h"
#include "puzzle/wheel/Sector.h"

class PuzzleKind;

// A sector of the pentax kind: the kind renders ring 0's drawing into the sector's own picture,
// which the kind's layer draws upright over the turning wheel while ring 0 holds a value.
class PentaxSector : public Sector {
public:
    explicit PentaxSector(PuzzleKind* kind);
    void RedrawCell(int ring) override;
    const Image& Picture() const { return picture; }

private:
    Image picture;
};
