// Saved games (".sav"): read from the file as the load-game screen does, then written back as a
// save (head, progress, quest) and read again.

#include <cstdint>

#include "quest/files/QuestFile.h"
#include "support/FuzzTarget.h"
#include "support/QuestRoundTrip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("in.sav", data, size);
    RunLoad([&] {
        QuestFileRecord file;
        if (ReadQuestFile(path.c_str(), &file))
            CheckQuestRoundTrip(file, true);
    });
    return 0;
}
