#pragma once

// The main menu's games, run inside its frame; afterwards the menu is drawn again.

// A new quest from "ted\quest.ted" for the player.
void StartNewQuest(const char* playerName);
// A saved quest; the file holds the player's name.
void LoadSavedQuest(const char* savePath);
// One puzzle chosen on the free-play board, outside any quest; back to the menu's music after.
// The application closing inside the puzzle ends the program.
void PlayFreePuzzle();
