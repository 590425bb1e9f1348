/*
 * Keeps the high scores in a file under SavePath, as one chunk holding a count and then the score,
 * name and finished flag of each record. AddHighScore runs the whole cycle: it loads the table,
 * replaces the player's outdated records and saves the result sorted and cut to the limit. The
 * damaged flag set while loading tells it to copy the old file aside before writing. No table
 * stays in memory between calls, so HighScoreRank reads the file again.
 */
#include "quest/files/HighScore.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/ChunkFile.h"
#include "base/DataFiles.h"
#include "base/RegistryKey.h"
#include "base/WholeFiles.h"
#include "platform/Folders.h"

namespace {

constexpr uint32_t kHighScoreChunk = 2;

std::string ScorePath(const char* scoreFileName)
{
    return std::string(SavePath) + scoreFileName;
}

std::string CurrentScorePath()
{
    return ScorePath(ScoreFileName);
}

// The damaged file's bytes beside it, written safely; false when they could not be kept.
bool KeepDamagedCopy(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path.c_str(), &bytes))
        return false;
    ChunkWriter copy((path + ".damaged").c_str());
    copy.WriteBytes(bytes.data(), bytes.size());
    return copy.Close();
}

}  // namespace

HighScoreRecord::HighScoreRecord(int32_t score, const char* text, uint8_t finished)
    : score(score), name(nullptr), finished(finished)
{
    const size_t length = text ? std::strlen(text) : 0;
    // The record holds its own copy of the name; a null text becomes an empty name.
    name = new char[length + 1];
    if (length > 0)
        std::memcpy(name, text, length);
    name[length] = 0;
}

void HighScoreTable::Add(int32_t score, const char* name, uint8_t finished)
{
    records.Add(new HighScoreRecord(score, name, finished));
}

bool HighScoreTable::Load()
{
    return LoadFile(ScoreFileName);
}

bool HighScoreTable::LoadFile(const char* scoreFileName)
{
    Clear();
    damaged = false;
    const std::string path = ScorePath(scoreFileName);
    ChunkReader reader;
    if (!reader.LoadFile(path.c_str())) {
        // A missing file is simply an empty table; only one that exists but cannot be read counts
        // as damaged.
        damaged = platform::PathExists(path.c_str());
        return false;
    }
    const uint8_t* chunk = reader.Next();
    if (!chunk || ChunkType(chunk) != kHighScoreChunk) {
        damaged = true;
        return false;
    }

    ChunkFields fields(chunk);
    uint32_t count = 0;
    if (!fields.ReadU32(&count))
        return true;  // no count: no records
    // The game never writes more than 20; a bigger count is read only as far as records go.
    damaged = count > kMaxHighScores;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t score = 0;
        const char* name = nullptr;
        uint8_t finished = 0;
        // A record cut short ends the reading, but those before it are kept and the load still
        // returns true.
        if (!fields.ReadI32(&score) || !fields.ReadString(&name) || !fields.ReadU8(&finished)) {
            damaged = true;
            break;
        }
        Add(score, name, finished);
    }
    return true;
}

bool HighScoreTable::Save()
{
    // Equal scores keep their order, so a score that only ties the last place at the cut does
    // not push out the record that already held it.
    std::stable_sort(records.begin(), records.end(),
                     [](const HighScoreRecord* a, const HighScoreRecord* b) { return a->score > b->score; });
    // The limit applies to what is written; the records in memory are sorted but not cut.
    const int count = std::min(records.count, kMaxHighScores);

    ChunkWriter writer(CurrentScorePath().c_str());
    if (!writer.IsOpen())
        return false;
    writer.BeginChunk(kHighScoreChunk);
    writer.WriteU32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        const HighScoreRecord* record = records[i];
        writer.WriteI32(record->score);
        writer.WriteString(record->name);
        writer.WriteU8(record->finished);
    }
    writer.EndChunk();
    return writer.Close();
}

bool AddHighScore(const char* name, int32_t score, bool finished)
{
    if (!name)
        name = "";
    HighScoreTable table;
    table.Load();  // a table that cannot be read starts empty, or with the records that read whole
    // If the copy cannot be made, nothing is written, so the damaged file stays as it is.
    if (table.damaged && !KeepDamagedCopy(CurrentScorePath()))
        return false;

    // Starting below zero lets a new player's score of 0 enter the table.
    int32_t best = -1;
    bool found = false;
    for (const HighScoreRecord* record : table.records) {
        if (std::strcmp(record->name, name) == 0 && (!found || record->score > best)) {
            best = record->score;
            found = true;
        }
    }
    // An unfinished game that does not beat the player's best leaves the records alone, though the
    // table is still saved.
    if (best < score || finished) {
        // Goes backwards so that a removal does not shift records yet to be visited. A new
        // unfinished 900 replaces the player's unfinished 500 but leaves a finished 800 in place.
        for (int i = table.records.count - 1; i >= 0; --i) {
            HighScoreRecord* record = table.records[i];
            if (std::strcmp(record->name, name) == 0 && (!record->finished || record->score == score)) {
                table.records.RemoveAt(i);
                delete record;
            }
        }
        table.Add(score, name, finished ? 1 : 0);
    }
    if (!table.Save())
        return false;

    RegistryKey key = GameSettingsKey();
    key.WriteInt("LastGameScore", score);
    return true;
}

int32_t HighScoreRank(int32_t score)
{
    HighScoreTable table;
    table.Load();
    int32_t rank = 0;
    // Relies on the descending order that Save writes. The rank counts from 0 and ties share the
    // first place: 700 against 900, 700, 700 gives 1.
    while (rank < table.records.count && table.records[rank]->score > score)
        ++rank;
    return rank;
}
