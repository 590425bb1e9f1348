#pragma once

#include <cstdint>

#include "base/DynArray.h"

// The high-score tables: "highscore.dat" (master) and "highscore_beginner.dat" (beginner) in the
// save folder; the current one is SavePath + ScoreFileName. A file is one chunk of type 2:
// u32 n, then n records {i32 score, name with its NUL, u8 finished}, highest score first,
// at most 20 records.

struct HighScoreRecord {
    HighScoreRecord(int32_t score, const char* name, uint8_t finished);
    HighScoreRecord(const HighScoreRecord&) = delete;
    HighScoreRecord& operator=(const HighScoreRecord&) = delete;
    ~HighScoreRecord() { delete[] name; }

    int32_t score;
    char* name;        // Windows-1251 bytes, never null
    uint8_t finished;  // 1: the quest was finished in the end room; 0: entered by saving a game
};

constexpr int kMaxHighScores = 20;

class HighScoreTable {
public:
    // Clears the table, then reads the current file. False when the file cannot be read or its
    // first chunk is not a high-score table; the table is then empty, as for a missing file. A
    // record cut short by the end of the payload ends the reading, and a count above 20 is read
    // as far as whole records go: the whole records are kept either way.
    bool Load();
    // The same for the table of a level ScoreFileNameOf names, whichever level the game is in.
    bool LoadFile(const char* scoreFileName);
    // Sorts the records, highest score first, and writes the best 20 to the current file. False
    // when the file could not be written; the previous file is then left as it was.
    bool Save();
    void Clear() { records.Clear(); }

    void Add(int32_t score, const char* name, uint8_t finished);

    DynArray<HighScoreRecord> records{5, true};
    // Set by Load: the file is there but did not read whole (it cannot be read, is of another
    // kind, is cut short or holds more than 20 records). Saving over it first keeps a copy.
    bool damaged = false;
};

// Enters a score: a player keeps one unfinished entry (the best saved score, replaced only by a
// higher one) and one entry per finished quest. Writes "LastGameScore" on success; false when
// the table could not be saved. A damaged table file is copied to "<file>.damaged" before it is
// replaced, and stays untouched when that copy cannot be made.
bool AddHighScore(const char* name, int32_t score, bool finished);

// The place the score would take in the current table: the index of the first record whose
// score is at most it (0 for an empty table or a score that ties the best), the record count
// when every record is higher.
int32_t HighScoreRank(int32_t score);
