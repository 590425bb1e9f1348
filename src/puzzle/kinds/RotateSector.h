#pragma once

#include "puzzle/wheel/Sector.h"

// A sector of the rotate kind: over ring 0's state picture it draws the three slots'
// component pictures at the cell's first three anchor points.
class RotateSector : public Sector {
public:
    using Sector::Sector;
    void RedrawCell(int ring) override;
};
