/*
 * Pastes ring 0's component pictures straight onto the wheel's surface, after the base redraw so
 * that they stay on top.
 */
#include "puzzle/kinds/RotateSector.h"

#include "image/DrawImage.h"
#include "puzzle/kinds/RotateKind.h"
#include "puzzle/wheel/Wheel.h"

void RotateSector::RedrawCell(int ring)
{
    Sector::RedrawCell(ring);
    const BallValue value = CellValue(0);
    if (ring != 0 || value == kNoBallValue || !wheel || !wheel->picture.surface)
        return;
    const RotateKind* rotate = static_cast<const RotateKind*>(kind);
    for (int slot = 0; slot < kRotateComponents; ++slot) {
        const Image* picture = rotate->ComponentImage(value, slot, index);
        // The picture is centred on this point, so one 20 pixels wide at x 100 starts at x 90.
        const WheelPoint at = wheel->CellAnchor(index, 0, slot + 1);
        if (picture && picture->HasPixels() && at.x != kNoAnchor)
            DrawImage(wheel->picture.surface, picture, at.x - picture->width / 2, at.y - picture->height / 2, nullptr);
    }
}
