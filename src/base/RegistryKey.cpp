/*
 * Passes named settings to and from a platform store, clamping the listed volumes as they are
 * read.
 */
#include "base/RegistryKey.h"

#include <cstring>
#include <string>

namespace {

// Values that are applied as volumes; a hand-edited file must not push them out of range.
struct Range {
    const char* name;
    int32_t low;
    int32_t high;
};
const Range kRanges[] = {
    {"MusicVolume", 0, 255},
    {"SoundVolume", 0, 255},
};

}  // namespace

RegistryKey::RegistryKey(const char* maker, const char* product, bool perUser)
    : store(perUser ? platform::SettingsFilePath(maker, product) : std::string())
{
}

int32_t RegistryKey::ReadInt(const char* name, int32_t fallback)
{
    int32_t value = fallback;
    if (!store.GetInt(name, &value))
        return fallback;
    // WriteInt stores its value unchanged, so the limits are applied here: a stored 300 for
    // "MusicVolume" reads as 255, a stored -5 as 0. The fallback has already been returned above,
    // unclamped.
    for (const Range& range : kRanges) {
        if (std::strcmp(name, range.name) == 0)
            value = value < range.low ? range.low : value > range.high ? range.high : value;
    }
    return value;
}

void RegistryKey::WriteInt(const char* name, int32_t value)
{
    store.SetInt(name, value);
}

void RegistryKey::ReadString(const char* name, char* buffer, uint32_t size)
{
    std::string bytes;
    // The + 1 counts the NUL: 15 bytes of text need a size of 16, and a size of 0 fits nothing.
    if (!store.GetString(name, &bytes) || bytes.size() + 1 > size)
        return;
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
}

void RegistryKey::WriteString(const char* name, const char* text)
{
    store.SetString(name, text);
}

RegistryKey GameSettingsKey()
{
    return RegistryKey("Harlune", "Quellora", true);
}
