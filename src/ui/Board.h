#pragma once

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "ui/WidgetScreen.h"

// A widget screen whose widgets draw into a picture of its own, shown over a snapshot of the
// screen through the shape of the picture's non-black pixels, at a position that may change
// from frame to frame. RunModal keeps the screen underneath, repaints what a moving board
// uncovers and gives the screen back whole when the board closes.
//
// Built by a derived board: construct, SetPicture, add widgets, MoveTo the start, RunModal.
// The inherited background holds a clean copy of the picture; the board is that size.
class Board : public WidgetScreen {
public:
    Board() = default;
    ~Board() override;

    // Takes the picture. A picture with a colour key gets the shape of its non-black pixels
    // (true); one without covers its whole rectangle (false).
    bool SetPicture(Image* newPicture);
    // Where the board is to be; RunModal moves it there at the end of each frame. Until the
    // board is first opened it goes there at once.
    void MoveTo(int newX, int newY);

    // Runs the board until its frame answers non-zero and returns that answer. A quit request
    // throws ThrowEndApplication and leaves the screen as it is.
    int RunModal();

    // In picture coordinates, kept inside the picture and the screen.
    void Invalidate(int x0, int y0, int x1, int y1) override;
    void RedrawAll(Image* target) override;
    // Updates the widgets into the picture; concrete boards call it and decide the result.
    int Frame() override;
    // A board restores nothing per frame: it repaints what it uncovers itself.
    void RestoreBackground() override {}
    // The reported parts of the picture (and what it newly covers) reach the screen, with page
    // flipping those of the last frame too; reported parts off the board show the screen under it.
    void Present() override;
    void RefreshAll() override;
    MousePoint LocalMousePos() const override;

    int Width() const { return background ? background->width : 0; }
    int Height() const { return background ? background->height : 0; }

    // The steps of RunModal, for derived boards and tests.
    void Open(int atX, int atY);
    void Reposition(int newX, int newY);
    // The history moves on by one frame.
    void AdvanceHistory();
    bool HistorySettled() const;

    Image* picture = nullptr;  // owned
    Image savedScreen;
    int x = 0;
    int y = 0;
    int targetX = 0;
    int targetY = 0;
    SpanRegion* shape = nullptr;  // owned; screen coordinates while open, picture ones otherwise
    // The areas the board covered in the last frames, oldest first; neighbours may share one.
    SpanRegion* history[4] = {};
    bool opened = false;

private:
    SpanRegion* CoveredRegion() const;
    // The screen under the board back into the due area where the board is not.
    void RepairAround(const SpanRegion& due);
    // Deletes history[i] unless another entry holds the same region, then stores region.
    void ReplaceHistory(int i, SpanRegion* region);
    void ReleaseHistory();
};

// Whether two regions cover the same pixels, however their rows and spans are stored.
bool SameRegionArea(const SpanRegion& a, const SpanRegion& b);
