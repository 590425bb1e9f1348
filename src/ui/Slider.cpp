/*
 * Runs a slider made of a track, an optional thumb and an arrow at each end. LoadImages sets the
 * place and the pictures, and Layout works out the rectangles and track ends that Update and Draw
 * depend on, so it must run before them; Refresh does this. Each Update polls both arrows and then
 * the mouse on the track, changes value and redraws.
 */
#include "ui/Slider.h"

#include <string>

#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/Input.h"
#include "image/DrawImage.h"
#include "ui/InterfaceSound.h"
#include "ui/WidgetScreen.h"

namespace {

// The delay is how long an arrow is held before it starts to repeat, the interval the least time
// between repeated clicks, both measured with GameTime.
constexpr double kRepeatDelay = 0.6;
constexpr double kRepeatInterval = 0.05;

void Load(Image* image, const char* name, const char* suffix)
{
    image->LoadChecked((std::string(name) + suffix).c_str());
}

const Image* PictureFor(const ArrowState& arrow, const Image& up, const Image& down, const Image& select)
{
    if (arrow.state == ArrowState::kHeld)
        return &down;
    if (arrow.state == ArrowState::kHovered)
        return &select;
    return &up;
}

}  // namespace

// Polled on each update; true on the press and on each repeat while the button is held. A time of
// 0.0 means that no press began on this arrow, so a button pressed elsewhere and dragged in shows
// it held but never clicks. Leaving the arrow resets this too.
bool ArrowState::Click()
{
    const int previous = state;
    state = kIdle;
    const MousePoint p = widget ? widget->ParentMousePos() : MousePos();
    if (!rect.Contains(p.x, p.y)) {
        repeating = false;
        time = 0.0;
        return false;
    }
    // Sounds only when the mouse enters, since a hovered or held arrow is no longer idle.
    if (previous == kIdle)
        PlayInterfaceSound("menu_toggle", p.x);
    state = kHovered;

    bool clicked = false;
    const double now = GameTime();
    const uint32_t buttons = MouseButtons();
    if (buttons & kMouseLeftHeld) {
        state = kHeld;
        // A press at 10.0 clicks at once. An update at 10.61 turns repeating on and restarts the
        // time without a click, and the next click comes once 10.66 has passed.
        if (time != 0.0 && now - time > kRepeatDelay) {
            repeating = true;
            time = now;
        }
        if (repeating && now - time > kRepeatInterval) {
            time = now;
            clicked = true;
        }
    } else {
        repeating = false;
        time = 0.0;
    }
    if (buttons & kMouseLeftPressed) {
        repeating = false;
        time = now;
        clicked = true;
    }
    return clicked;
}

void Slider::LoadImages(int atX, int atY, const char* name)
{
    x = atX;
    y = atY;
    Load(&leftUp, name, "_left_up");
    Load(&leftDown, name, "_left_down");
    Load(&leftSelect, name, "_left_select");
    Load(&rightUp, name, "_right_up");
    Load(&rightDown, name, "_right_down");
    Load(&rightSelect, name, "_right_select");
    Load(&filled, name, "_left");
    Load(&empty, name, "_right");
    // Both track pictures are drawn at the same place and cut at the thumb, so they must match in
    // size.
    FatalCheck(filled.width == empty.width && filled.height == empty.height, "SIZE(%s_left)!=SIZE(%s_right)", name,
               name);
    // The thumb is optional: a slider set without "_bar" shows the track alone.
    thumb.Load((std::string(name) + "_bar").c_str());
    left.widget = this;
    right.widget = this;
}

void Slider::Layout()
{
    const int lw = leftUp.width;
    const int lh = leftUp.height;
    const int rw = rightUp.width;
    const int rh = rightUp.height;
    const int tw = filled.width;
    const int bw = thumb.width;
    width = lw + gap + tw + gap + rw;
    // The tallest part sets the height, and the arrows are centred in it.
    height = lh;
    for (int h : {rh, filled.height, thumb.height}) {
        if (h > height)
            height = h;
    }
    left.rect = Rect{x, y + (height - lh) / 2, x + lw, y + (height - lh) / 2 + lh};
    const int rx = x + lw + gap + tw + gap;
    right.rect = Rect{rx, y + (height - rh) / 2, rx + rw, y + (height - rh) / 2 + rh};
    // The ends are columns for the thumb's centre, half a thumb away from each arrow. With x 0,
    // arrows 20 wide, gaps of 5, a track of 100 and a thumb of 10 they are 25 and 125.
    trackStart = x + lw + bw / 2;
    trackEnd = x + width - rw - bw + bw / 2;
}

void Slider::Refresh(Image* target)
{
    Layout();
    // With the times back at zero, a button still held down does not repeat until it is pressed
    // again.
    left.state = right.state = ArrowState::kIdle;
    left.repeating = right.repeating = false;
    left.time = right.time = 0.0;
    Draw(target);
}

int Slider::ValueAtColumn(int px) const
{
    const int length = trackEnd - trackStart;
    // A track without length maps every column to its start.
    if (length <= 0)
        return min;
    if (px < trackStart)
        px = trackStart;
    if (px > trackEnd)
        px = trackEnd;
    // Half the length is added to round to the nearest value. For 0 to 10 on columns 25 to 125,
    // column 58 gives 380 / 100 = 3 and column 60 gives 4.
    return min + ((max - min) * (px - trackStart) + length / 2) / length;
}

int Slider::ThumbColumn() const
{
    // An empty range has its one value at the start of the track.
    if (max == min)
        return trackStart;
    // The thumb settles on its value's column, not the mouse's: value 3 in that range lands on
    // column 55.
    return (value - min) * (trackEnd - trackStart) / (max - min) + trackStart;
}

bool Slider::Update(Image* target)
{
    if (left.Click())
        value = value - step > min ? value - step : min;
    // The last step is cut short at the end of the range: value 9 with step 2 and max 10 gives 10.
    if (right.Click())
        value = value + step < max ? value + step : max;

    const MousePoint p = ParentMousePos();
    // The strip between the arrows includes the gaps; columns beyond the track ends are pulled
    // back by ValueAtColumn.
    const Rect track{x + leftUp.width, y, x + width - rightUp.width, y + height};
    if ((MouseButtons() & kMouseLeftHeld) && track.Contains(p.x, p.y))
        value = ValueAtColumn(p.x);
    Draw(target);
    return true;
}

void Slider::Draw(Image* target)
{
    if (!IsVisible() || !target || !target->surface)
        return;
    platform::Surface* surface = target->surface;
    thumbX = ThumbColumn();
    const Rect bounds = Bounds();
    // The owner's background wipes out the old thumb and arrows before the new ones are drawn.
    if (owner)
        DrawImage(surface, owner->background, 0, 0, &bounds);
    const int c = y + height / 2;
    const Image* leftPicture = PictureFor(left, leftUp, leftDown, leftSelect);
    DrawImage(surface, leftPicture, x, c - leftPicture->height / 2, nullptr);

    const int tx = x + leftUp.width + gap;
    const int ty = c - filled.height / 2 + 5;
    // The two clips meet at thumbX, so the track changes from filled to empty under the thumb's
    // centre.
    const Rect filledPart{tx, ty, thumbX, ty + filled.height};
    const Rect emptyPart{thumbX, ty, tx + filled.width, ty + filled.height};
    DrawImage(surface, &filled, tx, ty, &filledPart);
    DrawImage(surface, &empty, tx, ty, &emptyPart);

    const Image* rightPicture = PictureFor(right, rightUp, rightDown, rightSelect);
    DrawImage(surface, rightPicture, tx + filled.width + gap, c - rightPicture->height / 2, nullptr);
    if (thumb.HasPixels())
        DrawImage(surface, &thumb, thumbX - thumb.width / 2, c - thumb.height / 2, nullptr);
    InvalidateOnParent(bounds.left, bounds.top, bounds.right, bounds.bottom);
}
