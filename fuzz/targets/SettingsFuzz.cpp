// The settings file: every value the game reads, through the store and through the game's key,
// and a write that must keep every other value as it read.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/RegistryKey.h"
#include "platform/SettingsStore.h"
#include "support/FuzzTarget.h"

namespace {

const char* const kNames[] = {"FullScreen",        "MusicVolume",        "SoundVolume",
                              "BeginnerMaster",    "LastGameScore",      "LastGamePlayerName",
                              "NewGamePlayerName", "DefaultNameList",    "default_puzzle"};

struct Read {
    bool hasInt = false;
    int32_t number = 0;
    bool hasString = false;
    std::string bytes;
    bool operator==(const Read&) const = default;
};

Read ReadValue(const platform::SettingsStore& store, const char* name)
{
    Read read;
    read.hasInt = store.GetInt(name, &read.number);
    read.hasString = store.GetString(name, &read.bytes);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    // The game's key reads the file this names.
    setenv("QUELLORA_SETTINGS", (ScratchFolder() + "settings.conf").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("settings.conf", data, size);
    RunLoad([&] {
        // Every read of the game's key reads the file: the values it treats specially only.
        RegistryKey key = GameSettingsKey();
        for (const char* name : {"MusicVolume", "SoundVolume"}) {
            const int32_t volume = key.ReadInt(name, 7);
            if (volume < 0 || volume > 255)
                std::abort();
        }
        char text[64] = "";
        key.ReadString("LastGamePlayerName", text, sizeof(text));

        platform::SettingsStore store(path);
        Read before[std::size(kNames)];
        for (size_t i = 0; i < std::size(kNames); ++i)
            before[i] = ReadValue(store, kNames[i]);
        // Rewriting one value must keep what the others read as.
        if (!store.SetInt("FullScreen", 1))
            return;
        for (size_t i = 1; i < std::size(kNames); ++i)
            if (!(ReadValue(store, kNames[i]) == before[i]))
                std::abort();
    });
    return 0;
}
