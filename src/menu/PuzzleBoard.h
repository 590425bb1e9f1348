#pragma once

#include "base/DynArray.h"
#include "image/Image.h"
#include "menu/SlidingBoard.h"
#include "menu/ThumbSlot.h"
#include "ui/RichText.h"

class Button;
struct ParamBlock;

// One puzzle of the list: its line is what the strip above the grid shows (its number and its
// description), with the screenshot in colour and a grey copy for the grid.
class PuzzleEntry : public RichTextLine {
public:
    PuzzleEntry(const char* entryName, const ParamBlock* entryBlock);
    ~PuzzleEntry();

    Image* picture = nullptr;  // owned
    Image grey;
    char* name = nullptr;  // heap copy of the entry's name in the puzzle list
    const ParamBlock* block;  // inside RotateData, not owned
};

// The places of the grid show puzzles.
using PuzzleThumb = ThumbSlot;

// The strip above the grid: the selected puzzle's number and description, centred.
class PuzzlePreview : public Widget {
public:
    bool Update(Image* target) override;
    void Draw(Image* target) override;

    Rect rect{43, 107, 444, 131};
    const PuzzleEntry* entry = nullptr;
};

// Which page of nine the board shows and which puzzle is selected, as list indexes. The page
// turns with the selection; an empty list has the selection -1.
struct PuzzlePage {
    int pageStart = 0;
    int selected = 0;
};

// The page brought into the list and the selection onto the page (after a click or a page turn).
PuzzlePage ClampPuzzlePage(PuzzlePage page, int count);
// The arrow keys: left and right step by one, up and down by a row; stepping off the page turns it.
PuzzlePage MovePuzzleSelection(PuzzlePage page, int key, int count);

// The free-play board: every puzzle of the master-level list, nine at a time as thumbnails
// ("bmp\shoot\<name>", a blank one when missing), paged with two blinking arrows. OK keeps the
// choice in "default_puzzle", where the board opens next time.
class PuzzleBoard : public SlidingBoard {
public:
    static constexpr int kPerPage = ThumbSlot::kCount;

    // Switches the game to master level: free play always uses the master-level list.
    PuzzleBoard();
    ~PuzzleBoard() override;

    void Build();
    void LoadEntries();
    void UpdateSelection();
    int Frame() override;
    void KeyDownWhileOpen(int key) override;
    // The selected puzzle's name, null when nothing is selected; copy it before the board goes.
    const char* SelectedName() const;

    Button* nextPageButton = nullptr;
    Button* previousPageButton = nullptr;
    int pageStart = 0;
    int selected = 0;
    PuzzleThumb* thumbnails[kPerPage] = {};
    PuzzlePreview* preview = nullptr;
    DynArray<PuzzleEntry> entries{32, true};

private:
    int Count() const { return entries.count; }
};
