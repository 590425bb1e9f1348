#pragma once

#include <cstdint>
#include <vector>

struct QuestFileRecord;

// Writes what a quest file or saved game read as, reads that back and writes it again: the two
// writes must be the same bytes (a record compared by bytes, so a NaN read stays a NaN).
// asSave writes a saved game's head and progress before the quest. Aborts on a difference.
void CheckQuestRoundTrip(const QuestFileRecord& file, bool asSave);
