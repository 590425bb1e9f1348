#pragma once

#include <cstdint>

#include "platform/SettingsStore.h"

// The per-user settings of the game ("FullScreen", "MusicVolume", "SoundVolume",
// "BeginnerMaster", "LastGameScore", "LastGamePlayerName", "NewGamePlayerName",
// "DefaultNameList", "default_puzzle"), kept in the user's settings file
// (platform::SettingsFilePath). Open one where the values are needed; values written are seen
// by every key opened later and by every key already open.
//
// A key that cannot be opened reads every value as its default and drops every write, so the
// game runs with defaults rather than failing.
class RegistryKey {
public:
    // The game opens only its own key (GameSettingsKey). There are no machine-wide settings:
    // a key that is not per user is never open.
    RegistryKey(const char* maker, const char* product, bool perUser);

    bool IsOpen() const { return store.IsOpen(); }

    // The stored int, or the default when the value is missing or is not an int.
    // "MusicVolume" and "SoundVolume" are kept within 0..255 whatever the file holds.
    int32_t ReadInt(const char* name, int32_t fallback);
    void WriteInt(const char* name, int32_t value);

    // Copies the stored text with its NUL into buffer only when both fit in size bytes;
    // otherwise (missing, too long, not a string) the buffer is left as it was.
    void ReadString(const char* name, char* buffer, uint32_t size);
    void WriteString(const char* name, const char* text);

private:
    platform::SettingsStore store;
};

// The game's own key, ("Harlune", "Quellora", per user): the one every reader and writer opens.
RegistryKey GameSettingsKey();
