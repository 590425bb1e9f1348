/*
 * Offers the puzzles of RotateData as pages of thumbnails and remembers the one accepted with OK.
 * LoadEntries builds an entry per puzzle, with its line of text, its screenshot and a grey copy;
 * the thumbnails and the strip above them borrow these from the entries. The state is the pair
 * pageStart and selected: clicks and page arrows change it roughly and ClampPuzzlePage puts it
 * right, while MovePuzzleSelection handles the arrow keys and returns a pair already in range.
 * UpdateSelection carries the pair over to the widgets at the start of each Frame.
 */
#include "menu/PuzzleBoard.h"


#include <cstdio>
#include <cstring>
#include <string>

#include "base/DataFiles.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "base/RegistryKey.h"
#include "draw/BitmapFont.h"
#include "image/ColorMatch.h"
#include "menu/BoardButtons.h"
#include "platform/Folders.h"
#include "platform/Keys.h"
#include "ui/Button.h"

namespace {

// The number before every description: steady green.
TextStyle NumberStyle()
{
    TextStyle style;
    style.colour = 0x00FF00;
    // Both colours are the same, so the change between them cannot be seen and the number looks
    // steady.
    style.flipColour = 0x00FF00;
    style.flipTime = 1.0;
    style.hard = false;
    return style;
}

// The screenshot of a puzzle, or a blank picture of a thumbnail's size when there is none.
Image* LoadScreenshot(const char* name)
{
    auto* picture = new Image;
    const std::string path = std::string("shoot\\") + name;
    // A file that loads but brings neither pixels nor alpha counts as missing too. The result is
    // an Image in either case, so callers need no null test; the entry that receives it deletes
    // it.
    if (!picture->Load(path.c_str()) || (!picture->HasPixels() && !picture->alpha)) {
        picture->CreateSurface(ThumbSlot::kWidth, ThumbSlot::kHeight);
        if (picture->surface)
            picture->surface->Fill(nullptr, 0);
    }
    return picture;
}

}  // namespace

PuzzleEntry::PuzzleEntry(const char* entryName, const ParamBlock* entryBlock)
    : RichTextLine(&FontArial18), block(entryBlock)
{
    // The member starts as null, so there is no earlier text to replace; the destructor frees the
    // copy as an array.
    AssignString(&name, entryName);
}

PuzzleEntry::~PuzzleEntry()
{
    delete picture;
    delete[] name;
}

bool PuzzlePreview::Update(Image* target)
{
    Draw(target);
    return true;
}

void PuzzlePreview::Draw(Image* target)
{
    if (!target || !target->surface)
        return;
    // The strip is cleared first, because the next description may be shorter than the last.
    // Without an entry it stays blank.
    FillRectColor(target->surface, 0, &rect);
    // Centres the line: the strip is 401 wide, so a line of 201 starts at 43 + 100 = 143. A wider
    // line starts left of the strip and is clipped to it on both sides.
    if (entry)
        entry->Draw(target, rect.left + (rect.right - rect.left - entry->width) / 2, 108, rect, 255);
    InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
}

// The page is settled first and the selection then follows it. Turning from page 0 to page 9 with
// entry 4 selected selects 9; turning back with 12 selected selects 8.
PuzzlePage ClampPuzzlePage(PuzzlePage page, int count)
{
    // Goes to the start of the last page that has entries: for 20 puzzles 19 / 9 * 9 = 18. For an
    // empty list the division of -1 rounds to 0.
    if (page.pageStart >= count)
        page.pageStart = (count - 1) / PuzzleBoard::kPerPage * PuzzleBoard::kPerPage;
    if (page.pageStart < 0)
        page.pageStart = 0;
    if (page.selected < page.pageStart)
        page.selected = page.pageStart;
    if (page.selected >= page.pageStart + PuzzleBoard::kPerPage)
        page.selected = page.pageStart + PuzzleBoard::kPerPage - 1;
    // Has to come last: on a page that is partly filled the limit above may lie past the list, and
    // an empty list ends here with -1.
    if (page.selected >= count)
        page.selected = count - 1;
    return page;
}

// Expects a page and selection already in range and keeps them so. Keys other than the arrows
// return them unchanged.
PuzzlePage MovePuzzleSelection(PuzzlePage page, int key, int count)
{
    switch (key) {
    case platform::VkLeft:
        --page.selected;
        break;
    case platform::VkRight:
        ++page.selected;
        break;
    case platform::VkUp:
        // A row holds three places. A step that would leave the list is dropped, so the selection
        // keeps its column instead of jumping to an end.
        if (page.selected - 3 >= 0)
            page.selected -= 3;
        break;
    case platform::VkDown:
        if (page.selected + 3 < count)
            page.selected += 3;
        break;
    default:
        return page;
    }
    // Left from entry 9 gives 8 and turns to page 0; left from entry 0 gives -1, which goes back
    // to the start of the page.
    if (page.selected < page.pageStart) {
        if (page.selected >= 0)
            page.pageStart -= PuzzleBoard::kPerPage;
        else
            page.selected = page.pageStart;
    }
    // Right from entry 8 of 20 gives 9 and turns to page 9. With 18 puzzles, right from 17 gives
    // 18, past the list, and returns to 17.
    if (page.selected >= page.pageStart + PuzzleBoard::kPerPage) {
        if (page.selected >= count)
            page.selected = page.pageStart + PuzzleBoard::kPerPage - 1;
        else
            page.pageStart += PuzzleBoard::kPerPage;
    }
    // Catches the end of a partly filled page: with 20 puzzles, right from 19 gives 20, still
    // within page 18 to 26. An empty list gets -1 here.
    if (page.selected >= count)
        page.selected = count - 1;
    return page;
}

PuzzleBoard::PuzzleBoard()
{
    SetBeginnerMode(false);
}

PuzzleBoard::~PuzzleBoard() = default;

// Entries keep pointers to blocks inside RotateData, so that data must outlive them. Without
// RotateData the list stays empty.
void PuzzleBoard::LoadEntries()
{
    platform::MakeFolder("bmp\\shoot");  // an existing folder is fine
    const TextStyle numberStyle = NumberStyle();
    const int total = RotateData ? RotateData->Count() : 0;
    for (int i = 0; i < total; ++i) {
        const OneParam* param = RotateData->Entry(i);
        auto* entry = new PuzzleEntry(param->Name(), param->MustParamBlock());
        char number[16];
        // The space in the format puts a blank before the digits, so 7 gives " 7." and 12 gives "
        // 12.". Even the largest int fits into the 16 characters.
        std::snprintf(number, sizeof number, "% 2i.  ", i + 1);
        entry->Append(number, numberStyle);
        // A puzzle without a description shows its name, in the number's style.
        if (const OneParam* description = ParamText(entry->block, "TEXT_DESC"))
            entry->AppendItems(description);
        else
            entry->Append(entry->name, numberStyle);
        entry->picture = LoadScreenshot(entry->name);
        // Made from the colour picture, which therefore has to be loaded first.
        MakeGreyThumbnail(&entry->grey, *entry->picture);
        entries.Add(entry);
    }

    RegistryKey key = GameSettingsKey();
    char chosen[256] = "";
    key.ReadString("default_puzzle", chosen, sizeof chosen);
    for (int i = 0; i < Count(); ++i) {
        if (std::strcmp(entries[i]->name, chosen) == 0) {
            selected = i;
            // Rounds down to the start of the page that holds the entry: entry 13 opens page 13 /
            // 9 * 9 = 9. An unknown name leaves the first page and the first puzzle.
            pageStart = i / kPerPage * kPerPage;
            break;
        }
    }
}

void PuzzleBoard::Build()
{
    LoadEntries();
    auto* boardPicture = new Image;
    boardPicture->LoadChecked("interface\\doska_load");
    SetPicture(boardPicture);

    okButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\ok", 31, 461, platform::VkReturn)));
    cancelButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\cancel", 397, 464, platform::VkEscape)));
    previousPageButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\slider_left", 58, 13, 0, true)));
    nextPageButton = static_cast<Button*>(AddChild(NewBoardButton("interface\\slider_right", 371, 12, 0, true)));
    for (int i = 0; i < kPerPage; ++i)
        thumbnails[i] = static_cast<PuzzleThumb*>(AddChild(new PuzzleThumb(kThumbSlotX[i], kThumbSlotY[i])));
    preview = static_cast<PuzzlePreview*>(AddChild(new PuzzlePreview));
    // Stands last because it uses the entries, both page arrows and all the thumbnails.
    UpdateSelection();
}

// The click is read against the page still on show, before the clamp can change it.
void PuzzleBoard::UpdateSelection()
{
    if (MouseButtons() & kMouseLeftPressed) {
        const MousePoint p = LocalMousePos();
        for (int i = 0; i < kPerPage; ++i) {
            const int index = pageStart + i;
            // A place past the end of the list is empty, and a click on it changes nothing.
            if (thumbnails[i]->Holds(p, ThumbSlot::kWidth, ThumbSlot::kHeight) && index >= 0 && index < Count())
                selected = index;
        }
    }
    const PuzzlePage page = ClampPuzzlePage(PuzzlePage{pageStart, selected}, Count());
    pageStart = page.pageStart;
    selected = page.selected;
    // An arrow blinks while there is a page on its side: with 20 puzzles, page 9 has both, and
    // page 18 has the left one alone.
    previousPageButton->blinkOn = pageStart > 0;
    nextPageButton->blinkOn = pageStart + kPerPage < Count();
    for (int i = 0; i < kPerPage; ++i) {
        const int index = pageStart + i;
        if (index < Count())
            thumbnails[i]->SetPictures(entries[index]->picture, &entries[index]->grey, index == selected);
        else
            thumbnails[i]->SetPictures(nullptr, nullptr, false);
    }
}

const char* PuzzleBoard::SelectedName() const
{
    return selected >= 0 && selected < Count() ? entries[selected]->name : nullptr;
}

// The selection is brought up to date before SlideAndUpdate, so the thumbnails and the strip are
// filled while the board still slides.
int PuzzleBoard::Frame()
{
    UpdateSelection();
    preview->entry = selected >= 0 && selected < Count() ? entries[selected] : nullptr;
    int answer = 0;
    if (!SlideAndUpdate(&answer))
        return answer;

    // The page may go past either end here; the next frame's UpdateSelection brings it back and
    // moves the selection onto it.
    if (nextPageButton->pressed) {
        pageStart += kPerPage;
        nextPageButton->pressed = false;
    }
    if (previousPageButton->pressed) {
        pageStart -= kPerPage;
        previousPageButton->pressed = false;
    }
    // The selection is still the one on show, even if an arrow turned the page in this same frame.
    if (okButton->pressed) {
        okButton->pressed = false;
        // With nothing to play (an empty list) OK is a cancel: there is no puzzle to run.
        if (const char* name = SelectedName()) {
            RegistryKey key = GameSettingsKey();
            key.WriteString("default_puzzle", name);
            Close(1);
        } else {
            Close(2);
        }
    } else if (cancelButton->pressed) {
        cancelButton->pressed = false;
        Close(2);
    }
    return 0;
}

// The new selection appears with the next UpdateSelection. The key is passed on afterwards, so
// that Return and Escape still reach their buttons.
void PuzzleBoard::KeyDownWhileOpen(int key)
{
    const PuzzlePage page = MovePuzzleSelection(PuzzlePage{pageStart, selected}, key, Count());
    pageStart = page.pageStart;
    selected = page.selected;
    WidgetScreen::OnKeyDown(key);
}
