#pragma once

#include <string>

// One quest from its file to the end of its loop: path is "ted\quest.ted" for a new quest or a
// saved game's path; playerName names the player of a new quest (null for a saved game, whose
// file holds the name). Returns when the quest is over or could not load; a quest that cannot
// load says so in a message box, and the keys go back to the screen under it.
void RunQuestScreen(const char* path, const char* playerName);
// What that message box says: a saved game by its player's name and its place on the load
// board, any other file by its path.
std::string CannotLoadQuestText(const char* path);

// The high-score board shown over the quest when the end room's treat is taken; it belongs to the
// menus above this layer and is installed at start-up. Without one the quest goes on to its end.
class InputReceiver;
void SetQuestFameBoard(void (*run)(InputReceiver* questScreen));
void RunQuestFameBoard(InputReceiver* questScreen);
