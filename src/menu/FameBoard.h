#pragma once

#include <cstdint>

#include "menu/SlidingBoard.h"
#include "platform/Rect.h"
#include "quest/files/HighScore.h"
#include "ui/Widget.h"

class BitmapFont;
class Button;
class InputReceiver;

// The high-score table of a level as numbered lines with dot leaders; the entry of the last game
// ("LastGamePlayerName" with "LastGameScore") is marked.
class FameList : public Widget {
public:
    FameList();

    // Stores the rectangle (board coordinates) and loads the table of the level.
    void SetRect(int left, int top, int right, int bottom);
    // Loads the table of the level again and draws it over the board's clean picture.
    void Reload();
    bool Update(Image* target) override { return true; }
    void Draw(Image* target) override;

    Rect rect;
    const BitmapFont* font;
    HighScoreTable table;
    char lastPlayerName[256] = "";
    int32_t lastScore = -1;
    bool beginner;  // whose table (the game's level at first); the game's level is left alone
};

// The high scores, from the menu or at the end of a quest. The level buttons switch the table; the
// level last shown is stored when the board goes, and from the menu the game goes on at it. OK,
// Esc or a fresh Enter close it.
class FameBoard : public SlidingBoard {
public:
    static constexpr int kBeginner = 0;
    static constexpr int kMaster = 1;

    // From the menu the board starts at the stored level. A running quest passes its screen: the
    // board then starts at the quest's level, leaves behind the quest's picture when it goes, and
    // leaves the quest's level as it is.
    explicit FameBoard(InputReceiver* questScreen = nullptr);
    ~FameBoard() override;

    void Build();
    int Frame() override;
    void SelectLevel(int newLevel);

    FameList* list = nullptr;
    Button* levelButtons[2] = {};
    int level = kMaster;
    InputReceiver* quest;
};

// Builds the board and runs it modally: from the menu (null) or over a running quest.
void RunFameBoard(InputReceiver* questScreen);
