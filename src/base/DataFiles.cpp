#include "base/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/FatalCheck.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "platform/Files.h"

const char* ScoreFileName = "highscore.dat";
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
    return beginner ? "highscore_beginner.dat" : "highscore.dat";
}

void SetBeginnerMode(bool beginner)
{
    ScoreFileName = ScoreFileNameOf(beginner);
    StoreBeginnerMode(beginner);
    ReloadTexts();
}

namespace {

// Whether a new file can be made in the folder. The probe is created exclusively, so an
// existing file of that name is never truncated, and removed again.
bool CanCreateFileIn(const char* folder)
{
    char probe[300];
    std::snprintf(probe, sizeof(probe), "%sx_file.xxx", folder);
    const int fd = platform::OpenDescriptor(probe, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        // Someone's file of that very name is left alone; the folder decides.
        return errno == EEXIST && ::access(platform::NativePath(folder).c_str(), W_OK) == 0;
    }
    ::close(fd);
    ::unlink(platform::NativePath(probe).c_str());
    return true;
}

}  // namespace

void FindSavePath()
{
    if (CanCreateFileIn(SavePath))
        return;
    // Saved games must outlive a reboot, so the fallback is the user's data folder, never /tmp.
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
    std::string path = platform::NativePath(SavePath);
    for (size_t at = 1; at < path.size(); ++at) {
        if (path[at] == '/')
            ::mkdir(path.substr(0, at).c_str(), 0755);
    }
}
