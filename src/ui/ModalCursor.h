#pragma once

class SpriteAnimation;

// While a modal loop (a board, a message box) runs, the software cursor shows its default
// animation; the screen underneath gets its own animation and visibility back afterwards.
struct SavedCursor {
    SpriteAnimation* animation = nullptr;
    int hotX = 0;
    int hotY = 0;
    bool visible = false;
};

// Remembers the cursor, gives it the default animation and hides it.
SavedCursor TakeCursorForModal();
// The remembered animation again; shown only when show is set.
void GiveCursorBack(const SavedCursor& saved, bool show);
