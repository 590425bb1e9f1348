#pragma once

#include <vector>

#include "base/DynArray.h"
#include "menu/SlidingBoard.h"
#include "quest/files/PlayerFolder.h"
#include "platform/Rect.h"
#include "ui/Widget.h"

class BitmapFont;
class Button;

// The players that have saved games, one a line, the selected one in red. A name too wide for
// the list is shortened on the screen only: the list hands on the player's whole name. Each line
// stands for its own folder, also when two folders decode to one name.
class PlayerNameList : public Widget {
public:
    PlayerNameList();
    // Stores the selected name as "DefaultNameList".
    ~PlayerNameList() override;

    // Stores the rectangle (board coordinates) and fills the names; false when the players
    // cannot be listed.
    bool SetRect(int left, int top, int right, int bottom);
    void Refresh(Image* target) override;
    bool Update(Image* target) override;
    void Draw(Image* target) override;

    void SelectPrevious();
    void SelectNext();
    void Clamp();
    // After a yes to the question, the selected player's saved games go with the folder.
    void DeleteSelected();
    // Lays out the lines and selects the name stored as "DefaultNameList".
    void Layout();
    // The selected name and its folder, null when nothing is selected.
    const char* SelectedName() const;
    const char* SelectedFolder() const;
    int Count() const { return static_cast<int>(players.size()); }

    Rect rect;
    const BitmapFont* font;
    int visibleLines = 0;
    int selected = 0;
    int firstVisible = 0;
    std::vector<SavedPlayer> players;
    DynArray<StringHolder> shown{5, true};  // the names as drawn, shortened to fit

private:
    int LineHeight() const;
};

// Continue: choose the player whose saved games the load board then shows, or delete one.
class NameListBoard : public SlidingBoard {
public:
    void Build();
    int Frame() override;
    // The selected player's name and folder, null when nothing is selected.
    const char* SelectedPlayer() const;
    const char* SelectedFolder() const;

    Button* trashButton = nullptr;
    Button* upButton = nullptr;
    Button* downButton = nullptr;
    PlayerNameList* list = nullptr;
};
