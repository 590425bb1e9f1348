/*
 * Runs a picture with widgets as a modal board over the current screen, with an optional irregular
 * outline and free movement. RunModal saves the screen, then repeats a frame, a move if one is due
 * and a shift of the history until Frame returns non-zero, and finally puts the saved screen back.
 * The history holds the areas covered in recent frames, so that ground the board has left can be
 * repaired on each page. The shape is in picture coordinates while closed and in screen
 * coordinates from Open until RunModal ends.
 */
#include "ui/Board.h"

#include <memory>
#include <vector>

#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/MouseCursor.h"
#include "draw/RegionBlits.h"
#include "image/ScreenImages.h"
#include "platform/Rect.h"
#include "ui/ModalCursor.h"
#include "ui/ScreenPresenter.h"

namespace {

// Room for four spans a row before a row grows.
constexpr int kSpansPerRow = 4;

// The covered spans of row y, empty spans left out and touching ones joined.
void RowSpans(const SpanRegion& region, int y, std::vector<int>* out)
{
    out->clear();
    if (y < region.top || y >= region.Bottom())
        return;
    const int row = y - region.top;
    const int* s = region.Starts(row);
    const int* e = region.Ends(row);
    for (int k = 0; k < region.Count(row); ++k) {
        if (s[k] >= e[k])
            continue;
        // Only the last span is compared, so spans must come in order of their start. For example,
        // 0..10 and 10..20 become 0..20.
        if (!out->empty() && out->back() >= s[k]) {
            if (e[k] > out->back())
                out->back() = e[k];
            continue;
        }
        out->push_back(s[k]);
        out->push_back(e[k]);
    }
}

}  // namespace

bool SameRegionArea(const SpanRegion& a, const SpanRegion& b)
{
    if (&a == &b)
        return true;
    // Runs over the rows of both regions. A row outside one of them counts as empty there, so
    // extra blank rows make no difference.
    const int first = a.top < b.top ? a.top : b.top;
    const int last = a.Bottom() > b.Bottom() ? a.Bottom() : b.Bottom();
    std::vector<int> rowA;
    std::vector<int> rowB;
    for (int y = first; y < last; ++y) {
        RowSpans(a, y, &rowA);
        RowSpans(b, y, &rowB);
        if (rowA != rowB)
            return false;
    }
    return true;
}

Board::~Board()
{
    delete shape;
    ReleaseHistory();
    delete picture;
}

bool Board::SetPicture(Image* newPicture)
{
    // Handing in the current picture again must not delete it.
    if (newPicture != picture)
        delete picture;
    picture = newPicture;
    delete background;
    background = new Image;
    delete shape;
    shape = nullptr;
    if (!picture || !picture->surface)
        return false;
    // A clean copy, needed because widgets draw into the picture itself; RefreshAll and RedrawAll
    // start again from it.
    background->CreateSurface(picture->width, picture->height);
    CopyImage(background, picture);
    // False here still leaves a usable board: without a shape it covers its full rectangle.
    if (!picture->surface->HasColorKey())
        return false;
    shape = SpanRegion::FromSurface(*picture->surface).release();
    return true;
}

void Board::MoveTo(int newX, int newY)
{
    targetX = newX;
    targetY = newY;
    // Once opened, only the target changes. RunModal moves the board after the frame, so that
    // position, shape and history change together.
    if (!opened) {
        x = newX;
        y = newY;
    }
}

MousePoint Board::LocalMousePos() const
{
    const MousePoint p = MousePos();
    return MousePoint{p.x - x, p.y - y};
}

void Board::Invalidate(int x0, int y0, int x1, int y1)
{
    // Clamped in picture coordinates, then shifted to the screen: on a board at x 100, an x0 of -5
    // becomes 0 and is reported as 100.
    ClampInt(x0, 0, Width());
    ClampInt(x1, 0, Width());
    ClampInt(y0, 0, Height());
    ClampInt(y1, 0, Height());
    Presenter.AddRect(x0 + x, y0 + y, x1 + x, y1 + y);
}

int Board::Frame()
{
    UpdateWidgets(picture);
    // Zero keeps RunModal going; any other result ends it and is what it returns.
    return 0;
}

void Board::Present()
{
    // With page flipping the page about to be shown last showed two frames ago: what it missed
    // is what the last frame reported too. The presenter's region stays whole, so that what lies
    // outside the board is due again on the other page.
    SpanRegion due;
    due.Assign(*Presenter.Current());
    if (PageFlipping)
        due.Unite(*Presenter.Other());
    // Must come before the cut to the shape, which drops the very part outside the board that is
    // repaired here.
    RepairAround(due);
    if (shape)
        due.Intersect(*shape);
    if (picture)
        CopyRegion(&BackImage, x, y, picture, due);
    Presenter.Present();
    Presenter.Swap();
}

void Board::RepairAround(const SpanRegion& due)
{
    if (!savedScreen.surface)
        return;
    // Where the board is not, the screen under it: a box or a board that stood over this one
    // leaves no ghost on either page.
    SpanRegion around;
    around.Assign(due);
    const std::unique_ptr<SpanRegion> covered(CoveredRegion());
    around.Intersect(*covered->ComplementInRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom));
    CopyRegion(&BackImage, 0, 0, &savedScreen, around);
}

void Board::RefreshAll()
{
    if (!picture)
        return;
    // Wipes what the widgets drew earlier, so nothing old shows through when they draw again.
    CopyImage(picture, background);
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->Refresh(picture);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
    Presenter.ClipTo(shape);
    Presenter.CopyThrough(&BackImage, picture, x, y);
}

void Board::RedrawAll(Image* target)
{
    if (!target || !target->surface || !picture)
        return;
    // The saved screen goes down first, since the picture is then laid over it only within the
    // board's outline.
    if (savedScreen.surface)
        target->surface->Blit(0, 0, *savedScreen.surface, Rect{0, 0, savedScreen.width, savedScreen.height}, false);
    CopyImage(picture, background);
    for (int i = 0; i < widgets.count; ++i)
        widgets[i]->Draw(picture);
    SpanRegion whole(0, 0, 0);
    const SpanRegion* through = shape;
    if (!through) {
        // A plain rectangle needs one span a row.
        whole.ResizeEmpty(y, picture->height, 1);
        whole.AddRect(Rect{x, y, x + picture->width, y + picture->height});
        through = &whole;
    }
    CopyRegion(target, x, y, picture, *through);
    Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

// The caller owns the result. The shape must already be in screen coordinates, or the intersection
// is taken in the wrong place.
SpanRegion* Board::CoveredRegion() const
{
    auto* region = new SpanRegion(0, ScreenHeight, kSpansPerRow);
    region->Clear();
    // Cut to the screen: a board 100 wide at x -20 covers columns 0 to 80.
    region->AddRect(ClampRect(Rect{x, y, x + Width(), y + Height()}, ScreenRect));
    if (shape)
        region->Intersect(*shape);
    return region;
}

void Board::ReplaceHistory(int i, SpanRegion* region)
{
    SpanRegion* old = history[i];
    history[i] = region;
    // Slots may share one region, so the old one is deleted only when no slot still holds it. The
    // slot is overwritten first so that it does not count itself.
    for (SpanRegion* entry : history) {
        if (entry == old)
            return;
    }
    delete old;
}

void Board::ReleaseHistory()
{
    // After Open all four slots hold the same region: the first three passes find it elsewhere and
    // the fourth deletes it.
    for (int i = 0; i < 4; ++i)
        ReplaceHistory(i, nullptr);
}

void Board::Open(int atX, int atY)
{
    x = atX;
    y = atY;
    opened = true;
    ReleaseHistory();
    // The shape moves to the screen before CoveredRegion intersects with it.
    if (shape)
        shape->Offset(x, y);
    SpanRegion* covered = CoveredRegion();
    // Equal slots make the history settled from the start, so an unmoved board needs no repair.
    for (SpanRegion*& entry : history)
        entry = covered;
}

void Board::Reposition(int newX, int newY)
{
    // What the page now being drawn showed last: one frame back in a window, two with flipping.
    SpanRegion uncovered;
    uncovered.Assign(*history[PageFlipping ? 1 : 2]);
    if (shape)
        shape->Offset(newX - x, newY - y);
    x = newX;
    y = newY;
    SpanRegion* covered = CoveredRegion();
    ReplaceHistory(3, covered);
    // Leaves what the old place covered and the new one does not: a rectangular board moved from x
    // 0 to 10 uncovers columns 0 to 10.
    uncovered.Intersect(*covered->ComplementInRect(ScreenRect.left, ScreenRect.top, ScreenRect.right,
                                                    ScreenRect.bottom));
    CopyRegion(&BackImage, 0, 0, &savedScreen, uncovered);
    Presenter.AddRegion(covered);
}

bool Board::HistorySettled() const
{
    // Compared by area, as each Reposition makes a new region. After one move from A to B the
    // slots go A A B B, A B B B, B B B B, so Reposition runs three times and both pages are
    // repaired.
    return SameRegionArea(*history[1], *history[0]) && SameRegionArea(*history[1], *history[2]);
}

void Board::AdvanceHistory()
{
    // Only slot 0 can hold the last reference to its region; the others are passed down a slot, so
    // plain assignment is enough.
    ReplaceHistory(0, history[1]);
    history[1] = history[2];
    history[2] = history[3];
}

int Board::RunModal()
{
    const SavedCursor cursor = TakeCursorForModal();
    Open(x, y);
    savedScreen.CreateSurface(ScreenWidth, ScreenHeight);
    // Taken before the board is first drawn, so the copy holds only what lies under it.
    if (savedScreen.surface && BackImage.surface)
        savedScreen.surface->Blit(0, 0, *BackImage.surface, ScreenRect, false);
    RefreshAll();
    PresentScreen();
    SoftwareCursor.Show();

    bool skip = true;
    int result = 0;
    for (;;) {
        if (!PumpMessages(&skip))
            throw ThrowEndApplication{};
        RestoreBackground();
        result = Frame();
        if (result != 0)
            break;
        // Before AdvanceHistory, because the new area is written to slot 3 and then shifted down.
        if (targetX != x || targetY != y || !HistorySettled())
            Reposition(targetX, targetY);
        AdvanceHistory();
    }

    SoftwareCursor.Hide();
    if (savedScreen.surface && BackImage.surface)
        BackImage.surface->Blit(0, 0, *savedScreen.surface, ScreenRect, false);
    // Marked for both pages, since with flipping the other page still shows the board.
    Presenter.AddRectToBoth(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
    // Closed: the shape goes back to picture coordinates, ready for another run.
    if (shape)
        shape->Offset(-x, -y);
    GiveCursorBack(cursor, cursor.visible);
    return result;
}
