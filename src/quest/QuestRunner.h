#pragma once

// One quest from its file to the end of its loop: path is "ted\quest.ted" for a new quest or a
// saved game's path; playerName names the player of a new quest (null for a saved game, whose
// file holds the name). Returns when the quest screen has deleted itself or could not load.
void RunQuestScreen(const char* path, const char* playerName);
