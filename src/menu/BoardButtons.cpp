/*
 * Creates the buttons of the menu boards and keeps a pair of them exclusive. A board asks
 * NewlyChosen with its stored choice, stores the answer, then calls ShowChoice to release the old
 * button.
 */
#include "menu/BoardButtons.h"

#include "ui/Button.h"

Button* NewBoardButton(const char* name, int x, int y, uint32_t hotKey, bool blinkImages)
{
    auto* button = new Button(blinkImages);
    button->LoadImages(name, x, y, 0);
    button->hotKey = hotKey;
    return button;
}

Button* NewChoiceButton(const char* name, int x, int y, bool chosen)
{
    Button* button = NewBoardButton(name, x, y, 0);
    button->latchedLook = true;
    button->pressOnMouseDown = true;
    // The opening choice is shown, not announced: no sound.
    button->pressed = chosen;
    return button;
}

int NewlyChosen(Button* const pair[2], int chosen)
{
    for (int i = 0; i < 2; ++i) {
        // The stored choice's button stays down, so it is skipped.
        if (i != chosen && pair[i]->pressed)
            return i;
    }
    return -1;
}

void ShowChoice(Button* const pair[2], int chosen)
{
    for (int i = 0; i < 2; ++i)
        pair[i]->SetPressed(i == chosen);
}
