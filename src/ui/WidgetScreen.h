#pragma once

#include "base/DynArray.h"
#include "base/Input.h"
#include "image/Image.h"
#include "ui/InputReceiver.h"
#include "ui/Widget.h"

// A screen that owns a list of widgets: it updates them once per frame in the order they were
// added, hands every key to every one of them, and repaints them on demand.
class WidgetScreen : public InputReceiver {
public:
    WidgetScreen() = default;
    ~WidgetScreen() override = default;

    void OnChar(int code, intptr_t keyData) override;
    void OnKeyDown(int key) override;
    void RedrawAll(Image* target) override;
    // Updates every widget; one whose update answers false is removed and deleted at once.
    int Frame() override;

    // Repaints the background and every widget after the screen was covered or first shown.
    virtual void RefreshAll();
    // The pointer in this screen's coordinates.
    virtual MousePoint LocalMousePos() const;

    // Updates every widget into target in array order; one whose update answers false is
    // removed and deleted at once, and the one after it is still updated.
    void UpdateWidgets(Image* target);

    // The screen owns the widget from now on; returns it. Widgets may be added at any time,
    // also while the screen updates or hands keys to its widgets: they take part from then on.
    Widget* AddChild(Widget* widget);

    DynArray<Widget> widgets{8, true};
};
