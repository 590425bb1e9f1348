/*
 * Maps player names and slot numbers to saved-game paths and back, and lists, creates and removes
 * the folders behind them. PlayerFolderPath joins the save folder to the encoded name, and the
 * slot functions build file paths on that; SaveOfPath goes the other way, splitting a path and
 * decoding its folder part. ListSavedPlayers reads the disk anew on each call, and
 * ScanPlayerFolders and PlayerExists work on its result, so no list is cached here. NextSavePath
 * creates the save folder but not the player's own, which takes a separate CreatePlayerFolder
 * call.
 */
#include "quest/files/PlayerFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

#include "base/DataFiles.h"
#include "base/FatalCheck.h"
#include "platform/Folders.h"

namespace {

// Gives -1 for the NUL as well, which is how DecodeFolderName notices a code cut off by the end of
// the string.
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
    platform::MakeFolder(SaveFolder().c_str());  // an existing folder is fine
}

std::string EncodeFolderName(const char* name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string folder;
    for (const char* p = name; *p; ++p) {
        // Unsigned, because a Windows-1251 letter such as 0xC0 can be negative as a plain char,
        // and the shift below would then index outside kHex.
        const auto byte = static_cast<unsigned char>(*p);
        // Marking the lower-case letters keeps "Ted" ("T!e!d") and "TED" in separate folders even
        // where the file system ignores case.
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
            // The second digit is looked at only after a valid first one: with '%' as the last
            // character, p[1] is the NUL and p[2] lies past the string.
            const int low = high < 0 ? -1 : HexDigit(p[2]);
            // A NUL byte would cut the name short, and that name leads to another folder.
            if (low < 0 || high * 16 + low == 0)
                return false;
            decoded += static_cast<char>(high * 16 + low);
            // Together with the loop's own step this passes the three characters of a code: "%4B"
            // gives 4 * 16 + 11 = 75, 'K'.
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
    return platform::MakeFolder(path.c_str());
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
    // The names are collected before the first removal, so deleting files cannot disturb the
    // listing.
    std::vector<std::string> entries;
    if (!platform::IsFolder(path) || !platform::ListFolder(path, &entries))
        return false;
    for (const std::string& entry : entries) {
        // Only files go: a sub-folder or a link stays, and so does this folder then.
        const std::string file = std::string(path) + "\\" + entry;
        if (platform::IsRegularFile(file.c_str()))
            platform::RemoveFile(file.c_str());
    }
    return platform::RemoveFolder(path);
}

int SaveSlotOfPath(const char* path)
{
    const char* file = FileNamePart(path ? path : "");
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The tests run left to right and stop at the first failure, so a name of one character is not
    // read past its NUL. The whole rest is compared: "05.SAV" passes, "05.sav.bak" does not.
    if (!digit(file[0]) || !digit(file[1]) || strcasecmp(file + 2, ".sav") != 0)
        return -1;
    return (file[0] - '0') * 10 + (file[1] - '0');
}

bool SaveOfPath(const char* path, std::string* player, int* slot)
{
    const int number = SaveSlotOfPath(path);
    // Keeps the trailing separator: "save\K\05.sav" gives "save\K\", then "save\K" as the parent
    // and "K" as the name. A bare file name gives an empty folder and fails.
    const std::string folder(path ? path : "", path ? FileNamePart(path) - path : 0);
    if (number < 0 || folder.empty())
        return false;
    // The folder's own name sits between the last two separators.
    const std::string parent = folder.substr(0, folder.size() - 1);
    std::string name;
    if (!DecodeFolderName(FileNamePart(parent.c_str()), &name) || name.empty())
        return false;
    *player = name;
    *slot = number;
    return true;
}

bool HasSavedGames(const char* folder)
{
    std::vector<std::string> entries;
    platform::ListFolder(folder, &entries);
    // Goes by file names alone; no save is opened to see whether it can be read.
    return std::any_of(entries.begin(), entries.end(),
                       [](const std::string& entry) { return SaveSlotOfPath(entry.c_str()) >= 0; });
}

// Adds to what the vector already holds, and the sort then covers the old entries too.
bool ListSavedPlayers(std::vector<SavedPlayer>* players)
{
    CreateSaveFolder();
    const std::string saveFolder = SaveFolder();
    std::vector<std::string> entries;
    if (!platform::ListFolder(saveFolder.c_str(), &entries))
        return false;
    for (const std::string& entry : entries) {
        const std::string folder = saveFolder + "\\" + entry;
        std::string name;
        if (platform::IsFolder(folder.c_str()) && DecodeFolderName(entry.c_str(), &name) &&
            HasSavedGames(folder.c_str()))
            players->push_back(SavedPlayer{name, folder});
    }
    // Folders of one name (made by hand, "K" and "%4B") keep an order of their own too.
    std::sort(players->begin(), players->end(), [](const SavedPlayer& a, const SavedPlayer& b) {
        const int byName = std::strcmp(a.name.c_str(), b.name.c_str());
        return byName != 0 ? byName < 0 : a.folder < b.folder;
    });
    return true;
}

bool ScanPlayerFolders(DynArray<StringHolder>* list)
{
    std::vector<SavedPlayer> players;
    if (!ListSavedPlayers(&players))
        return false;
    for (const SavedPlayer& player : players) {
        // A heap copy, since the strings of the local vector are gone on return.
        char* text = new char[player.name.size() + 1];
        std::memcpy(text, player.name.c_str(), player.name.size() + 1);
        list->Add(new StringHolder(text));
    }
    return true;
}

bool PlayerExists(const char* name)
{
    if (!name)
        return false;
    std::vector<SavedPlayer> players;
    // A failed listing adds no players, so the answer is then false, as for an unknown name.
    ListSavedPlayers(&players);
    return std::any_of(players.begin(), players.end(), [name](const SavedPlayer& player) { return player.name == name; });
}

std::string SlotSavePath(const char* playerName, uint32_t slot)
{
    std::string folder;
    PlayerFolderPath(playerName ? playerName : "", &folder);
    // Sixteen bytes just hold the longest case: the backslash, ten digits of a 32-bit slot, ".sav"
    // and the NUL.
    char file[16];
    std::snprintf(file, sizeof(file), "\\%02u.sav", slot);
    return folder + file;
}

std::string NextSavePath(const char* playerName, const char* lastFile)
{
    CreateSaveFolder();
    const char* file = FileNamePart(lastFile ? lastFile : "");
    int slot = 0;
    // Less strict than SaveSlotOfPath, as only the leading digits count: "05.sav" leads to slot 6,
    // while "08.sav" and "12.sav" lead to 0. A name starting with 9 would wrap anyway, so it keeps
    // the 0 set above.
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
    // Checked before the disk is touched, because NextSavePath itself accepts a null or empty name
    // and would build a path with no player folder in it.
    FatalCheck(playerName && *playerName, "Empty username");
    return NextSavePath(playerName, lastFile);
}
