#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ModalFixture.h"
#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/ScreenImages.h"
#include "support/image/PixelPictures.h"
#include "ui/Board.h"
#include "ui/Button.h"

using toolkit::ModalTest;

namespace {

constexpr uint32_t kBoardColour = 0xC08040;

// A board that runs a plan: at each frame it may move its target, check the screen, or end.
class PlanBoard : public Board {
public:
    int Frame() override
    {
        Board::Frame();
        ++frames;
        if (onFrame)
            onFrame(frames);
        return frames == lastFrame ? result : 0;
    }
    int frames = 0;
    int lastFrame = 10;
    int result = 7;
    std::function<void(int)> onFrame;
};

// A screen of many values, so that any pixel out of place shows.
void FillPattern(platform::Surface* surface)
{
    for (int y = 0; y < surface->Height(); ++y) {
        for (int x = 0; x < surface->Width(); ++x)
            surface->SetPixel(x, y, static_cast<uint32_t>(x * 7 + y * 131) & 0xFFFF);
    }
}

class BoardTest : public ModalTest {
protected:
    // A 100 x 80 board picture with a black, keyed frame of one pixel: its shape leaves the
    // frame out.
    void MakeBoard(PlanBoard* board)
    {
        WritePicture("board", 100, 80, kBoardColour, true);
        auto* picture = new Image;
        picture->LoadChecked("board");
        ASSERT_TRUE(board->SetPicture(picture));
    }

    // What the screen must show with the board at (x, y) over the snapshot.
    platform::Surface* Expected(const platform::Surface& snapshot, int x, int y)
    {
        platform::Surface* expected = testpix::CloneSurface(snapshot);
        for (int py = 1; py < 79; ++py) {
            for (int px = 1; px < 99; ++px) {
                if (x + px >= 0 && x + px < 800 && y + py >= 0 && y + py < 600)
                    expected->SetPixel(x + px, y + py, PixelOf(kBoardColour));
            }
        }
        return expected;
    }

    static bool Same(const platform::Surface& a, const platform::Surface& b)
    {
        return testpix::SameArea(a, 0, 0, b, 0, 0, 800, 600);
    }
};

}  // namespace

TEST_F(BoardTest, AModalRunGivesTheScreenBackExactly)
{
    for (bool fullScreen : {false, true}) {
        Open(fullScreen, "30 quit\n");
        FillPattern(BackImage.surface);
        platform::Surface* snapshot = testpix::CloneSurface(*BackImage.surface);
        PlanBoard board;
        MakeBoard(&board);
        board.MoveTo(300, 200);
        bool covered = false;
        board.onFrame = [&](int frame) {
            // From the second frame on the back page shows the board over the snapshot.
            if (frame == 3) {
                platform::Surface* expected = Expected(*snapshot, 300, 200);
                covered = Same(*BackImage.surface, *expected);
                expected->Release();
            }
        };
        EXPECT_EQ(board.RunModal(), 7);
        EXPECT_TRUE(covered) << "full screen " << fullScreen;
        EXPECT_TRUE(Same(*BackImage.surface, *snapshot)) << "full screen " << fullScreen;
        snapshot->Release();
        TearDownWindow();
    }
}

TEST_F(BoardTest, MovingRepaintsWhatItUncoversOnEveryPage)
{
    struct Case {
        bool fullScreen;
        int toX, toY;
    } cases[] = {{false, 340, 230}, {true, 340, 230}, {false, 750, 560}, {true, 750, 560}, {true, -40, -30}};
    for (const Case& c : cases) {
        Open(c.fullScreen, "40 quit\n");
        FillPattern(BackImage.surface);
        platform::Surface* snapshot = testpix::CloneSurface(*BackImage.surface);
        PlanBoard board;
        MakeBoard(&board);
        board.MoveTo(300, 200);
        board.lastFrame = 12;
        std::vector<int> wrong;
        board.onFrame = [&](int frame) {
            if (frame == 3)
                board.MoveTo(c.toX, c.toY);
            if (frame >= 8) {
                // Both pages (the one shown and the one being drawn) show the board at its new
                // place over the snapshot, nothing left of the old place.
                platform::Surface* expected = Expected(*snapshot, c.toX, c.toY);
                if (!Same(*BackImage.surface, *expected) || !Same(*FrontSurface(), *expected))
                    wrong.push_back(frame);
                expected->Release();
            }
        };
        EXPECT_EQ(board.RunModal(), 7);
        EXPECT_TRUE(wrong.empty()) << "full screen " << c.fullScreen << " to " << c.toX << ", " << c.toY
                                   << ": first wrong frame " << (wrong.empty() ? 0 : wrong[0]);
        EXPECT_TRUE(board.HistorySettled());
        EXPECT_TRUE(Same(*BackImage.surface, *snapshot));
        snapshot->Release();
        TearDownWindow();
    }
}

TEST_F(BoardTest, RepositionCopiesBackExactlyTheUncoveredPart)
{
    Open(false, "5 quit\n");
    FillPattern(BackImage.surface);
    PlanBoard board;
    MakeBoard(&board);
    board.MoveTo(100, 100);
    board.Open(100, 100);
    board.savedScreen.CreateSurface(800, 600);
    board.savedScreen.surface->Fill(nullptr, 0x1234);
    BackImage.surface->Fill(nullptr, 0x4321);
    board.Reposition(150, 120);
    // Old area minus new area: from the snapshot; everything else untouched.
    EXPECT_EQ(BackImage.surface->GetPixel(101, 101), 0x1234u);
    EXPECT_EQ(BackImage.surface->GetPixel(149, 150), 0x1234u);
    EXPECT_EQ(BackImage.surface->GetPixel(151, 121), 0x4321u);  // newly covered
    EXPECT_EQ(BackImage.surface->GetPixel(100, 100), 0x4321u);  // the keyed frame was never covered
    EXPECT_EQ(BackImage.surface->GetPixel(300, 300), 0x4321u);
    board.AdvanceHistory();
    EXPECT_FALSE(board.HistorySettled());
}

TEST_F(BoardTest, WidgetsWorkInPictureCoordinatesAndReportInsideTheBoard)
{
    Open(false, "0 move 320 215\n2 click 320 215\n8 quit\n");
    WritePicture("btn_up", 20, 10, 0x0000FF);
    WritePicture("btn_select", 20, 10, 0x00FF00);
    WritePicture("btn_down", 20, 10, 0xFF0000);
    PlanBoard board;
    MakeBoard(&board);
    auto* button = new Button;
    button->LoadImages("btn", 10, 10, 3);
    board.AddChild(button);
    board.MoveTo(300, 200);
    board.onFrame = [&](int) {
        if (button->pressed)
            board.lastFrame = board.frames;
    };
    board.result = 1;
    EXPECT_EQ(board.RunModal(), 1);
    EXPECT_TRUE(button->hover);
    // The button drew into the board's picture, not onto the screen.
    EXPECT_EQ(board.picture->surface->GetPixel(15, 15), PixelOf(0x00FF00));
    // Reports are clamped into the picture, then moved to the screen.
    Presenter.Current()->Clear();
    board.Invalidate(-50, -50, 500, 10);
    Rect box;
    Presenter.Current()->BoundingBox(&box);
    EXPECT_EQ(box.left, 300);
    EXPECT_EQ(box.top, 200);
    EXPECT_EQ(box.right, 400);
    EXPECT_EQ(box.bottom, 210);
}

TEST_F(BoardTest, TheCursorIsVisibleAfterwardsOnlyIfItWasBefore)
{
    for (bool visible : {false, true}) {
        Open(false, "20 quit\n");
        visible ? SoftwareCursor.Show() : SoftwareCursor.Hide();
        PlanBoard board;
        MakeBoard(&board);
        bool shownMeanwhile = false;
        board.onFrame = [&](int) { shownMeanwhile = SoftwareCursor.IsVisible(); };
        board.lastFrame = 2;
        board.RunModal();
        EXPECT_TRUE(shownMeanwhile);
        EXPECT_EQ(SoftwareCursor.IsVisible(), visible);
        TearDownWindow();
    }
}

TEST_F(BoardTest, AQuitRequestLeavesByTheEndOfTheApplication)
{
    Open(false, "3 quit\n");
    PlanBoard board;
    MakeBoard(&board);
    board.lastFrame = 1000;
    EXPECT_THROW(board.RunModal(), ThrowEndApplication);
}

TEST_F(BoardTest, APictureWithoutAKeyCoversItsWholeRectangle)
{
    Open(false, "10 quit\n");
    WritePicture("plain", 30, 20, 0x00FF00);
    PlanBoard board;
    auto* picture = new Image;
    picture->LoadChecked("plain");
    EXPECT_FALSE(board.SetPicture(picture));
    EXPECT_EQ(board.shape, nullptr);
    board.MoveTo(790, 595);
    board.lastFrame = 3;
    bool corner = false;
    board.onFrame = [&](int frame) {
        if (frame == 3)
            corner = BackImage.surface->GetPixel(790, 595) == PixelOf(0x00FF00) &&
                     BackImage.surface->GetPixel(799, 599) == PixelOf(0x00FF00);
    };
    board.RunModal();
    EXPECT_TRUE(corner);
}
