/*
 * Keeps one picture and a turned copy of it per sector; with 4 sectors the copies are turned by
 * 90, 180, 270 and 360 degrees.
 */
#include "puzzle/wheel/SectorSpriteSet.h"

#include <cmath>

#include "base/Angles.h"
#include "draw/Rotation.h"

void SectorSpriteSet::Load(const char* name, int sectors)
{
    picture.LoadChecked(name);
    turned.Clear();
    for (int i = 0; i < sectors; ++i) {
        Image* copy = new Image;
        MakeRotatedImage(copy, &picture, kTwoPi * i / sectors + M_PI / 2);
        turned.Add(copy);
    }
}

const Image* SectorSpriteSet::ForSector(int sector) const
{
    return sector >= 0 && sector < turned.count ? turned[sector] : nullptr;
}
