/*
 * Saves the software cursor's animation, hot spot and visibility for a modal loop and gives them
 * back afterwards.
 */
#include "ui/ModalCursor.h"

#include "draw/MouseCursor.h"

SavedCursor TakeCursorForModal()
{
    SavedCursor saved;
    saved.animation = SoftwareCursor.overrideAnimation;
    saved.hotX = SoftwareCursor.hotX;
    saved.hotY = SoftwareCursor.hotY;
    saved.visible = SoftwareCursor.IsVisible();
    // The state has to be read before these two calls change it.
    SoftwareCursor.SetAnimation(nullptr, false);
    SoftwareCursor.HideAndRestore();
    return saved;
}

void GiveCursorBack(const SavedCursor& saved, bool show)
{
    SoftwareCursor.overrideAnimation = saved.animation;
    SoftwareCursor.hotX = saved.hotX;
    SoftwareCursor.hotY = saved.hotY;
    if (show)
        SoftwareCursor.Show();
}
