// High-score tables: the load, the rank of a few scores, a score entered, and a save read
// back, which must give the table that was saved.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/DataFiles.h"
#include "base/WholeFiles.h"
#include "quest/files/HighScore.h"
#include "support/FuzzTarget.h"

namespace {

std::vector<uint8_t> SavedBytes(HighScoreTable* table, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!table->Save() || !ReadFileBytes(path.c_str(), &bytes))
        std::abort();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    std::snprintf(SavePath, sizeof(SavePath), "%s", ScratchFolder().c_str());
    // Entering a score writes "LastGameScore" to the settings.
    setenv("QUELLORA_SETTINGS", (ScratchFolder() + "settings.conf").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile(ScoreFileName, data, size);
    RunLoad([&] {
        HighScoreTable table;
        // A damaged table keeps the records that read whole, perhaps more than a save keeps.
        table.Load();
        for (const HighScoreRecord* record : table.records)
            (void)std::strlen(record->name);
        for (int32_t score : {INT32_MIN, -1, 0, 1000, INT32_MAX})
            if (HighScoreRank(score) > table.records.count)
                std::abort();
        const std::vector<uint8_t> saved = SavedBytes(&table, path);
        HighScoreTable again;
        if (!again.Load() || SavedBytes(&again, path) != saved)
            std::abort();
        AddHighScore("fuzz", 1234, false);
    });
    return 0;
}
