#pragma once

#include "base/DynArray.h"
#include "image/Image.h"

// One cell picture and a copy of it turned for every sector, made once: the copy for sector i
// of n is turned by 2 pi i / n + pi / 2, so the picture stands upright in its sector.
class SectorSpriteSet {
public:
    // Loads the picture (the image loader's fatal check when it is missing) and turns it.
    void Load(const char* name, int sectors);
    // The copy for the sector, or null.
    const Image* ForSector(int sector) const;

private:
    Image picture;
    DynArray<Image> turned{8, true};
};
