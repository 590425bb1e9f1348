#pragma once

#include "image/Image.h"
#include "image/Sprite.h"
#include "platform/Rect.h"

// The game's own animated mouse cursor, drawn into the back image just before the picture is
// presented and taken out again right after, so that no screen ever finds it there. With page
// flipping each page keeps its own saved background.
class MouseCursor {
public:
    MouseCursor() = default;
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;
    ~MouseCursor();

    // Loads the sprite "cursor" (a missing one is fatal), shows it, times its animation from now.
    void Init();
    // A screen's own animation (null: the default). Centred puts the hot spot in its middle.
    void SetAnimation(SpriteAnimation* animation, bool centred);
    // Saves what lies under the cursor and draws it, clipped to the screen.
    void Draw();
    void SaveBackground(int x, int y, int width, int height);
    // Puts the saved background of the current page back.
    void RestoreBackground();
    // Where the cursor would be drawn now; empty when hidden or without an animation.
    Rect CurrentRect() const;
    // What was drawn last, clipped to the screen.
    Rect LastRect() const { return lastRect; }
    void Show() { visible = true; }
    void Hide() { visible = false; }
    bool IsVisible() const { return visible; }
    void HideAndRestore();
    // After the display lost its pages the saved pictures no longer match.
    void ForgetBackgrounds();

    struct SaveSlot {
        Image picture;
        int x = 0;
        int y = 0;
        bool valid = false;
    };

    int hotX = 0;
    int hotY = 0;
    Sprite sprite;
    SpriteAnimation* defaultAnimation = nullptr;  // owned
    SpriteAnimation* overrideAnimation = nullptr;  // the screen's
    bool visible = false;
    double startTime = 0.0;
    int slotIndex = 0;
    SaveSlot slots[2];
    Rect lastRect;

private:
    SpriteAnimation* Animation() const { return overrideAnimation ? overrideAnimation : defaultAnimation; }
};

extern MouseCursor SoftwareCursor;
