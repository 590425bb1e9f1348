#include "puzzle/kinds/ColourSector.h"

#include "base/DataFiles.h"
#include "image/DrawImage.h"
#include "puzzle/kinds/ColourKind.h"
#include "puzzle/wheel/Wheel.h"

namespace {

// Anchors far off the picture mark points the layout leaves out.
constexpr int kMissingAnchorX = -1000;

void DrawCentred(Wheel* wheel, const Image* picture, WheelPoint at)
{
    if (!picture || !picture->HasPixels() || at.x <= kMissingAnchorX)
        return;
    DrawImage(wheel->picture.surface, picture, at.x - picture->width / 2, at.y - picture->height / 2, nullptr);
}

}  // namespace

void ColourSector::RedrawCell(int ring)
{
    Sector::RedrawCell(ring);
    const int limit = cells.count < SectorRingLimit ? cells.count : SectorRingLimit;
    if (ring >= limit || !wheel || !wheel->picture.surface)
        return;
    ColourKind* colours = static_cast<ColourKind*>(kind);
    const int colour = static_cast<int32_t>(CellValue(ring));
    for (int slot = 0; slot < 3; ++slot)
        DrawCentred(wheel, colours->ComponentImage(colour, slot, index), wheel->CellAnchor(index, ring, slot + 1));
    // Only the rim cell blinks: the inner rings ask for their plain picture.
    DrawCentred(wheel, kind->CellImage(CellValue(ring), index, ring != 0), wheel->CellAnchor(index, ring, 4));
}
