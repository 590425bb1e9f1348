#pragma once

#include <string>

class ChunkWriter;
class Image;
struct QuestFileRecord;

// The head of a saved game: chunk 10002, the player's name and, running to the end of the
// payload, a thumbnail of the screen (shrunk 7 times: 114 x 85 for the 800 x 600 screen) as an
// 8-bit RGB PNG.

// Writes chunk 10002 with a thumbnail of screen (no thumbnail when screen holds no surface).
void WriteSaveHeader(ChunkWriter* writer, const char* playerName, const Image* screen);

// Writes a saved game in the writer's order: the head with a thumbnail of screen, the progress,
// then the rest of the quest; between the two the score enters the high-score table as an
// unfinished game. The file is replaced only by a save written whole: false, leaving the
// previous file as it was, when it cannot be created or finished (the caller tells the player
// and the game goes on; losing the running quest to a full disk would be worse).
bool WriteSavedGame(const char* path, const QuestFileRecord& file, const Image* screen);

// Reads only the head of a saved game, for the load-game list: the player's name (at most 255
// bytes) into *name and the thumbnail into a new Image, which stays empty when the picture is
// missing or damaged. Null when the file cannot be opened or holds no head chunk.
Image* ReadSaveHeader(const char* path, std::string* name);
