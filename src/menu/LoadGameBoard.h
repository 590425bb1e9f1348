#pragma once

#include <string>

#include "base/DynArray.h"
#include "image/Image.h"
#include "menu/SlidingBoard.h"
#include "menu/ThumbSlot.h"

class Button;

// One saved game of the player: its thumbnail in colour and in grey, the name stored in it and
// its path.
struct SaveEntry {
    SaveEntry() = default;
    SaveEntry(const SaveEntry&) = delete;
    SaveEntry& operator=(const SaveEntry&) = delete;
    ~SaveEntry() { delete thumbnail; }

    Image* thumbnail = nullptr;  // owned
    Image grey;
    std::string playerName;
    std::string path;
    int slot = -1;  // the number the file's name stands for
};

// The places of the grid show saved games.
using SaveSlot = ThumbSlot;

// The saved games of a folder that carry a thumbnail, by file name.
void ReadSavedGameList(const char* folder, DynArray<SaveEntry>* list);

// Continue, second step: one player's saved games in a 3 x 3 grid (slot n holds the file "0n.sav"),
// grey but the selected one.
class LoadGameBoard : public SlidingBoard {
public:
    // The saves of the player's folder (the one the player's line of the name board stands
    // for); false when there is no saved game there (nothing is built then).
    bool Build(const char* player, const char* folder);
    void UpdateSelection();
    int Frame() override;
    // Left and right step through the saves, up and down to the save three slots away.
    void KeyDownWhileOpen(int key) override;
    // The selected save's path, null when nothing is selected.
    const char* SelectedSavePath() const;

    int selected = 0;
    std::string playerName;
    SaveSlot* slots[ThumbSlot::kCount] = {};
    DynArray<SaveEntry> saves{32, true};

private:
    // The index in the save list of the save in a slot, -1 for none.
    int SaveInSlot(int slot) const;
};
