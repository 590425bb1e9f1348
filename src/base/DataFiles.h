#pragma once

// The data files the game keeps loaded by language and level (MessageData, RotateData and
// ConfigData themselves live with the parameter trees), the save folder, and the small
// start-up values the screens read.

// The texts of the game are Russian unless start-up chose English (the switch "e", which also
// makes the language folder of the pictures "eng\").
void SetEnglishTexts(bool english);
bool IsEnglishTexts();

// Frees and loads again the message file and the puzzle list of the language and level:
// "message.dat"/"rotate.dat", with "_beginner" in beginner mode and "_e" in English.
void ReloadTexts();
// ReloadTexts, then "config.dat"; from then on SectorRingLimit is 1.
void LoadConfig();
// Frees the puzzle list and the configuration (the message file stays to the end).
void FreeDataFiles();
// Changes the level: the high-score file's name, the beginner flag, then ReloadTexts. Texts
// and puzzle blocks taken from the old files must not be kept across it.
void SetBeginnerMode(bool beginner);

// "highscore.dat", or "highscore_beginner.dat" in beginner mode.
extern const char* ScoreFileName;
// The high-score file of a level, whichever level the game is in.
const char* ScoreFileNameOf(bool beginner);
// Read by the wheel's sectors: 10 before start-up loads the configuration, 1 afterwards.
extern int SectorRingLimit;

// The folder of saved games, player folders and high scores, always ending in a backslash.
extern char SavePath[260];
// The folder of player folders inside SavePath.
constexpr char kPlayerFoldersName[] = "save";
// The per-user data folder ($XDG_DATA_HOME, else ~/.local/share) plus "Quellora\", which is
// created; no such folder is the fatal check "Cannot find path to save". A player-folder folder
// and high-score tables left in the working folder by earlier versions are moved there (copied,
// checked, then removed), each only when the new folder has none of that name.
void FindSavePath();
