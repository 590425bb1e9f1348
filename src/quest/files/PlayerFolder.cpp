#include "quest/files/PlayerFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/DataFiles.h"
#include "base/FatalCheck.h"
#include "platform/Files.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string SaveFolder()
{
    return std::string(SavePath) + kPlayerFoldersName;
}

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// A folder itself, not a link to one: a link could lead the game's deletions anywhere.
bool IsFolder(const std::string& nativePath)
{
    struct stat st;
    return ::lstat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& nativePath)
{
    struct stat st;
    return ::lstat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasSaveExtension(const char* name)
{
    const size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".sav") == 0;
}

// The file-name part of a game path.
const char* FileNamePart(const char* path)
{
    const char* part = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':')
            part = p + 1;
    }
    return part;
}

}  // namespace

void CreateSaveFolder()
{
    ::mkdir(platform::NativePath(SaveFolder().c_str()).c_str(), 0755);  // an existing folder is fine
}

std::string EncodeFolderName(const char* name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string folder;
    for (const char* p = name; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) {
            folder += static_cast<char>(byte);
        } else if (byte >= 'a' && byte <= 'z') {
            folder += '!';
            folder += static_cast<char>(byte);
        } else {
            folder += '%';
            folder += kHex[byte >> 4];
            folder += kHex[byte & 15];
        }
    }
    return folder;
}

bool DecodeFolderName(const char* folderName, std::string* name)
{
    std::string decoded;
    for (const char* p = folderName; *p; ++p) {
        if (*p == '!') {
            const char letter = p[1];
            if (letter >= 'a' && letter <= 'z')
                decoded += letter;
            else if (letter >= 'A' && letter <= 'Z')
                decoded += static_cast<char>(letter - 'A' + 'a');
            else
                return false;
            ++p;
        } else if (*p == '%') {
            const int high = HexDigit(p[1]);
            const int low = high < 0 ? -1 : HexDigit(p[2]);
            // A NUL byte would cut the name short, and that name leads to another folder.
            if (low < 0 || high * 16 + low == 0)
                return false;
            decoded += static_cast<char>(high * 16 + low);
            p += 2;
        } else {
            decoded += *p;
        }
    }
    *name = decoded;
    return true;
}

bool PlayerFolderPath(const char* name, std::string* path)
{
    if (!name)
        return false;
    *path = SaveFolder() + "\\" + EncodeFolderName(name);
    return true;
}

bool CreatePlayerFolder(const char* name)
{
    std::string path;
    if (!PlayerFolderPath(name, &path))
        return false;
    return ::mkdir(platform::NativePath(path.c_str()).c_str(), 0755) == 0;
}

bool DeletePlayerFolder(const char* name)
{
    std::string path;
    if (!PlayerFolderPath(name, &path))
        return false;
    return DeleteFolderFiles(path.c_str());
}

bool DeleteFolderFiles(const char* path)
{
    const std::string folder = platform::NativePath(path);
    if (!IsFolder(folder))
        return false;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // Only files go: a sub-folder or a link stays, and so does this folder then.
            const std::string file = folder + "/" + entry->d_name;
            if (!IsDotEntry(entry->d_name) && IsRegularFile(file))
                ::unlink(file.c_str());
        }
        ::closedir(dir);
    }
    return ::rmdir(folder.c_str()) == 0;
}

bool HasSavedGames(const char* folder)
{
    DIR* dir = ::opendir(platform::NativePath(folder).c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsDotEntry(entry->d_name) && HasSaveExtension(entry->d_name)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool ScanPlayerFolders(DynArray<StringHolder>* list)
{
    CreateSaveFolder();
    const std::string saveFolder = SaveFolder();
    const std::string nativeSaveFolder = platform::NativePath(saveFolder.c_str());
    DIR* dir = ::opendir(nativeSaveFolder.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name;
        if (IsDotEntry(entry->d_name) || !IsFolder(nativeSaveFolder + "/" + entry->d_name) ||
            !DecodeFolderName(entry->d_name, &name) ||
            !HasSavedGames((saveFolder + "\\" + entry->d_name).c_str()))
            continue;
        char* text = new char[name.size() + 1];
        std::memcpy(text, name.c_str(), name.size() + 1);
        list->Add(new StringHolder(text));
    }
    ::closedir(dir);
    std::sort(list->begin(), list->end(), [](const StringHolder* a, const StringHolder* b) {
        return std::strcmp(a->text, b->text) < 0;
    });
    return true;
}

bool PlayerExists(const char* name)
{
    if (!name)
        return false;
    DynArray<StringHolder> players(5, true);
    ScanPlayerFolders(&players);
    for (const StringHolder* player : players) {
        if (std::strcmp(player->text, name) == 0)
            return true;
    }
    return false;
}

std::string SlotSavePath(const char* playerName, int slot)
{
    std::string folder;
    PlayerFolderPath(playerName ? playerName : "", &folder);
    char file[16];
    std::snprintf(file, sizeof(file), "\\%02i.sav", slot);
    return folder + file;
}

std::string NextSavePath(const char* playerName, const char* lastFile)
{
    CreateSaveFolder();
    const char* file = FileNamePart(lastFile ? lastFile : "");
    int slot = 0;
    if (*file >= '0' && *file <= '8') {
        // The number at the start of the name; anything above 8 wraps to 0, so a long row of
        // digits need not be read to its end.
        int number = 0;
        for (const char* p = file; *p >= '0' && *p <= '9' && number <= 8; ++p)
            number = number * 10 + (*p - '0');
        slot = number + 1 > 8 ? 0 : number + 1;
    }
    return SlotSavePath(playerName, slot);
}

std::string AutoSavePath(const char* playerName, const char* lastFile)
{
    FatalCheck(playerName && *playerName, "Empty username");
    return NextSavePath(playerName, lastFile);
}
