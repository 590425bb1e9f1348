#pragma once

#include "image/Image.h"
#include "platform/Rect.h"
#include "ui/Widget.h"

// One place of the 3 x 3 grid of pictures on the load-game and free-play boards: the selected
// entry shows in colour, the others in grey, an empty place shows the board's own picture.
// Every picture is clipped to the place, so a picture of another size never spills over.
class ThumbSlot : public Widget {
public:
    static constexpr int kCount = 9;
    static constexpr int kWidth = 114;
    static constexpr int kHeight = 85;

    ThumbSlot(int x, int y) : x(x), y(y) {}

    bool Update(Image* target) override;
    void Draw(Image* target) override;

    // What the place shows (null for an empty place); the pictures belong to the board.
    void SetPictures(const Image* colourPicture, const Image* greyPicture, bool isSelected);
    bool IsEmpty() const { return colour == nullptr; }
    // Whether the pointer (board coordinates) lies in the width x height area from the place.
    bool Holds(MousePoint p, int width, int height) const;

    int x;
    int y;
    const Image* colour = nullptr;
    const Image* grey = nullptr;
    bool selected = false;
};

// The grid's places, in grid order: three rows of three.
extern const int kThumbSlotX[ThumbSlot::kCount];
extern const int kThumbSlotY[ThumbSlot::kCount];

// A kWidth x kHeight grey copy of the top-left part of a picture, for the unselected places.
void MakeGreyThumbnail(Image* grey, const Image& picture);
