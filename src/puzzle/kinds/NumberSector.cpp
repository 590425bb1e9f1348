/*
 * Paints ring 0's number picture over what the base sector draws, centred on the middle of the
 * cell.
 */
#include "puzzle/kinds/NumberSector.h"

#include "image/DrawImage.h"
#include "puzzle/wheel/CellOwner.h"
#include "puzzle/wheel/Wheel.h"

void NumberSector::RedrawCell(int ring)
{
    Sector::RedrawCell(ring);
    // The middle lies between radii 0 and 1, so with fewer than two radii no number is drawn.
    if (ring != 0 || !wheel || !wheel->picture.surface || wheel->radii.size() < 2)
        return;
    const Image* picture = kind->CellImage(CellValue(0), index, false);
    if (!picture || !picture->HasPixels())
        return;
    const WheelPoint middle = wheel->PolarToPoint((wheel->radii[0] + wheel->radii[1]) / 2, (startAngle + endAngle) / 2);
    DrawImage(wheel->picture.surface, picture, middle.x - picture->width / 2, middle.y - picture->height / 2, nullptr);
}
