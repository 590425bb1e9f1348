#include "puzzle/kinds/UprightPicture.h"

#include <cmath>

#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "puzzle/wheel/Wheel.h"
#include "ui/ScreenPresenter.h"

void DrawUprightAtAnchor(const Wheel& wheel, Image* target, const Image* picture, int sector, int cx, int cy,
                         double angle)
{
    if (!target->surface || !picture->HasPixels())
        return;
    const WheelPoint anchor = wheel.CellAnchor(sector, 0, 2);
    if (anchor.x == kNoAnchor)
        return;
    const double dx = anchor.x - kWheelSize / 2, dy = anchor.y - kWheelSize / 2;
    const int x = static_cast<int>(std::lround(dx * std::cos(angle) + dy * std::sin(angle) + cx));
    const int y = static_cast<int>(std::lround(dy * std::cos(angle) - dx * std::sin(angle) + cy));
    const int left = x - picture->width / 2, top = y - picture->height / 2;
    DrawImage(target->surface, picture, left, top, nullptr);
    // The pictures reach beyond the wheel's band over the ball disc, whose background the screen
    // restores only where something changed: the next frame puts back what lies under them.
    if (target == &BackImage)
        Presenter.AddRect(left, top, left + picture->width, top + picture->height);
}
