/*
 * Draws an animated cursor over the back image and later puts back what lay beneath it. Draw saves
 * the background before it paints, and RestoreBackground copies it back once. Without page
 * flipping both use the same slot; with it, Draw switches slotIndex and saves into the other slot,
 * so the restore that follows takes back the background of the Draw before. Init has to come
 * first, since Draw does nothing without a default animation.
 */
#include "draw/MouseCursor.h"

#include "base/GameClock.h"
#include "base/Input.h"
#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"

MouseCursor SoftwareCursor;

MouseCursor::~MouseCursor()
{
    delete defaultAnimation;
}

void MouseCursor::Init()
{
    sprite.Load("cursor", true);
    // Makes a second Init possible without leaking the first animation.
    delete defaultAnimation;
    defaultAnimation = sprite.GetAnimation("");
    visible = true;
    int width = 0;
    int height = 0;
    if (const Image* frame = defaultAnimation ? defaultAnimation->FrameAt(0.0, true) : nullptr) {
        width = frame->width;
        height = frame->height;
    }
    // The first frame only sets the starting size; SaveBackground enlarges a slot when a bigger
    // frame comes.
    for (SaveSlot& slot : slots) {
        slot.picture.CreateSurface(width, height);
        slot.valid = false;
    }
    startTime = GameTime();
    slotIndex = 0;
}

void MouseCursor::SetAnimation(SpriteAnimation* animation, bool centred)
{
    overrideAnimation = animation;
    hotX = 0;
    hotY = 0;
    if (centred && animation) {
        int width = 0;
        int height = 0;
        animation->FrameSize(&width, &height);
        hotX = width / 2;
        hotY = height / 2;
    }
}

void MouseCursor::Draw()
{
    if (!defaultAnimation)
        return;
    // Switched even while the cursor is hidden, so that the index keeps step with the pages.
    if (PageFlipping)
        slotIndex = 1 - slotIndex;
    if (!visible)
        return;
    const int x = MousePos().x - hotX;
    const int y = MousePos().y - hotY;
    const Image* frame = Animation()->FrameAt(GameTime() - startTime, true);
    if (!frame)
        return;
    // Must come before the drawing, or the saved picture would contain the cursor itself.
    SaveBackground(x, y, frame->width, frame->height);
    lastRect = ClampRect(Rect{x, y, x + frame->width, y + frame->height}, ScreenRect);
    DrawImage(BackImage.surface, frame, x, y, &lastRect);
}

void MouseCursor::SaveBackground(int x, int y, int width, int height)
{
    // With page flipping the other slot: after the flip it is that page which comes back.
    SaveSlot& slot = slots[PageFlipping ? 1 - slotIndex : slotIndex];
    slot.valid = true;
    slot.x = x;
    slot.y = y;
    // Grows each side separately and never shrinks: a 32 x 48 slot and a 40 x 40 frame give 40 x
    // 48.
    if (slot.picture.width < width || slot.picture.height < height || !slot.picture.surface) {
        slot.picture.CreateSurface(slot.picture.width > width ? slot.picture.width : width,
                                   slot.picture.height > height ? slot.picture.height : height);
    }
    // The negative offset brings back image pixel (x, y) to the slot's corner (0, 0).
    DrawImage(slot.picture.surface, &BackImage, -x, -y, nullptr);
}

void MouseCursor::RestoreBackground()
{
    SaveSlot& slot = slots[slotIndex];
    if (!slot.valid)
        return;
    // Cleared first, so a second call before the next save changes nothing.
    slot.valid = false;
    // Only what lay on the screen was saved; the blit keeps the rest off the back image.
    DrawImage(BackImage.surface, &slot.picture, slot.x, slot.y, nullptr);
}

Rect MouseCursor::CurrentRect() const
{
    const SpriteAnimation* animation = Animation();
    if (!animation || !visible)
        return Rect{};
    int width = 0;
    int height = 0;
    animation->FrameSize(&width, &height);
    const int x = MousePos().x - hotX;
    const int y = MousePos().y - hotY;
    return Rect{x, y, x + width, y + height};
}

void MouseCursor::HideAndRestore()
{
    // Hiding does not touch the slots, so the restore still finds its background.
    Hide();
    RestoreBackground();
}

void MouseCursor::ForgetBackgrounds()
{
    slots[0].valid = false;
    slots[1].valid = false;
}
