/*
 * Keeps a 58 x 58 picture of its own with colour 0 as the key, and has the kind render ring 0 into
 * it after the base redraw.
 */
#include "puzzle/kinds/PentaxSector.h"

#include "puzzle/kinds/PentaxKind.h"

namespace {

constexpr int kPictureSide = 58;

}  // namespace

PentaxSector::PentaxSector(PuzzleKind* kind) : Sector(kind)
{
    if (picture.CreateSurface(kPictureSide, kPictureSide)) {
        picture.surface->Fill(nullptr, 0);
        picture.surface->SetColorKey(0);
    }
}

void PentaxSector::RedrawCell(int ring)
{
    Sector::RedrawCell(ring);
    if (ring == 0 && picture.surface)
        static_cast<PentaxKind*>(kind)->Render(CellValue(0), IsHighlighted(), &picture);
}
