/*
 * Shows the high scores of one level on a modal board and switches between two levels. FameList
 * loads the score file and draws the rows. FameBoard::Frame watches the level buttons and passes a
 * change to SelectLevel, which reloads the list straight into the board's picture. The level lives
 * in the board while it is open and goes to the registry when the board is destroyed.
 */
#include "menu/FameBoard.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/DataFiles.h"
#include "base/GameValues.h"
#include "base/RegistryKey.h"
#include "draw/BitmapFont.h"
#include "image/DrawImage.h"
#include "menu/BoardButtons.h"
#include "platform/Keys.h"
#include "ui/Button.h"
#include "ui/InputReceiver.h"
#include "ui/WidgetScreen.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kLastGameColour = 0xFF8080;

}  // namespace

FameList::FameList() : font(&FontArial18), beginner(IsBeginnerMode())
{
    RegistryKey key = GameSettingsKey();
    key.ReadString("LastGamePlayerName", lastPlayerName, sizeof lastPlayerName);
    lastScore = key.ReadInt("LastGameScore", -1);
}

void FameList::SetRect(int left, int top, int right, int bottom)
{
    rect = Rect{left, top, right, bottom};
    table.LoadFile(ScoreFileNameOf(beginner));
}

void FameList::Reload()
{
    table.LoadFile(ScoreFileNameOf(beginner));
    if (!owner || !owner->background)
        return;
    // The cast is unchecked: a list that has an owner with a background must sit on a Board.
    Image* picture = static_cast<Board*>(owner)->picture;
    if (!picture || !picture->surface)
        return;
    // The rows become part of the board's picture, so the old table has to be wiped with the clean
    // background before the new one is drawn.
    DrawImage(picture->surface, owner->background, 0, 0, &rect);
    Draw(picture);
}

void FameList::Draw(Image* target)
{
    if (!target || !target->surface)
        return;
    const int dot = font->TextExtent(".", -1).width;
    const int h = font->height;
    // The number column is as wide as two digits, and shorter numbers are moved right to line up
    // with it.
    const int numberWidth = font->TextExtent("00. ", -1).width;
    // A font without height would never leave the first line.
    if (h <= 0)
        return;
    const int nameLeft = rect.left + numberWidth;
    int k = 0;
    // Rows go on after the last record, with a number, dots and a score of 0. With a line height
    // of 20, a rectangle from 140 to 375 holds 11 rows, the last at 340.
    for (int y = rect.top; y < rect.bottom - h; y += h, ++k) {
        HighScoreRecord* record = k < table.records.count ? table.records[k] : nullptr;
        const int32_t score = record ? record->score : 0;
        const char* name = record ? record->name : nullptr;
        // Name and score must both match, so other results of the same player stay green. The
        // record test comes first because an empty row has no name to compare.
        const bool last = record && std::strcmp(name, lastPlayerName) == 0 && score == lastScore;
        const uint32_t colour = last ? kLastGameColour : kGreen;

        char number[16];
        std::snprintf(number, sizeof number, "%i. ", k + 1);
        font->DrawText(target->surface, number, colour, rect.left + numberWidth - font->TextExtent(number, -1).width,
                       y, &rect);
        char scoreText[16];
        std::snprintf(scoreText, sizeof scoreText, "%i", score);
        const int scoreWidth = font->TextExtent(scoreText, -1).width;
        font->DrawText(target->surface, scoreText, colour, rect.right - scoreWidth, y, &rect);

        int nameWidth = 0;
        if (name) {
            // Shortened on the screen only, until the name, its dots and the score fit: the
            // table keeps the whole name, which the mark of the last game compares at every redraw.
            const std::string shown(name, font->FittingLength(name, rect.right - 4 * dot - scoreWidth - nameLeft));
            font->DrawText(target->surface, shown.c_str(), colour, nameLeft, y, &rect);
            nameWidth = font->TextExtent(shown.c_str(), -1).width;
        }
        // Fills the gap between name and score. With a right edge of 436, dots 5 wide, a score 30
        // wide and a name ending at 200, that is 201 / 5 = 40 dots. A dot without width would
        // divide by zero, hence the fixed 1.
        int dots = dot > 0 ? (rect.right - dot - scoreWidth - (nameLeft + nameWidth)) / dot : 1;
        if (dots < 1)
            dots = 1;
        for (int d = 0; d < dots; ++d)
            font->DrawText(target->surface, ".", colour, nameLeft + nameWidth + d * dot, y, &rect);
    }
    InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
}

FameBoard::FameBoard(InputReceiver* questScreen) : quest(questScreen)
{
    if (quest) {
        level = IsBeginnerMode() ? kBeginner : kMaster;
        return;
    }
    RegistryKey key = GameSettingsKey();
    // A stored value other than kBeginner counts as master, which keeps level a valid index into
    // levelButtons.
    level = key.ReadInt("BeginnerMaster", kMaster) == kBeginner ? kBeginner : kMaster;
}

FameBoard::~FameBoard()
{
    RegistryKey key = GameSettingsKey();
    key.WriteInt("BeginnerMaster", level);
    // From the menu the game goes on at the level last shown; a quest goes on at its own. Only a
    // real change reloads the texts.
    if (!quest && IsBeginnerMode() != (level == kBeginner))
        SetBeginnerMode(level == kBeginner);
}

void FameBoard::Build()
{
    auto* boardPicture = new Image;
    boardPicture->LoadChecked("interface\\doska_fame");
    SetPicture(boardPicture);
    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 397, 461, platform::VkEscape)));
    levelButtons[kBeginner] =
        static_cast<Button*>(AddChild(NewChoiceButton("interface\\fame\\Beginner", 0, 383, level == kBeginner)));
    levelButtons[kMaster] =
        static_cast<Button*>(AddChild(NewChoiceButton("interface\\fame\\Master", 241, 383, level == kMaster)));
    list = new FameList;
    // Has to be set before SetRect, which loads the score file this flag picks.
    list->beginner = level == kBeginner;
    list->SetRect(46, 140, 436, 375);
    AddChild(list);
}

int FameBoard::Frame()
{
    int answer = 0;
    if (!SlideAndUpdate(&answer))
        return answer;
    if (okButton->pressed || FreshEnterHeld()) {
        okButton->pressed = false;
        // The board leaves over the quest's present picture.
        if (quest)
            quest->RedrawAll(&savedScreen);
        Close(1);
    }
    if (const int chosen = NewlyChosen(levelButtons, level); chosen >= 0)
        SelectLevel(chosen);
    return 0;
}

void FameBoard::SelectLevel(int newLevel)
{
    // The stored level and the buttons must change together. If the old button stayed pressed,
    // NewlyChosen would report it in the next frame and switch the table back.
    level = newLevel;
    ShowChoice(levelButtons, newLevel);
    list->beginner = newLevel == kBeginner;
    list->Reload();
}

void RunFameBoard(InputReceiver* questScreen)
{
    // The board is local, so its destructor has stored the level by the time this function
    // returns.
    FameBoard board(questScreen);
    board.Build();
    board.RunModal();
}
