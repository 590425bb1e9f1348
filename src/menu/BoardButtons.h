#pragma once

#include <cstdint>

class Button;

// The buttons of the menu boards, loaded from the image folder in force and placed on the
// board's picture; id 0.
Button* NewBoardButton(const char* name, int x, int y, uint32_t hotKey, bool blinkImages = false);
// One of a pair of choices (full screen or window, beginner or master): its down look stays
// while it is the chosen one, and it is chosen as soon as the mouse button goes down on it.
Button* NewChoiceButton(const char* name, int x, int y, bool chosen);
// The other button of a pair that the player has just pressed, or -1.
int NewlyChosen(Button* const pair[2], int chosen);
// Shows the choice: exactly the chosen button of the pair is pressed.
void ShowChoice(Button* const pair[2], int chosen);
