// The head of a saved game, as the load-game list reads it: the player's name and the
// thumbnail, which is drawn.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "image/Image.h"
#include "quest/files/SavedGame.h"
#include "support/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("in.sav", data, size);
    RunLoad([&] {
        std::string name;
        Image* thumbnail = ReadSaveHeader(path.c_str(), &name);
        if (!thumbnail)
            return;
        if (name.size() > 255)
            std::abort();
        WalkImage(thumbnail);
        delete thumbnail;
    });
    return 0;
}
