#pragma once

#include <cstdint>
#include <string>

#include "base/DynArray.h"

// Saved games live in one folder per player: SavePath + "save\" + encoded name + "\NN.sav".
//
// The folder name is the player's name in a code any file system takes: 'A'-'Z' and '0'-'9'
// stay, 'a'-'z' become '!' and the letter, every other byte "%XX" (upper-case hex). So a name
// can never leave the "save" folder: no '.', '/', '\' or ':' survives the encoding.

std::string EncodeFolderName(const char* name);
// Gives back the name of a folder the encoder could have made ('!' before an upper-case letter
// and lower-case hex digits are taken too, for file systems that change case; other characters
// stand for themselves). False, leaving *name untouched, for a folder that is no player's: a '!'
// not followed by a letter, a '%' not followed by two hex digits, or an encoded NUL byte.
bool DecodeFolderName(const char* folderName, std::string* name);

// SavePath + "save\" + the encoded name; false for a null name.
bool PlayerFolderPath(const char* name, std::string* path);
// Creates SavePath + "save" when it is missing.
void CreateSaveFolder();
// Creates the player's folder (the "save" folder must exist); true when it was created.
bool CreatePlayerFolder(const char* name);
// Removes the player's saved games and the folder.
bool DeletePlayerFolder(const char* name);
// Removes every regular file in the folder, then the folder; true when the folder is gone (a
// folder that holds a sub-folder or a link stays, and a link to a folder is no folder: nothing
// is removed through it).
bool DeleteFolderFiles(const char* path);
// True when the folder holds a "*.sav" entry.
bool HasSavedGames(const char* folder);
// Creates SavePath + "save" when it is missing, then adds the name of every player folder that
// holds a saved game to the list (heap strings), and sorts the list byte-wise ascending. A link
// to a folder is no player folder.
// False when the "save" folder cannot be listed.
bool ScanPlayerFolders(DynArray<StringHolder>* list);
// True when ScanPlayerFolders lists exactly this name.
bool PlayerExists(const char* name);

// The saved game of a numbered slot: the player's folder + "\NN.sav".
std::string SlotSavePath(const char* playerName, uint32_t slot);
// The next file of the rotation of automatic saves, 00.sav to 08.sav: the slot after the one
// the last file loaded or saved names (lastFile: the quest's file path), 00 after 08 or when
// that file is no slot file (a quest started from "ted\quest.ted"). Creates the "save" folder
// when it is missing.
std::string NextSavePath(const char* playerName, const char* lastFile);
// NextSavePath for an automatic save; an empty player name is the fatal check "Empty username".
std::string AutoSavePath(const char* playerName, const char* lastFile);
