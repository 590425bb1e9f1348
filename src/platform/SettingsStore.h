#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace platform {

// Where a user's settings live: the file named by QUELLORA_SETTINGS when it is set, else
// "$XDG_CONFIG_HOME/<maker>/<product>.conf" (XDG_CONFIG_HOME defaulting to ~/.config).
// Empty when neither the variable nor a home folder is known.
std::string SettingsFilePath(const char* maker, const char* product);

// A small file of named values, each an int or a string of raw bytes (the game's texts stay
// Windows-1251). Every read reads the file and every write rewrites it at once through a
// temporary file and a rename, so several stores on one file always agree and a crash never
// leaves it half written.
//
// The file is text, one value a line, names and strings quoted with \" \\ and \xHH escapes:
//   int "FullScreen" 1
//   string "LastGamePlayerName" "\xc2\xee\xeb\xea"
// Lines that do not read as a value are ignored.
class SettingsStore {
public:
    // Opens the file at path, creating its folder and an empty file when they are missing.
    explicit SettingsStore(std::string path);

    // False when the file cannot be read or created: reads then find nothing, writes fail.
    bool IsOpen() const { return open; }

    // True with the value when the name holds an int (a string is not an int).
    bool GetInt(const char* name, int32_t* value) const;
    // True with the bytes when the name holds a string.
    bool GetString(const char* name, std::string* bytes) const;
    // Store the value (replacing any value of the name); false when the file was not written.
    bool SetInt(const char* name, int32_t value);
    bool SetString(const char* name, const std::string& bytes);

private:
    struct Value {
        bool isInt = false;
        int32_t number = 0;
        std::string bytes;
    };
    using Values = std::map<std::string, Value>;

    bool Load(Values* values) const;
    bool Save(const Values& values) const;
    bool Set(const char* name, const Value& value);

    std::string path;
    bool open = false;
};

}  // namespace platform
