/*
 * Turns polled mouse state into hover, down and pressed flags and shows the state picture that
 * fits them. LoadImages comes first, as it sets the rectangle that hit test, drawing and baking
 * rely on. Update then runs per frame: it settles the flags, draws and reports the rectangle to
 * the parent. Nothing here clears pressed, so it stays set until the owner resets it.
 */
#include "ui/Button.h"

#include <cmath>
#include <string>

#include "base/GameClock.h"
#include "base/Input.h"
#include "image/DrawImage.h"
#include "ui/InterfaceSound.h"

namespace {

void LoadState(Image* image, const char* name, const char* suffix)
{
    image->LoadChecked((std::string(name) + suffix).c_str());
}

// The picture laid over a copy of what the target holds under rect, centred in it. Only the
// part of rect inside the target is read; the rest of the copy stays black.
void BakeOver(Image* state, const Image* target, const Rect& rect)
{
    Image baked;
    if (!baked.CreateSurface(rect.Width(), rect.Height()))
        return;
    baked.surface->Fill(nullptr, 0);
    baked.surface->Blit(0, 0, *target->surface, rect, false);
    DrawImage(baked.surface, state, (rect.Width() - state->width) / 2, (rect.Height() - state->height) / 2, nullptr);
    // The extra reference keeps the surface alive when baked, which created it, goes out of scope.
    platform::Surface* surface = baked.surface;
    surface->AddRef();
    state->AttachSurface(surface, nullptr);
}

}  // namespace

void Button::LoadImages(const char* name, int x, int y, int buttonId)
{
    id = buttonId;
    LoadState(&up, name, "_up");
    LoadState(&select, name, "_select");
    LoadState(&downImage, name, "_down");
    if (blinkImages) {
        LoadState(&upBlink, name, "_up_blink");
        LoadState(&selectBlink, name, "_select_blink");
    }
    int width = 0;
    int height = 0;
    for (const Image* image : {&up, &select, &downImage, &upBlink}) {
        if (image->width > width)
            width = image->width;
        if (image->height > height)
            height = image->height;
    }
    rect = Rect{x, y, x + width, y + height};
}

void Button::SetHitRegion(SpanRegion* region)
{
    // Setting the region already held must not delete it, or hitRegion would point to freed
    // memory.
    if (region != hitRegion)
        delete hitRegion;
    hitRegion = region;
}

void Button::SetPressed(bool on)
{
    // The sound belongs to the change from off to on; setting a flag that is already set stays
    // silent.
    if (on && !pressed)
        PlayInterfaceSound("menu_select", CentreX());
    pressed = on;
}

void Button::SetHover(bool on)
{
    if (on && !hover)
        PlayInterfaceSound("menu_toggle", CentreX());
    hover = on;
}

bool Button::HitTest() const
{
    const MousePoint p = ParentMousePos();
    return hitRegion ? hitRegion->Contains(p.x, p.y) : rect.Contains(p.x, p.y);
}

void Button::Refresh(Image* target)
{
    if (target && target->surface && !rect.IsEmpty()) {
        for (Image* state : {&select, &up, &downImage, &upBlink, &selectBlink}) {
            if (state->HasPixels())
                BakeOver(state, target, rect);
        }
    }
    // Drawing comes after baking, otherwise the baked copies would take in the button itself
    // instead of only what lies under it.
    Draw(target);
}

bool Button::Update(Image* target)
{
    SetHover(HitTest());
    const uint32_t buttons = MouseButtons();
    if (hover) {
        // The release is tested before a new press sets down, so down here comes from an earlier
        // frame. If both arrive in one frame, down is set and cleared again and no click results.
        if ((buttons & kMouseLeftReleased) && down)
            SetPressed(true);
        if (buttons & kMouseLeftPressed) {
            if (pressOnMouseDown)
                SetPressed(true);
            else
                SetDown(true);
        }
    }
    // This stands outside the hover test so that a release anywhere ends the hold; coming back
    // onto the button later cannot complete the old click.
    if (buttons & kMouseLeftReleased)
        SetDown(false);
    Draw(target);
    InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
    return true;
}

const Image* Button::CurrentPicture() const
{
    const MousePoint p = ParentMousePos();
    // The plain rectangle, even with a hit region: the picture covers the rectangle.
    if ((down && rect.Contains(p.x, p.y)) || (latchedLook && pressed))
        return &downImage;
    // Blinking needs both blink pictures. It follows game time, not a timer of its own, so
    // blinking buttons change together: the blink picture shows in the first half of each second.
    const bool blink = upBlink.HasPixels() && selectBlink.HasPixels() && blinkOn && std::fmod(GameTime(), 1.0) < 0.5;
    if (hover)
        return blink ? &selectBlink : &select;
    return blink ? &upBlink : &up;
}

void Button::Draw(Image* target)
{
    if (target && target->surface)
        DrawImage(target->surface, CurrentPicture(), rect.left, rect.top, nullptr);
}

void Button::OnKeyDown(int key)
{
    // A hotKey of 0 means that there is none.
    if (hotKey != 0 && static_cast<uint32_t>(key) == hotKey)
        pressed = true;
}
