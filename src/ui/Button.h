#pragma once

#include <cstdint>

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"
#include "ui/Widget.h"

// The toolkit's push button: up to five state pictures ("_up", "_select", "_down" and, for a
// blinking button, "_up_blink" and "_select_blink"), hover and press sounds, a hot key. It polls
// the mouse every frame and latches pressed; the owner reads pressed and clears it.
//
// A click is the left button going down on the button and coming up on it in a later frame;
// moving off before the release cancels it. With pressOnMouseDown the going down is enough.
class Button : public Widget {
public:
    explicit Button(bool blinkImages = false) : blinkImages(blinkImages) {}
    ~Button() override { delete hitRegion; }

    // Loads the state pictures of name from the image folder (a missing one is fatal) and places
    // the button at (x, y), as large as the largest of up, select, down and up_blink.
    void LoadImages(const char* name, int x, int y, int id);
    // Takes the region (owner coordinates) for the hit test; the previous one is deleted.
    void SetHitRegion(SpanRegion* region);

    // SetPressed plays "menu_select" and SetHover "menu_toggle" when the flag becomes set.
    void SetPressed(bool on);
    void SetDown(bool on) { down = on; }
    void SetHover(bool on);
    bool HitTest() const;

    // Bakes what lies under the button into every state picture, then draws.
    void Refresh(Image* target) override;
    bool Update(Image* target) override;
    void Draw(Image* target) override;
    // The hot key presses the button at once, without a sound.
    void OnKeyDown(int key) override;

    // The state picture that Draw shows now.
    const Image* CurrentPicture() const;

    bool pressed = false;
    bool down = false;
    bool hover = false;
    Rect rect;
    int id = 0;
    Image select;
    Image up;
    Image downImage;
    Image upBlink;
    Image selectBlink;
    uint32_t hotKey = 0;
    bool blinkImages;
    bool blinkOn = false;
    bool latchedLook = false;
    bool pressOnMouseDown = false;
    SpanRegion* hitRegion = nullptr;  // owned; may be null

private:
    int CentreX() const { return (rect.left + rect.right) / 2; }
};
