#pragma once

#include "puzzle/wheel/Sector.h"

// A sector of the number kind: over its cells' state pictures it draws ring 0's number (or die)
// at the middle of the cell, turned for the sector.
class NumberSector : public Sector {
public:
    using Sector::Sector;
    void RedrawCell(int ring) override;
};
