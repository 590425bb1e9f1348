/*
 * Collects a choice from modal boards, then starts the quest. The chosen strings are copied into
 * locals, so the boards have been destroyed before StartNewQuest or LoadSavedQuest takes over the
 * screen.
 */
#include "menu/AppMainMenu.h"

#include <string>

#include "menu/GameFlows.h"
#include "menu/LoadGameBoard.h"
#include "menu/NameListBoard.h"
#include "menu/NewGameBoard.h"

bool AppMainMenu::NewGame()
{
    std::string name;
    {
        NewGameBoard board;
        board.Build();
        if (board.RunModal() == 1)
            name = board.Name();
    }
    if (!name.empty())
        StartNewQuest(name.c_str());
    return true;
}

void AppMainMenu::ContinueGame()
{
    // Stays 2 while the player backs out; it becomes 1 once there is a save path or a player name
    // to start with.
    int result = 2;
    std::string savePath;
    std::string playerName;
    bool showNamesAgain;
    do {
        showNamesAgain = false;
        NameListBoard names;
        names.Build();
        // With one player there is nothing to choose.
        const int players = names.list->Count();
        if (players != 1 && names.RunModal() != 1)
            break;
        const char* player = names.SelectedPlayer();
        if (!player)
            break;
        LoadGameBoard saves;
        if (saves.Build(player, names.SelectedFolder())) {
            if (saves.RunModal() == 1) {
                const char* path = saves.SelectedSavePath();
                result = path ? 1 : 2;
                if (path)
                    savePath = path;
            } else {
                // With a single player the names board is skipped, so going round again would
                // reopen the saves board at once and cancelling could not leave the loop.
                showNamesAgain = players > 1;
            }
        } else {
            // A player whose saves have no readable picture starts a new quest.
            playerName = player;
            result = 1;
        }
    } while (showNamesAgain);

    if (result != 1)
        return;
    if (!savePath.empty())
        LoadSavedQuest(savePath.c_str());
    else
        StartNewQuest(playerName.c_str());
}
