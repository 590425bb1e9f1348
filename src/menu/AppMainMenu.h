#pragma once

#include "menu/MainMenuScreen.h"

// The game's main menu: the main menu screen with the game's own new-game and continue flows.
class AppMainMenu : public MainMenuScreen {
public:
    bool NewGame() override;
    void ContinueGame() override;
};
