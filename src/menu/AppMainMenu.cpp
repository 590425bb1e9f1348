#include "menu/AppMainMenu.h"

// The new-game, name-list and load-game boards and the quest are not there yet: both flows
// start nothing, and the wheel stays where it is.

bool AppMainMenu::NewGame()
{
    return false;
}

void AppMainMenu::ContinueGame() {}
