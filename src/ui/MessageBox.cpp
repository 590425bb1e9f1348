/*
 * Runs a picture dialog over a frozen copy of the screen. The constructor copies the back image
 * into background, draws the picture and creates the buttons. RunModal then pumps messages and
 * runs frames until a button is pressed, puts the copy back and returns that button's id.
 */
#include "ui/MessageBox.h"

#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "ui/ModalCursor.h"
#include "ui/ScreenPresenter.h"

MessageBoxScreen::MessageBoxScreen(int x, int y, Image* newPicture, const DynArray<ImageButtonSpec>& buttonSpecs)
    : picture(newPicture), cursorWasVisible(SoftwareCursor.IsVisible())
{
    // The cursor goes before the snapshot is taken, or its pixels would be copied into the
    // background. Its visibility was already noted in the initializer list.
    SoftwareCursor.HideAndRestore();
    background = new Image;
    background->CreateSurface(ScreenWidth, ScreenHeight);
    if (background->surface && BackImage.surface)
        background->surface->Blit(0, 0, *BackImage.surface, ScreenRect, false);
    // A 300 by 200 picture centred on (400, 300) gets the box (250, 200) to (550, 400).
    box = Rect{x - picture->width / 2, y - picture->height / 2, 0, 0};
    box.right = box.left + picture->width;
    box.bottom = box.top + picture->height;
    DrawPicture(BackImage.surface);
    for (const ImageButtonSpec* spec : buttonSpecs) {
        auto* button = new Button(false);
        button->LoadImages(spec->name, box.left + spec->x, box.top + spec->y, spec->id);
        button->hotKey = spec->hotKey;
        AddChild(button);
        buttons.Add(button);
    }
}

void MessageBoxScreen::DrawPicture(platform::Surface* target) const
{
    DrawImage(target, picture, box.left, box.top, nullptr);
}

int MessageBoxScreen::Frame()
{
    // The box is reported as changed each frame, so the background restore copies the snapshot
    // over it. The picture has to be drawn again before the widgets go on top.
    DrawPicture(BackImage.surface);
    Invalidate(box.left, box.top, box.right, box.bottom);
    return WidgetScreen::Frame();
}

void MessageBoxScreen::RefreshAll()
{
    DrawImage(BackImage.surface, background, 0, 0, nullptr);
    DrawPicture(BackImage.surface);
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->Refresh(&BackImage);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

void MessageBoxScreen::RedrawAll(Image* target)
{
    if (!target || !target->surface)
        return;
    DrawImage(target->surface, background, 0, 0, nullptr);
    DrawPicture(target->surface);
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->Draw(target);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

int MessageBoxScreen::RunModal()
{
    // The constructor has already hidden the cursor, so the visibility to return to is
    // cursorWasVisible, not the one saved here.
    const SavedCursor cursor = TakeCursorForModal();
    RefreshAll();
    PresentScreen();
    SoftwareCursor.Show();

    bool skip = true;
    const Button* pressed = nullptr;
    while (!pressed) {
        if (!PumpMessages(&skip))
            throw ThrowEndApplication{};
        RestoreBackground();
        Frame();
        for (const Button* button : buttons) {
            if (button->pressed) {
                pressed = button;
                break;
            }
        }
    }

    SoftwareCursor.Hide();
    if (BackImage.surface && background->surface)
        BackImage.surface->Blit(0, 0, *background->surface, ScreenRect, false);
    // Putting the snapshot back changes the whole screen, and with page flipping both pages are
    // out of date, so both regions are marked.
    Presenter.AddRectToBoth(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
    GiveCursorBack(cursor, cursorWasVisible);
    return pressed->id;
}
