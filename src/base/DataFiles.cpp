#include "base/DataFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/FatalCheck.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace {
const char kScoreFile[] = "highscore.dat";
const char kBeginnerScoreFile[] = "highscore_beginner.dat";
}  // namespace

const char* ScoreFileName = kScoreFile;
int SectorRingLimit = 10;
char SavePath[260] = ".\\";

namespace {
bool English = false;
}

void SetEnglishTexts(bool english)
{
    English = english;
}

bool IsEnglishTexts()
{
    return English;
}

void ReloadTexts()
{
    FreeParamFile(RotateData);
    RotateData = nullptr;
    FreeParamFile(MessageData);
    MessageData = nullptr;
    const bool beginner = IsBeginnerMode();
    MessageData = LoadParamFile(English ? (beginner ? "message_beginner_e.dat" : "message_e.dat")
                                        : (beginner ? "message_beginner.dat" : "message.dat"));
    RotateData = LoadParamFile(English ? (beginner ? "rotate_beginner_e.dat" : "rotate_e.dat")
                                       : (beginner ? "rotate_beginner.dat" : "rotate.dat"));
}

void LoadConfig()
{
    ReloadTexts();
    ConfigData = LoadParamFile("config.dat");
    SectorRingLimit = 1;
}

void FreeDataFiles()
{
    FreeParamFile(RotateData);
    RotateData = nullptr;
    FreeParamFile(ConfigData);
    ConfigData = nullptr;
}

const char* ScoreFileNameOf(bool beginner)
{
    return beginner ? kBeginnerScoreFile : kScoreFile;
}

void SetBeginnerMode(bool beginner)
{
    ScoreFileName = ScoreFileNameOf(beginner);
    StoreBeginnerMode(beginner);
    ReloadTexts();
}

namespace {

// Earlier versions kept the saves in the working folder (the data folder) when it was
// writable; they come along once, each only where the new folder has nothing of that name.
void MoveOldSaves()
{
    for (const char* name : {kPlayerFoldersName, kScoreFile, kBeginnerScoreFile}) {
        platform::MoveTree((std::string(".\\") + name).c_str(), (std::string(SavePath) + name).c_str());
    }
}

}  // namespace

void FindSavePath()
{
    // Saved games must outlive a rebuild, a fresh clone and a reboot: the user's data folder,
    // never beside the game's data and never /tmp.
    char base[200] = "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg == '/')
        std::snprintf(base, sizeof(base), "%s", xdg);
    else if (home && *home)
        std::snprintf(base, sizeof(base), "%s/.local/share", home);
    FatalCheck(base[0] != '\0' && std::strlen(base) < sizeof(base) - 1, "Cannot find path to save");
    const size_t length = std::strlen(base);
    const bool slash = base[length - 1] == '/' || base[length - 1] == '\\';
    std::snprintf(SavePath, sizeof(SavePath), "%s%sQuellora\\", base, slash ? "" : "/");
    // The parent folders may be missing on a fresh account.
    const std::string path = platform::NativePath(SavePath);
    for (size_t at = 1; at < path.size(); ++at) {
        if (path[at] == '/')
            platform::MakeFolder(path.substr(0, at).c_str());
    }
    MoveOldSaves();
}
