/*
 * Draws one clipped cell of a picture grid and tests the pointer against it. A cell keeps only the
 * pointers given to SetPictures, so the pictures must live as long as it draws them.
 * MakeGreyThumbnail prepares the grey one.
 */
#include "menu/ThumbSlot.h"

#include "draw/ColorTools.h"
#include "image/DrawImage.h"
#include "ui/WidgetScreen.h"

const int kThumbSlotX[ThumbSlot::kCount] = {50, 186, 323, 50, 186, 323, 50, 186, 323};
const int kThumbSlotY[ThumbSlot::kCount] = {164, 164, 164, 265, 265, 265, 367, 367, 367};

bool ThumbSlot::Update(Image* target)
{
    Draw(target);
    return true;
}

void ThumbSlot::Draw(Image* target)
{
    if (!target || !target->surface)
        return;
    const Rect place{x, y, x + kWidth, y + kHeight};
    // The background is drawn from 0, 0 but clipped to the cell, which wipes a picture shown there
    // before.
    if (colour)
        DrawImage(target->surface, selected ? colour : grey, x, y, &place);
    else if (owner && owner->background)
        DrawImage(target->surface, owner->background, 0, 0, &place);
    InvalidateOnParent(place.left, place.top, place.right, place.bottom);
}

void ThumbSlot::SetPictures(const Image* colourPicture, const Image* greyPicture, bool isSelected)
{
    colour = colourPicture;
    grey = greyPicture;
    selected = isSelected;
}

bool ThumbSlot::Holds(MousePoint p, int width, int height) const
{
    // The right and bottom edges are outside: with x = 50 and width 114, 163 is in and 164 is out.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

void MakeGreyThumbnail(Image* grey, const Image& picture)
{
    if (!grey->CreateSurface(ThumbSlot::kWidth, ThumbSlot::kHeight))
        return;
    // A picture smaller than the thumbnail leaves part of it uncovered, so the surface is cleared
    // first.
    grey->surface->Fill(nullptr, 0);
    DrawImage(grey->surface, &picture, 0, 0, nullptr);
    GreyscaleRect(grey->surface, 0, 0, ThumbSlot::kWidth, ThumbSlot::kHeight);
}
