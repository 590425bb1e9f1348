/*
 * Passes a widget's dirty rectangles and pointer queries to its owner screen, and copes with
 * having no owner.
 */
#include "ui/Widget.h"

#include "base/Input.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "ui/ScreenPresenter.h"
#include "ui/WidgetScreen.h"

void Widget::InvalidateOnParent(int x0, int y0, int x1, int y1)
{
    if (owner)
        owner->Invalidate(x0, y0, x1, y1);
}

MousePoint Widget::ParentMousePos() const
{
    return owner ? owner->LocalMousePos() : MousePos();
}

void RectWidget::Hide()
{
    // Virtual: a subclass that keeps the base rectangle restores only one pixel.
    const Rect rect = GetRect();
    if (owner)
        DrawImage(BackImage.surface, owner->background, 0, 0, &rect);
    flags &= ~kVisible;
    Presenter.AddRectToBoth(rect.left, rect.top, rect.right, rect.bottom);
}
