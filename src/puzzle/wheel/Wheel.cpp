/*
 * Turns polar boundaries into one pixel region per cell, tells which sector and ring a point lies
 * in, and passes each frame on to the sectors. The radii and angles must be filled before Build,
 * which deletes the old sectors and leaves null slots, so Frame and RedrawSectors skip nulls.
 * Regions and anchors are stored sector by sector, ring by ring, and their accessors check the
 * indices first.
 */
#include "puzzle/wheel/Wheel.h"

#include <cmath>

#include "base/Angles.h"
#include "image/ArcOutlines.h"
#include "image/DrawImage.h"
#include "puzzle/wheel/Sector.h"

Wheel* CurrentWheel = nullptr;

namespace {

std::unique_ptr<SpanRegion> ClippedCompacted(std::unique_ptr<SpanRegion> region, int size)
{
    region->ClipToRect(0, 0, size, size);
    region->Compact(3);
    return region;
}

}  // namespace

Wheel::Wheel()
{
    CurrentWheel = this;
}

Wheel::~Wheel()
{
    for (Sector* sector : sectors)
        delete sector;
    sectors.Clear();
    // A wheel created later has already taken CurrentWheel over and must keep it.
    if (CurrentWheel == this)
        CurrentWheel = nullptr;
}

void Wheel::Build(int sectorsWanted, int rings, int sizeWanted)
{
    sectorCount = sectorsWanted;
    ringCount = rings;
    size = sizeWanted;
    centreX = size / 2;
    centreY = size / 2;
    cellRegions.clear();
    cellRegions.resize(static_cast<size_t>(sectorCount) * ringCount);
    for (Sector* sector : sectors)
        delete sector;
    sectors.Clear();
    for (int s = 0; s < sectorCount; ++s)
        sectors.Add(nullptr);
    const int points = size <= 512 ? 64 : 128;

    // Inset by a pixel radially and by about 10 pixels of arc at the rim, so that it lies well
    // inside the first cell.
    const double inset = 10.0 / (radii[0] * kTwoPi);
    templateRegion = ClippedCompacted(RingSegmentOutline(radii[0] + 1.0, radii[1] - 1.0, centreX, centreY,
                                                         angles[0] + inset, angles[1] - inset, points),
                                      size);

    for (int s = 0; s < sectorCount; ++s) {
        for (int j = 0; j < ringCount; ++j) {
            double inner = radii[j];
            double outer = radii[j + 1];
            // The innermost and outermost edges reach a little further, so the drawn wheel has
            // no seam against the ball disc or the background.
            if (j == 0)
                inner -= 2.0;
            if (j == ringCount - 1)
                outer += 1.0;
            if (size > 512) {
                inner *= size / 512;
                outer *= size / 512;
            }
            cellRegions[static_cast<size_t>(s) * ringCount + j] = ClippedCompacted(
                RingSegmentOutline(inner, outer, centreX, centreY, angles[s], angles[s + 1], points), size);
        }
    }

    // Neighbouring outlines share their edge pixels; each pixel goes to the earlier cell only.
    SpanRegion unclaimed;
    unclaimed.ResizeEmpty(0, size, 2);
    for (const auto& cell : cellRegions)
        unclaimed.Unite(*cell);
    unclaimed.ClipToRect(0, 0, size, size);
    unclaimed.Compact(2);
    for (auto& cell : cellRegions) {
        // The cell keeps what is still unclaimed, which is then cut out of the rest. With 3 rings,
        // pixels shared by ring 1 of sectors 0 and 1, entries 1 and 4, stay with sector 0.
        cell->Intersect(unclaimed);
        cell->ClipToRect(0, 0, size, size);
        cell->Compact(3);
        unclaimed.Intersect(*cell->ComplementInRect(0, 0, size, size));
        unclaimed.Compact(2);
    }

    picture.CreateSurface(size, size);
}

int Wheel::SectorAt(double px, double py, double wheelAngle) const
{
    // Screen y runs down, hence the minus sign. With four equal sectors from angle 0, a point up
    // and to the right gives pi/4, sector 0; with the wheel turned by pi/2 it gives -pi/4, which
    // the loop lifts to 7 pi/4, sector 3.
    double a = std::fmod(-(std::atan2(py - centreY, px - centreX) + wheelAngle), kTwoPi);
    while (a < angles[0])
        a += kTwoPi;
    while (a >= angles[sectorCount])
        a -= kTwoPi;
    for (int i = 0; i < sectorCount - 1; ++i) {
        if (a < angles[i + 1])
            return i;
    }
    return sectorCount - 1;
}

int Wheel::RingAt(int x, int y) const
{
    // Corner points come from the layout file and may lie anywhere in 32 bits.
    const int64_t dx = static_cast<int64_t>(x) - centreX;
    const int64_t dy = static_cast<int64_t>(y) - centreY;
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    const int boundaries = static_cast<int>(radii.size()) - 1;
    // With radii 128, 160, 192, 224 and two rings, distance 100 gives 0, 170 gives 1, 200 gives 2,
    // which is ringCount and no cell, and 230 gives -1.
    for (int j = 0; j <= ringCount && j < boundaries; ++j) {
        if (d < radii[j + 1])
            return j;
    }
    return -1;
}

WheelPoint Wheel::PolarToPoint(double radius, double angle) const
{
    return {static_cast<int32_t>(std::lround(centreX + radius * std::cos(-angle))),
            static_cast<int32_t>(std::lround(centreY + radius * std::sin(-angle)))};
}

void Wheel::AddPicture(Image* added)
{
    if (added->HasPixels()) {
        delete[] added->alpha;
        added->alpha = nullptr;
    }
    // The position counts: PaintBase draws entry 0, and a sector copies a cell's background from
    // the entry numbered by the cell's state.
    pictures.Add(added);
}

void Wheel::PaintBase()
{
    if (pictures.count > 0 && picture.surface)
        DrawImage(picture.surface, pictures[0], 0, 0, nullptr);
}

void Wheel::RedrawSectors()
{
    for (Sector* sector : sectors) {
        if (sector)
            sector->RedrawCells();
    }
}

void Wheel::Frame()
{
    // Cleared first, because a sector sets it only in the frame its removal starts; it then holds
    // until the next Frame.
    busy = false;
    for (Sector* sector : sectors) {
        if (sector)
            sector->Destroy();
    }
}

const SpanRegion* Wheel::CellRegion(int sector, int ring) const
{
    if (sector < 0 || sector >= sectorCount || ring < 0 || ring >= ringCount)
        return nullptr;
    return cellRegions[static_cast<size_t>(sector) * ringCount + ring].get();
}

WheelPoint Wheel::CellAnchor(int sector, int ring, int corner) const
{
    if (sector < 0 || sector >= sectorCount || ring < 0 || ring >= ringCount || corner < 1 || corner > 4 ||
        anchors.empty())
        return {kNoAnchor, kNoAnchor};
    // Four entries per cell: with 3 rings, sector 2, ring 1, corner 4 is entry (2 * 3 + 1) * 4 + 4
    // - 1 = 31.
    return anchors[(static_cast<size_t>(sector) * ringCount + ring) * 4 + corner - 1];
}
