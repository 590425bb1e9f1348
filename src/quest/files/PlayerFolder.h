#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// The slot that a saved game's file name stands for: exactly two decimal digits and ".sav", as
// the game writes them ("05.sav" is slot 5, "12.sav" slot 12); -1 for any other file ("-1.sav",
// " 5.sav", "5.sav", "abc.sav"), which is no saved game. The folder part of a path is skipped.
int SaveSlotOfPath(const char* path);
// The saved game of a path as the player knows it: the player's name (the folder's decoded)
// and the slot. False for a path that is no saved game in a player folder ("ted\quest.ted").
bool SaveOfPath(const char* path, std::string* player, int* slot);
// True when the folder holds a saved game.
bool HasSavedGames(const char* folder);
// A player folder that holds saved games: the decoded name and the folder itself (SavePath +
// "save\" + the folder's own name), so that two folders of one name ("K" and "%4B", made by
// hand) each stay reachable.
struct SavedPlayer {
    std::string name;
    std::string folder;
};
// Creates SavePath + "save" when it is missing, then lists the player folders that hold saved
// games, sorted by name byte-wise (folders of one name by their own names). A link to a folder
// is no player folder. False when the "save" folder cannot be listed.
bool ListSavedPlayers(std::vector<SavedPlayer>* players);
// The names of ListSavedPlayers, in its order, added to the list as heap strings.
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
