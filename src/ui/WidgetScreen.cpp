/*
 * Keeps a list of owned widgets and runs them against the back image: Frame updates them, keys go
 * to each in turn, and both full repaints draw the background before the widgets, then mark the
 * whole screen for presenting.
 */
#include "ui/WidgetScreen.h"

#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "ui/ScreenPresenter.h"

Widget* WidgetScreen::AddChild(Widget* widget)
{
    widgets.Add(widget);
    widget->owner = this;
    return widget;
}

int WidgetScreen::Frame()
{
    UpdateWidgets(&BackImage);
    return 0;
}

void WidgetScreen::UpdateWidgets(Image* target)
{
    // By index: a widget may add others while it updates, and the array may move.
    for (int i = 0; i < widgets.count;) {
        Widget* widget = widgets[i];
        if (widget->Update(target)) {
            ++i;
            continue;
        }
        // The later widgets move down one place; the one now at i is updated next.
        widgets.RemoveAt(i);
        delete widget;
    }
}

void WidgetScreen::RefreshAll()
{
    DrawImage(BackImage.surface, background, 0, 0, nullptr);
    // Refresh may capture what lies under a widget, so the background has to be in place first.
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->Refresh(&BackImage);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

void WidgetScreen::RedrawAll(Image* target)
{
    if (target)
        DrawImage(target->surface, background, 0, 0, nullptr);
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->Draw(target);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

void WidgetScreen::OnChar(int code, intptr_t keyData)
{
    // The count is read on each pass, so a widget added by a handler gets this key too.
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->OnChar(code, keyData);
}

void WidgetScreen::OnKeyDown(int key)
{
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->OnKeyDown(key);
}

MousePoint WidgetScreen::LocalMousePos() const
{
    // Screen and pointer share one origin here.
    return MousePos();
}
