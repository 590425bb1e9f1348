// The quest map ("ted\quest.ted"): read from memory, then written back and read again.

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
    RunLoad([&] {
        QuestFileRecord file;
        if (ReadQuestData(data, static_cast<uint32_t>(size), &file))
            CheckQuestRoundTrip(file, false);
    });
    return 0;
}
