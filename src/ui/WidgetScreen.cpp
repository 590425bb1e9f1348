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
    for (int i = 0; i < widgets.count;) {
        Widget* widget = widgets[i];
        if (widget->Update(&BackImage)) {
            ++i;
            continue;
        }
        // The later widgets move down one place; the one now at i is updated next.
        widgets.RemoveAt(i);
        delete widget;
    }
    return 0;
}

void WidgetScreen::RefreshAll()
{
    DrawImage(BackImage.surface, background, 0, 0, nullptr);
    for (Widget* widget : widgets)
        widget->Refresh(&BackImage);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

void WidgetScreen::RedrawAll(Image* target)
{
    if (target)
        DrawImage(target->surface, background, 0, 0, nullptr);
    for (Widget* widget : widgets)
        widget->Draw(target);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

void WidgetScreen::OnChar(int code, intptr_t keyData)
{
    for (Widget* widget : widgets)
        widget->OnChar(code, keyData);
}

void WidgetScreen::OnKeyDown(int key)
{
    for (Widget* widget : widgets)
        widget->OnKeyDown(key);
}

MousePoint WidgetScreen::LocalMousePos() const
{
    return MousePos();
}
