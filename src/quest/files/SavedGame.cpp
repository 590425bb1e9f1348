#include "quest/files/SavedGame.h"

#include <cstdint>
#include <cstdio>

#include "base/ChunkFile.h"
#include "base/LittleEndian.h"
#include "draw/ImageScaling.h"
#include "image/ImageFiles.h"
#include "platform/Files.h"
#include "quest/files/HighScore.h"
#include "quest/files/QuestFile.h"

namespace {

constexpr int kThumbnailShrink = 7;
constexpr uint32_t kMaxNameBytes = 255;

}  // namespace

void WriteSaveHeader(ChunkWriter* writer, const char* playerName, const Image* screen)
{
    writer->BeginChunk(kHeaderChunk);
    writer->WriteString(playerName ? playerName : "");
    if (screen && screen->surface && writer->Stream()) {
        Image thumbnail;
        ShrinkImage(&thumbnail, screen, kThumbnailShrink);
        if (thumbnail.surface)
            SaveSurfacePng(thumbnail.surface, writer->Stream());
    }
    writer->EndChunk();
}

bool WriteSavedGame(const char* path, const QuestFileRecord& file, const Image* screen)
{
    ChunkWriter writer(path);
    if (!writer.IsOpen())
        return false;
    WriteSaveHeader(&writer, file.playerName.c_str(), screen);
    WriteProgress(&writer, file);
    AddHighScore(file.playerName.c_str(), file.score, false);
    WriteQuestBody(&writer, file);
    // A save that did not reach the disk whole must not pass for one that did.
    return writer.Close();
}

Image* ReadSaveHeader(const char* path, std::string* name)
{
    FILE* file = platform::OpenFile(path, "rb");
    if (!file)
        return nullptr;
    // Walk the top level by the records' sizes alone; a size past the end of the file simply
    // ends the walk at the next read.
    uint8_t head[8];
    uint32_t payload = 0;
    bool found = false;
    long payloadEnd = 0;
    while (std::fread(head, 1, sizeof(head), file) == sizeof(head)) {
        payload = ReadU32(head + 4);
        if (ReadU32(head) == kHeaderChunk) {
            found = true;
            payloadEnd = std::ftell(file) + static_cast<long>(payload);
            break;
        }
        if (std::fseek(file, static_cast<long>(payload), SEEK_CUR) != 0)
            break;
    }
    if (!found) {
        std::fclose(file);
        return nullptr;
    }

    // The name ends at its NUL, at the payload's end or after 255 bytes; only a terminated name
    // is followed by the thumbnail.
    std::string text;
    bool terminated = false;
    for (uint32_t read = 0; read < payload && read < kMaxNameBytes + 1; ++read) {
        const int c = std::fgetc(file);
        if (c == EOF)
            break;
        if (c == 0) {
            terminated = true;
            break;
        }
        if (text.size() < kMaxNameBytes)
            text += static_cast<char>(c);
    }
    *name = text;
    auto* thumbnail = new Image();
    // A picture that runs on past the chunk is read from other records' bytes: none.
    if (terminated && LoadPngThumbnail(thumbnail, file) && std::ftell(file) > payloadEnd)
        thumbnail->FreePixels();
    std::fclose(file);
    return thumbnail;
}
