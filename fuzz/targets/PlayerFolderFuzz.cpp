// Player folder names: a folder name decoded, and a player name encoded; each must come back
// through the other and no encoded name may leave the "save" folder.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "quest/files/PlayerFolder.h"
#include "support/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // File and player names end at their NUL.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* bytes = text.c_str();
    RunLoad([&] {
        std::string name;
        if (DecodeFolderName(bytes, &name)) {
            std::string back;
            if (!DecodeFolderName(EncodeFolderName(name.c_str()).c_str(), &back) || back != name)
                std::abort();
        }
        const std::string folder = EncodeFolderName(bytes);
        if (folder.find_first_of("./\\:") != std::string::npos)
            std::abort();
        std::string decoded;
        if (!DecodeFolderName(folder.c_str(), &decoded) || decoded != bytes)
            std::abort();
    });
    return 0;
}
