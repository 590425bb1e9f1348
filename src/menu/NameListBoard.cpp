/*
 * Shows the names of players with saved games, lets one be chosen or deleted, and hands the choice
 * on as name and folder. The list reads the players once, in SetRect, and Layout derives the drawn
 * lines from them; both arrays share one index, so a deletion takes the same place out of both.
 * Methods that move the selection do so freely and leave it to Clamp to bring it and the scroll
 * position back into range. The board's Frame turns button presses into calls on the list or into
 * a closing answer, 1 for a chosen player and 2 for none.
 */
#include "menu/NameListBoard.h"

#include <cstring>
#include <string>

#include "base/Input.h"
#include "base/RegistryKey.h"
#include "draw/BitmapFont.h"
#include "image/DrawImage.h"
#include "menu/BoardButtons.h"
#include "platform/Keys.h"
#include "quest/files/PlayerFolder.h"
#include "ui/Button.h"
#include "ui/QuestionBoxes.h"
#include "ui/WidgetScreen.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;

// The line gets text of its own, because Layout cuts it in place and the player's full name must
// stay whole.
StringHolder* CopyOf(const char* text)
{
    char* copy = nullptr;
    AssignString(&copy, text);
    return new StringHolder(copy);
}

}  // namespace

PlayerNameList::PlayerNameList() : font(&FontArial18) {}

// With an empty list there is no selected name, and the name stored earlier stays as it was.
PlayerNameList::~PlayerNameList()
{
    if (const char* name = SelectedName()) {
        RegistryKey key = GameSettingsKey();
        key.WriteString("DefaultNameList", name);
    }
}

// The rectangle has to be set before Layout, which takes the line width and the number of visible
// lines from it. Layout runs even when the listing failed; the caller learns of that from the
// result.
bool PlayerNameList::SetRect(int left, int top, int right, int bottom)
{
    rect = Rect{left, top, right, bottom};
    players.clear();
    const bool listed = ListSavedPlayers(&players);
    Layout();
    return listed;
}

int PlayerNameList::LineHeight() const
{
    return font->TextExtent("X", -1).height;
}

// Clamp leaves selected at 0 for an empty list, so the test against Count is what makes the answer
// null there.
const char* PlayerNameList::SelectedName() const
{
    return selected >= 0 && selected < Count() ? players[selected].name.c_str() : nullptr;
}

const char* PlayerNameList::SelectedFolder() const
{
    return selected >= 0 && selected < Count() ? players[selected].folder.c_str() : nullptr;
}

// Rebuilds the drawn lines in the order of players, so that index i means the same player in both
// arrays.
void PlayerNameList::Layout()
{
    shown.Clear();
    const int width = rect.right - rect.left;
    for (const SavedPlayer& player : players) {
        StringHolder* copy = CopyOf(player.name.c_str());
        copy->text[font->FittingLength(copy->text, width)] = '\0';
        shown.Add(copy);
    }
    const int h = LineHeight();
    // Whole lines only: the board's list is 396 - 171 = 225 pixels high, so lines of 22 pixels
    // would give 10, with 5 pixels left over.
    visibleLines = h > 0 ? (rect.bottom - rect.top) / h : 0;
    RegistryKey key = GameSettingsKey();
    char stored[128] = "";
    key.ReadString("DefaultNameList", stored, sizeof stored);
    // The first player of that name wins when two share it. Without a match the selection keeps
    // its index, and Clamp brings it into range.
    for (int i = 0; i < Count(); ++i) {
        if (players[i].name == stored) {
            selected = i;
            break;
        }
    }
    Clamp();
}

void PlayerNameList::Refresh(Image* target)
{
    Layout();
    Draw(target);
}

// Brings the selection into the list first, then scrolls just far enough to show it. With 12
// names, 9 visible lines and the selection moved to 11, firstVisible becomes 11 - 9 + 1 = 3.
void PlayerNameList::Clamp()
{
    if (selected > Count() - 1)
        selected = Count() - 1;
    // Comes after the upper limit, because an empty list has just given -1 there.
    if (selected < 0)
        selected = 0;
    if (selected < firstVisible)
        firstVisible = selected;
    if (selected >= firstVisible + visibleLines)
        firstVisible = selected - visibleLines + 1;
    // No empty line at the bottom while names above are out of view (after a delete).
    if (firstVisible > Count() - visibleLines)
        firstVisible = Count() - visibleLines;
    // With fewer names than lines the step above goes negative, for instance 4 - 9 = -5, and the
    // list must then start at its first name.
    if (firstVisible < 0)
        firstVisible = 0;
}

// Stepping up from the first name stays there, as Clamp turns -1 back into 0; SelectNext stops at
// the last name in the same way.
void PlayerNameList::SelectPrevious()
{
    --selected;
    Clamp();
}

void PlayerNameList::SelectNext()
{
    ++selected;
    Clamp();
}

bool PlayerNameList::Update(Image* target)
{
    const MousePoint p = ParentMousePos();
    const int h = LineHeight();
    // The button's held state is tested, so dragging over the list moves the selection along. A
    // line height of zero is ruled out before the division below.
    if ((MouseButtons() & kMouseLeftHeld) && h > 0 && rect.Contains(p.x, p.y)) {
        const int line = (p.y - rect.top) / h;
        // Leaves out the strip below the last whole line. A click on an empty line within the
        // visible ones passes, and Clamp then selects the last name.
        if (line < visibleLines) {
            selected = firstVisible + line;
            Clamp();
        }
    }
    Draw(target);
    return true;
}

void PlayerNameList::Draw(Image* target)
{
    if (!target || !target->surface)
        return;
    // The board's background is put back under the names first; otherwise the text of earlier
    // frames would show through after scrolling.
    if (owner && owner->background)
        DrawImage(target->surface, owner->background, 0, 0, &rect);
    const int h = LineHeight();
    const int last = firstVisible + visibleLines < Count() ? firstVisible + visibleLines : Count();
    for (int i = firstVisible, y = rect.top; i < last && i < shown.count; ++i, y += h) {
        const char* text = shown[i]->text;
        // Centres the line between the two edges: with edges 40 and 443 and a text 83 wide, x is
        // (483 - 83) / 2 = 200.
        const int x = (rect.left + rect.right - font->TextExtent(text, -1).width) / 2;
        font->DrawText(target->surface, text, i == selected ? kRed : kGreen, x, y, &rect);
    }
    InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
}

// The folder pointer refers to text inside players[selected], so the files are deleted before that
// element is erased. A refused question or a failed deletion leaves both arrays as they were.
void PlayerNameList::DeleteSelected()
{
    const char* folder = SelectedFolder();
    if (!folder || !AskDeleteName())
        return;
    if (DeleteFolderFiles(folder)) {
        players.erase(players.begin() + selected);
        // The shown list owns its lines: taking one out deletes it.
        delete shown[selected];
        shown.RemoveAt(selected);
    }
    // The next name has moved into the deleted place; after deleting the last one, the selection
    // moves up by one.
    Clamp();
}

void NameListBoard::Build()
{
    auto* boardPicture = new Image;
    boardPicture->LoadChecked("interface\\doska_namelist");
    SetPicture(boardPicture);
    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 31, 461, platform::VkReturn)));
    cancelButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\cancel", 397, 464, platform::VkEscape)));
    trashButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\trash", 219, 459, platform::VkDelete)));
    upButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\up", 37, 94, platform::VkUp)));
    downButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\down", 36, 405, platform::VkDown)));
    list = new PlayerNameList;
    list->SetRect(40, 171, 443, 396);
    AddChild(list);
}

const char* NameListBoard::SelectedPlayer() const
{
    return list ? list->SelectedName() : nullptr;
}

const char* NameListBoard::SelectedFolder() const
{
    return list ? list->SelectedFolder() : nullptr;
}

// While SlideAndUpdate returns false its answer is passed on and no button is looked at.
// Afterwards a pressed flag is cleared as it is handled, so one press acts once.
int NameListBoard::Frame()
{
    int answer = 0;
    if (!SlideAndUpdate(&answer))
        return answer;
    if (cancelButton->pressed) {
        cancelButton->pressed = false;
        Close(2);
    } else if (okButton->pressed) {
        okButton->pressed = false;
        // Without a player to hand on, OK is a cancel.
        Close(SelectedPlayer() ? 1 : 2);
    }
    if (upButton->pressed) {
        upButton->pressed = false;
        list->SelectPrevious();
    }
    if (downButton->pressed) {
        downButton->pressed = false;
        list->SelectNext();
    }
    if (trashButton->pressed) {
        trashButton->pressed = false;
        list->DeleteSelected();
        // Deleting the last player leaves nothing to choose. The IsClosing test keeps an answer
        // that OK or Cancel gave earlier in this frame.
        if (list->Count() == 0 && !IsClosing())
            Close(2);
    }
    return 0;
}
