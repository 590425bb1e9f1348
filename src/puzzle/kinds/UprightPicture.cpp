#include "puzzle/kinds/UprightPicture.h"

#include <cmath>

#include "image/DrawImage.h"
#include "puzzle/wheel/Wheel.h"

void DrawUprightAtAnchor(Image* target, const Image* picture, int sector, int cx, int cy, double angle)
{
    Wheel* wheel = CurrentWheel;
    if (!wheel || !target->surface || !picture->HasPixels())
        return;
    const WheelPoint anchor = wheel->CellAnchor(sector, 0, 2);
    if (anchor.x == kNoAnchor)
        return;
    const double dx = anchor.x - kWheelSize / 2, dy = anchor.y - kWheelSize / 2;
    const int x = static_cast<int>(std::lround(dx * std::cos(angle) + dy * std::sin(angle) + cx));
    const int y = static_cast<int>(std::lround(dy * std::cos(angle) - dx * std::sin(angle) + cy));
    DrawImage(target->surface, picture, x - picture->width / 2, y - picture->height / 2, nullptr);
}
