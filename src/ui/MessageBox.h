#pragma once

#include <cstdint>

#include "base/DynArray.h"
#include "image/Image.h"
#include "platform/Rect.h"
#include "ui/Button.h"
#include "ui/WidgetScreen.h"

// One button of a picture dialog: its picture name without the state suffix, its place on the
// dialog's picture, the id the dialog returns when it is pressed, and its hot key (0: none).
struct ImageButtonSpec {
    const char* name = nullptr;
    int x = 0;
    int y = 0;
    int id = 0;
    uint32_t hotKey = 0;
};

// A modal picture dialog: a picture centred on a point, drawn over a snapshot of the screen,
// with image buttons on it. Built on the asking function's stack: construction hides the
// cursor, takes the snapshot and draws the picture at once; RunModal runs it; afterwards the
// back buffer holds the snapshot again.
class MessageBoxScreen : public WidgetScreen {
public:
    // Takes the picture; the buttons load from the image folder (a missing picture is fatal).
    MessageBoxScreen(int x, int y, Image* picture, const DynArray<ImageButtonSpec>& buttonSpecs);
    ~MessageBoxScreen() override { delete picture; }

    // Runs until a button is pressed and returns the id of the first pressed one in the order
    // they were added. A quit request throws ThrowEndApplication.
    int RunModal();

    void RedrawAll(Image* target) override;
    int Frame() override;
    void RefreshAll() override;

    Rect box;
    Image* picture;  // owned
    bool cursorWasVisible;
    DynArray<Button> buttons{5, false};  // the widgets, in the order added

private:
    void DrawPicture(platform::Surface* target) const;
};
