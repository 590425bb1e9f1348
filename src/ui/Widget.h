#pragma once

#include <cstdint>

#include "base/Input.h"
#include "image/Image.h"
#include "platform/Rect.h"

class WidgetScreen;

// A piece of a widget screen. Widgets never receive mouse events: each polls the mouse in its
// own update and reports the rectangles it changed to its owner.
class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    // Re-captures what lies under the widget or re-lays it out, then draws; the base only draws.
    virtual void Refresh(Image* target) { Draw(target); }
    // One frame of logic and drawing; false asks the owner to remove and delete the widget.
    virtual bool Update(Image* target) = 0;
    virtual void Draw(Image* target) {}
    virtual void Show() { flags |= kVisible; }
    virtual void Hide() { flags &= ~kVisible; }
    virtual void OnChar(int character, intptr_t keyData) {}
    virtual void OnKeyDown(int key) {}

    bool IsVisible() const { return (flags & kVisible) != 0; }
    // A rectangle in owner coordinates for the owner's dirty region.
    void InvalidateOnParent(int x0, int y0, int x1, int y1);
    // The pointer in the owner's coordinates: every hit test uses it.
    MousePoint ParentMousePos() const;

    static constexpr uint32_t kVisible = 4;

    WidgetScreen* owner = nullptr;
    uint32_t flags = kVisible;
};

// A widget with a screen rectangle. Hiding it restores the screen under it at once.
class RectWidget : public Widget {
public:
    bool Update(Image* target) override { return true; }
    void Draw(Image* target) override {}
    void Hide() override;
    // The rectangle in owner coordinates.
    virtual Rect GetRect() const { return Rect{0, 0, 1, 1}; }
};
