#pragma once

#include "puzzle/wheel/Sector.h"

// A sector of the colour kind: over each cell's state picture it draws the colour's three
// component pictures and the colour's own picture at the cell's four anchor points.
class ColourSector : public Sector {
public:
    using Sector::Sector;
    void RedrawCell(int ring) override;
};
