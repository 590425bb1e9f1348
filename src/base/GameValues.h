#pragma once

#include <cstdint>

// The values that outlive every screen: the running game's score, lives and reserve balls,
// the beginner level and the result of the last puzzle. A new quest sets score, lives and
// reserve to 0, 3 and 4; a saved game replaces them; the puzzle changes them; the menus and
// high-score tables read them. Plain values, no limits.

void AddScore(int32_t n);
int32_t GetScore();
void SetScore(int32_t n);

void AddLives(int32_t n);
int32_t GetLives();
void SetLives(int32_t n);

int32_t GetBallReserve();
void SetBallReserve(int32_t n);

bool IsBeginnerMode();
// Only the data-file loading's SetBeginnerMode calls this: changing the level also reloads
// the message file and the puzzle list.
void StoreBeginnerMode(bool beginner);

// 1 won, 0 lost: set by the puzzle when it ends, read by the puzzle runner.
void SetGameResult(uint8_t result);
uint8_t GetGameResult();
