/*
 * Cuts cells or whole sectors out of the back image and sends them off as falling sprites. Sectors
 * queued during a frame wait until BreakQueued cuts ring 0 of each, while Shatter cuts all sectors
 * at once. The back image must already hold the wheel drawn at the angle passed in, or the pieces
 * show the wrong pixels.
 */
#include "puzzle/WheelBreakUp.h"

#include <cmath>
#include <memory>

#include "base/Random.h"
#include "draw/TranslucentBlits.h"
#include "image/ArcOutlines.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "image/SpanRegion.h"
#include "puzzle/wheel/Wheel.h"
#include "ui/EffectList.h"

WheelBreakUp::~WheelBreakUp()
{
    delete arcPicture;
}

void WheelBreakUp::SetArc(Image* picture, int x, int y)
{
    delete arcPicture;
    arcPicture = picture;
    arcX = x;
    arcY = y;
}

void WheelBreakUp::Queue(int sector)
{
    queued.push_back(sector);
}

void WheelBreakUp::BreakQueued(const Wheel& wheel, double angle, bool scatter)
{
    for (int sector : queued)
        BreakSector(wheel, angle, sector, 0, scatter);
    queued.clear();
}

void WheelBreakUp::BreakSector(const Wheel& wheel, double angle, int sector, int ring, bool scatter)
{
    if (sector < 0 || sector >= wheel.sectorCount)
        return;
    const double a0 = wheel.angles[sector] + angle;
    // Reads one entry past the sector, so angles needs sectorCount + 1 entries.
    const double a1 = wheel.angles[sector + 1] + angle;
    double inner, outer;
    if (ring < 0) {
        inner = wheel.radii[0] + 1.0;
        outer = wheel.radii[wheel.ringCount] - 2.0;
    } else {
        if (ring >= wheel.ringCount)
            return;
        inner = wheel.radii[ring];
        outer = wheel.radii[ring + 1];
    }
    std::unique_ptr<SpanRegion> region = RingSegmentOutline(inner, outer, centreX, centreY, a0, a1, 64);
    Rect box;
    region->BoundingBox(&box);
    if (box.IsEmpty())
        return;
    auto* piece = new Image;
    if (!piece->CreateSurface(box.Width(), box.Height())) {
        delete piece;
        return;
    }
    piece->surface->Fill(nullptr, 0);
    ShapeBlit(piece, -box.left, -box.top, &BackImage, region.get(), false);
    // Outer rings fly faster: ring 0 at 30, ring 1 at 45, a whole sector (ring -1) at 15. The
    // minus on vy is there because screen y grows downward.
    const double speed = (ring * 3 + 6) * 5.0;
    const double middle = (a0 + a1) / 2.0;
    double vx = std::cos(middle) * speed;
    double vy = -std::sin(middle) * speed;
    if (scatter) {
        vx += (CrtRand() / 32767.0 - 0.5) * 200.0;
        vy += (CrtRand() / 32767.0 - 0.5) * 200.0;
    }
    effects->Add(new FallingSprite(piece, box.left, box.top, static_cast<float>(vx), static_cast<float>(vy)));
}

void WheelBreakUp::Shatter(const Wheel& wheel, double angle)
{
    queued.clear();
    for (int s = 0; s < wheel.sectorCount; ++s)
        BreakSector(wheel, angle, s, -1, true);
    if (arcPicture) {
        auto* arc = new FallingSprite(arcPicture, arcX, arcY, 0.0f, 0.0f);
        // The sprite has the picture now; clearing the pointer keeps the destructor from deleting
        // it too.
        arcPicture = nullptr;
        effects->AddFront(arc);
        arc->clip = Rect{0, 80, 648, 600};
    }
}
