#pragma once

#include "menu/SlidingBoard.h"

class Button;
class EditField;

// Before a new quest: the player's name and the level. OK makes the player's folder (a player
// who has saved games is replaced only after a question), stores the name and the level and
// sets the game's level; Cancel changes nothing. A folder that cannot be made keeps the board
// open with a line saying so.
class NewGameBoard : public SlidingBoard {
public:
    static constexpr int kBeginner = 0;
    static constexpr int kMaster = 1;

    NewGameBoard();

    void Build();
    int Frame() override;
    // Tab and the up and down arrows switch the level; every key then reaches the name field and
    // the buttons.
    void KeyDownWhileOpen(int key) override;
    void SelectLevel(int newLevel);
    // False (the board stays open) when the player's folder could not be made.
    bool Apply();
    // The typed name; copy it after a result of 1.
    const char* Name() const;

    Button* levelButtons[2] = {};
    int level = kMaster;
    EditField* nameField = nullptr;

private:
    void ShowFolderError();
};
