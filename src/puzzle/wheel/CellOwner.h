#pragma once

#include "puzzle/wheel/BallValue.h"

class Image;

// What a sector asks of the owner of its cells' values (the puzzle kind): the sector draws a
// copy of the values, reloads a ring from the owner when told, and tells it when the removal
// of its rim cell begins.
class CellOwner {
public:
    // The value of a cell; null when the cell is empty.
    virtual BallValue* Cell(int sector, int ring) const = 0;
    // The picture of a value for a sector (plain: never the blinking highlight), or null.
    virtual const Image* CellImage(BallValue value, int sector, bool plain) = 0;
    // The removal of the sector's rim cell begins.
    virtual void OnRemovalStart(int sector) = 0;

protected:
    ~CellOwner() = default;
};
