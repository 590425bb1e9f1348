/*
 * Keeps a picture per sector, black-filled with colour 0 as its colour key, and has the kind
 * render ring 0's value into it after the base redraw.
 */
#include "puzzle/kinds/Sector6Sector.h"

#include "puzzle/kinds/Sector6Kind.h"

namespace {

constexpr int kPictureSide = 48;

}  // namespace

Sector6Sector::Sector6Sector(PuzzleKind* kind) : Sector(kind)
{
    if (picture.CreateSurface(kPictureSide, kPictureSide)) {
        picture.surface->Fill(nullptr, 0);
        picture.surface->SetColorKey(0);
    }
}

void Sector6Sector::RedrawCell(int ring)
{
    Sector::RedrawCell(ring);
    if (ring == 0 && picture.surface)
        static_cast<Sector6Kind*>(kind)->Render(CellValue(0), &picture);
}
