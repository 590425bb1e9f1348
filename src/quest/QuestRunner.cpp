#include "quest/QuestRunner.h"

// The quest screen is not built yet: a quest ends at once, as one whose file cannot be read.
void RunQuestScreen(const char* path, const char* playerName)
{
}
