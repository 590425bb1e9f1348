#pragma once

#include <cstdint>

#include "menu/SlidingBoard.h"
#include "platform/Rect.h"
#include "quest/files/HighScore.h"
#include "ui/Widget.h"

class BitmapFont;
class Button;
class InputReceiver;

// The high-score table of the current level as numbered lines with dot leaders; the entry of
// the last game ("LastGamePlayerName" with "LastGameScore") is marked.
class FameList : public Widget {
public:
    FameList();

    // Stores the rectangle (board coordinates) and loads the current table.
    void SetRect(int left, int top, int right, int bottom);
    // Loads the current table again and draws it over the board's clean picture.
    void Reload();
    bool Update(Image* target) override { return true; }
    void Draw(Image* target) override;

    Rect rect;
    const BitmapFont* font;
    HighScoreTable table;
    char lastPlayerName[256] = "";
    int32_t lastScore = -1;
};

// The high scores, from the menu or at the end of a quest. The level buttons switch the table and
// with it the game's level, which is stored when the board goes. OK, Esc or a fresh Enter close it.
class FameBoard : public SlidingBoard {
public:
    static constexpr int kBeginner = 0;
    static constexpr int kMaster = 1;

    // From the menu the board starts at the stored level and sets the game to it. A running quest
    // passes its screen: the board then starts at the quest's level, leaves behind the quest's
    // picture when it goes, and gives the quest its level back.
    explicit FameBoard(InputReceiver* questScreen = nullptr);
    ~FameBoard() override;

    void Build();
    int Frame() override;
    void SelectLevel(int newLevel);

    FameList* list = nullptr;
    Button* levelButtons[2] = {};
    int level = kMaster;
    InputReceiver* quest;
    bool questBeginner = false;
};

// Builds the board and runs it modally: from the menu (null) or over a running quest.
void RunFameBoard(InputReceiver* questScreen);
