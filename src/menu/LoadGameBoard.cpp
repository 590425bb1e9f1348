/*
 * Offers one player's saved games in a grid of thumbnails and hands back the path of the chosen
 * one. Build reads the folder, keeps one save for a slot and creates the widgets; if it returns
 * false the board must not be run. Mouse and keys change selected, an index into saves and not a
 * slot number, and UpdateSelection brings it into range and repaints the slots.
 */
#include "menu/LoadGameBoard.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Input.h"
#include "draw/BitmapFont.h"
#include "menu/BoardButtons.h"
#include "platform/Folders.h"
#include "platform/Keys.h"
#include "quest/files/PlayerFolder.h"
#include "quest/files/SavedGame.h"
#include "ui/Button.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00;
// Each slot reacts to clicks in this area from its corner.
constexpr int kClickWidth = 133;
constexpr int kClickHeight = 100;
constexpr int kNameY = 108;

}  // namespace

void ReadSavedGameList(const char* folder, DynArray<SaveEntry>* list)
{
    std::vector<std::string> files;
    platform::ListFolder(folder, &files);
    // Files that are no saved game are not offered.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::string& file) { return SaveSlotOfPath(file.c_str()) < 0; }),
                files.end());
    // The order matters to LoadGameBoard::Build, where the later of two files for the same slot
    // wins.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const std::string path = std::string(folder) + "\\" + file;
        std::string name;
        Image* thumbnail = ReadSaveHeader(path.c_str(), &name);
        // A file whose header gives no usable thumbnail is left out of the list.
        if (!thumbnail || !thumbnail->surface) {
            delete thumbnail;
            continue;
        }
        auto* save = new SaveEntry;
        // The entry takes over the thumbnail and deletes it in its destructor.
        save->thumbnail = thumbnail;
        MakeGreyThumbnail(&save->grey, *thumbnail);
        save->playerName = name;
        save->path = path;
        save->slot = SaveSlotOfPath(path.c_str());
        list->Add(save);
    }
}

bool LoadGameBoard::Build(const char* player, const char* folder)
{
    if (!player || !folder)
        return false;
    // This list does not own its entries: the loops below either delete an entry or pass it to
    // saves, which does own them.
    DynArray<SaveEntry> found(32, false);
    ReadSavedGameList(folder, &found);
    // A later save of a slot replaces an earlier one; saves beyond the nine slots are not offered.
    SaveEntry* bySlot[ThumbSlot::kCount] = {};
    for (SaveEntry* save : found) {
        if (save->slot >= 0 && save->slot < ThumbSlot::kCount) {
            delete bySlot[save->slot];
            bySlot[save->slot] = save;
        } else {
            delete save;
        }
    }
    // Going through the slots in order makes the index order follow the grid even with gaps: saves
    // in slots 0, 2 and 5 get the indexes 0, 1 and 2, so left and right skip empty places.
    for (SaveEntry* save : bySlot) {
        if (save)
            saves.Add(save);
    }
    if (saves.count == 0)
        return false;

    playerName = player;
    auto* boardPicture = new Image;
    boardPicture->LoadChecked("interface\\doska_load");
    // The name is drawn into the picture before the board receives it, so it needs no widget of
    // its own.
    if (boardPicture->surface) {
        const Rect clip{0, 0, boardPicture->width, boardPicture->height};
        const int x = (boardPicture->width - FontArial18.TextExtent(player, -1).width) / 2;
        FontArial18.DrawText(boardPicture->surface, player, kGreen, x, kNameY, &clip);
    }
    SetPicture(boardPicture);
    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 31, 461, platform::VkReturn)));
    cancelButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\cancel", 397, 464, platform::VkEscape)));
    for (int i = 0; i < ThumbSlot::kCount; ++i)
        slots[i] = static_cast<SaveSlot*>(AddChild(new SaveSlot(kThumbSlotX[i], kThumbSlotY[i])));
    UpdateSelection();
    return true;
}

int LoadGameBoard::SaveInSlot(int slot) const
{
    // Up and down ask for slots beyond the grid, such as 1 - 3 = -2; those count as empty.
    if (slot < 0 || slot >= ThumbSlot::kCount)
        return -1;
    for (int i = 0; i < saves.count; ++i) {
        if (saves[i]->slot == slot)
            return i;
    }
    return -1;
}

void LoadGameBoard::UpdateSelection()
{
    if (MouseButtons() & kMouseLeftPressed) {
        const MousePoint p = LocalMousePos();
        for (int i = 0; i < ThumbSlot::kCount; ++i) {
            const int save = SaveInSlot(i);
            // A click on an empty place leaves the selection alone.
            if (save >= 0 && slots[i]->Holds(p, kClickWidth, kClickHeight))
                selected = save;
        }
    }
    // KeyDownWhileOpen may step one past either end. With three saves, -1 goes back to 0 and 3
    // goes back to 2, so the selection stops at the ends and does not wrap.
    selected = std::clamp(selected, 0, ThumbSlot::kCount - 1);
    if (selected > saves.count - 1)
        selected = saves.count - 1;
    for (int i = 0; i < ThumbSlot::kCount; ++i) {
        const int save = SaveInSlot(i);
        if (save >= 0)
            slots[i]->SetPictures(saves[save]->thumbnail, &saves[save]->grey, save == selected);
        else
            slots[i]->SetPictures(nullptr, nullptr, false);
    }
}

const char* LoadGameBoard::SelectedSavePath() const
{
    // The pointer belongs to the entry in saves, so a caller that outlives the board has to copy
    // the string.
    return selected >= 0 && selected < saves.count ? saves[selected]->path.c_str() : nullptr;
}

int LoadGameBoard::Frame()
{
    // Comes before the early return, so a click also selects in frames that SlideAndUpdate ends
    // early.
    UpdateSelection();
    int answer = 0;
    if (!SlideAndUpdate(&answer))
        return answer;
    if (okButton->pressed) {
        okButton->pressed = false;
        Close(1);
    } else if (cancelButton->pressed) {
        cancelButton->pressed = false;
        Close(2);
    }
    return 0;
}

void LoadGameBoard::KeyDownWhileOpen(int key)
{
    const int before = selected;
    if (key == platform::VkLeft) {
        --selected;
    } else if (key == platform::VkRight) {
        ++selected;
    } else if ((key == platform::VkUp || key == platform::VkDown) && selected >= 0 && selected < saves.count) {
        // Translates index to slot and back: from a save in slot 4, up looks in slot 1 and down in
        // slot 7. If that slot is empty the selection stays.
        const int other = SaveInSlot(saves[selected]->slot + (key == platform::VkUp ? -3 : 3));
        if (other >= 0)
            selected = other;
    }
    if (selected != before)
        UpdateSelection();
    WidgetScreen::OnKeyDown(key);
}
