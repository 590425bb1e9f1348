/*
 * Checks that quest data survives being written, read and written again: Written turns a record
 * into bytes by way of a real file, and CheckQuestRoundTrip compares the two results.
 */
#include "support/QuestRoundTrip.h"

#include <cstdlib>
#include <string>

#include "base/ChunkFile.h"
#include "base/WholeFiles.h"
#include "quest/files/QuestFile.h"
#include "quest/files/SavedGame.h"
#include "support/FuzzTarget.h"

namespace {

std::vector<uint8_t> Written(const QuestFileRecord& file, bool asSave, const std::string& path)
{
    ChunkWriter writer(path.c_str());
    if (asSave) {
        WriteSaveHeader(&writer, file.playerName.c_str(), nullptr);
        WriteProgress(&writer, file);
    }
    WriteQuestBody(&writer, file);
    if (!writer.Close())
        std::abort();
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path.c_str(), &bytes))
        std::abort();
    return bytes;
}

}  // namespace

void CheckQuestRoundTrip(const QuestFileRecord& file, bool asSave)
{
    const std::string path = ScratchFolder() + "roundtrip.sav";
    const std::vector<uint8_t> first = Written(file, asSave, path);
    QuestFileRecord again;
    if (!ReadQuestData(first.data(), static_cast<uint32_t>(first.size()), &again))
        std::abort();
    // The second write reuses the same path, which is fine because the first one's bytes are
    // already held in memory.
    if (Written(again, asSave, path) != first)
        std::abort();
}
