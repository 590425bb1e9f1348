/*
 * Drives a Button on a WidgetScreen with scripted mouse and key events and checks its flags, its
 * sounds and the pixels it leaves on the back image. The fixture builds a small grey screen with
 * one button. Its Frame helper turns a short event string into input and then runs one screen
 * frame, so a test reads as a sequence of frames. The button's flags carry over from one frame to
 * the next, and a test that starts a second scenario has to clear them first.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "ui/Button.h"
#include "ui/WidgetScreen.h"

using toolkit::ToolkitTest;

namespace {

// Each state picture is one flat colour unlike the others and the background, so a single pixel
// tells which picture was drawn.
constexpr uint32_t kUp = 0x2040F0;
constexpr uint32_t kSelect = 0x40F020;
constexpr uint32_t kDown = 0xF02040;
constexpr uint32_t kBackground = 0x808080;

class ButtonTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        MakeScreen(40, 30);
        WritePicture("b_up", 8, 6, kUp);
        WritePicture("b_select", 8, 6, kSelect);
        WritePicture("b_down", 8, 6, kDown);
        screen = new WidgetScreen;
        screen->background = new Image;
        screen->background->CreateSurface(40, 30);
        screen->background->surface->Fill(nullptr, PixelOf(kBackground));
        button = new Button;
        // The 8 x 6 pictures put the button on columns 10 to 17 and rows 10 to 15; (17, 15) is the
        // last pixel that hits and x 18 already misses.
        button->LoadImages("b", 10, 10, 7);
        screen->AddChild(button);
        screen->RefreshAll();
    }
    void TearDown() override
    {
        // The button is not deleted here, since AddChild handed it to the screen.
        delete screen;
        ToolkitTest::TearDown();
    }

    // One frame: the events ("m X Y" move, "d" left down, "u" left up, "k VK" key) reach the
    // input state in order, then the screen runs its frame.
    void Frame(const std::string& events)
    {
        NextFrame();
        std::istringstream in(events);
        std::string word;
        // All events of the string arrive before the single screen frame below, so "m 12 12 d u"
        // presses and releases with no frame in between. An empty string runs a frame without new
        // input.
        while (in >> word) {
            if (word == "m") {
                int x = 0;
                int y = 0;
                in >> x >> y;
                MoveMouse(x, y);
            } else if (word == "d") {
                LeftDown();
            } else if (word == "u") {
                LeftUp();
            } else if (word == "k") {
                int key = 0;
                in >> key;
                // Keys go straight to the screen, so a hot key has acted before the frame runs.
                screen->OnKeyDown(key);
            }
        }
        screen->Frame();
    }

    WidgetScreen* screen = nullptr;
    Button* button = nullptr;
};

}  // namespace

// A click needs a frame that sees the button held and a later one that sees it released over the
// button; a press and release within one frame leave no press. Entering plays menu_toggle and a
// mouse press menu_select, while the hot key presses silently.
TEST_F(ButtonTest, FrameByFrame)
{
    // The flags and the sounds expected once the frame has run; several sounds would be separated
    // by spaces.
    struct Step {
        const char* events;
        bool pressed, down, hover;
        const char* sounds;
    };
    struct Case {
        const char* name;
        bool pressOnMouseDown;
        std::vector<Step> steps;
    } cases[] = {
        {"click", false,
         {{"m 12 12", false, false, true, "menu_toggle"},
          {"d", false, true, true, ""},
          {"", false, true, true, ""},
          {"u", true, false, true, "menu_select"}}},
        {"release outside", false,
         {{"m 12 12", false, false, true, "menu_toggle"},
          {"d", false, true, true, ""},
          {"m 30 25", false, true, false, ""},
          {"u", false, false, false, ""},
          {"m 12 12", false, false, true, "menu_toggle"}}},
        {"press and release in one frame", false,
         {{"m 12 12 d u", false, false, true, "menu_toggle"}, {"", false, false, true, ""}}},
        {"down outside, up inside", false,
         {{"m 2 2 d", false, false, false, ""}, {"m 12 12 u", false, false, true, "menu_toggle"}}},
        {"press on mouse-down", true,
         {{"m 12 12", false, false, true, "menu_toggle"},
          {"d", true, false, true, "menu_select"},
          {"u", true, false, true, ""}}},
        {"hover once per entry", false,
         {{"m 11 11", false, false, true, "menu_toggle"},
          {"m 16 14", false, false, true, ""},
          {"m 18 10", false, false, false, ""},  // right edge is exclusive
          {"m 17 15", false, false, true, "menu_toggle"}}},
        {"hot key", false,
         {{"k 13", true, false, false, ""}, {"k 13", true, false, false, ""}, {"k 27", true, false, false, ""}}},
    };
    for (const Case& c : cases) {
        // The cases share one button, and pressed stays set once a click or hot key has set it, so
        // a case would otherwise inherit the result of the one before.
        button->pressed = button->down = button->hover = false;
        button->hotKey = 13;
        button->pressOnMouseDown = c.pressOnMouseDown;
        // Starting off the screen makes the first move onto the button count as an entry, with its
        // sound.
        MoveMouse(-100, -100);
        OnFocusLost();
        int n = 0;
        for (const Step& step : c.steps) {
            ListenForSounds();
            Frame(step.events);
            const std::string heard = HeardSounds();
            const std::string where = std::string(c.name) + ", frame " + std::to_string(n++);
            EXPECT_EQ(button->pressed, step.pressed) << where;
            EXPECT_EQ(button->down, step.down) << where;
            EXPECT_EQ(button->hover, step.hover) << where;
            EXPECT_EQ(heard, step.sounds) << where;
        }
    }
}

TEST_F(ButtonTest, PicturesFollowTheStateAndALatchedLookHoldsDown)
{
    Frame("m 0 0");
    EXPECT_EQ(BackImage.surface->GetPixel(12, 12), PixelOf(kUp));
    Frame("m 12 12");
    EXPECT_EQ(BackImage.surface->GetPixel(12, 12), PixelOf(kSelect));
    Frame("d");
    EXPECT_EQ(BackImage.surface->GetPixel(12, 12), PixelOf(kDown));
    Frame("u");
    EXPECT_EQ(BackImage.surface->GetPixel(12, 12), PixelOf(kSelect));

    button->latchedLook = true;
    button->pressOnMouseDown = true;
    // The click above left pressed set, which would show the down picture before the new press.
    button->SetPressed(false);
    // The mouse still rests at (12, 12), so the press lands on the button without a move.
    Frame("d");
    Frame("u m 0 0");
    EXPECT_TRUE(button->pressed);
    // The mouse is up and away, so only the latched pressed flag keeps the down picture, until
    // SetPressed(false) clears it.
    EXPECT_EQ(button->CurrentPicture(), &button->downImage);
    button->SetPressed(false);
    EXPECT_EQ(button->CurrentPicture(), &button->up);
}

TEST_F(ButtonTest, AHitRegionDecidesTheHitButTheRectangleTheDownPicture)
{
    auto* region = new SpanRegion(0, 30, 2);
    region->Clear();
    region->AddRect(Rect{10, 10, 13, 16});  // the left three columns only
    button->SetHitRegion(region);
    // Column 15 is inside the rectangle but right of the region's columns 10 to 12.
    Frame("m 15 12");
    EXPECT_FALSE(button->hover);
    Frame("m 11 12");
    EXPECT_TRUE(button->hover);
    Frame("d");
    EXPECT_TRUE(button->down);
    Frame("m 15 12");  // off the region, still on the rectangle
    EXPECT_FALSE(button->hover);
    EXPECT_EQ(button->CurrentPicture(), &button->downImage);
    // The release is judged by the region as well, so letting go at column 15 does not press,
    // although the down picture was showing.
    Frame("u");
    EXPECT_FALSE(button->pressed);
}

TEST_F(ButtonTest, SmallerPicturesAreCentredOverTheBackgroundBakedIn)
{
    WritePicture("s_up", 4, 2, kUp);
    WritePicture("s_select", 8, 6, kSelect);
    WritePicture("s_down", 6, 4, kDown);
    auto* small = new Button;
    small->LoadImages("s", 20, 20, 1);
    // The rectangle takes the size of the largest picture, here the select one.
    EXPECT_EQ(small->rect.Width(), 8);
    EXPECT_EQ(small->rect.Height(), 6);
    screen->AddChild(small);
    screen->RefreshAll();
    // The up picture is opaque at the rectangle's size, the background around its middle.
    EXPECT_EQ(small->up.width, 8);
    // The 4 x 2 picture starts at ((8 - 4) / 2, (6 - 2) / 2) = (2, 2) and so fills columns 2 to 5
    // and rows 2 to 3.
    EXPECT_EQ(small->up.surface->GetPixel(0, 0), PixelOf(kBackground));
    EXPECT_EQ(small->up.surface->GetPixel(2, 2), PixelOf(kUp));
    EXPECT_EQ(small->up.surface->GetPixel(5, 3), PixelOf(kUp));
    EXPECT_EQ(small->up.surface->GetPixel(6, 2), PixelOf(kBackground));
    // The 6 x 4 picture is centred from (1, 1).
    EXPECT_EQ(small->downImage.surface->GetPixel(1, 1), PixelOf(kDown));
}

TEST_F(ButtonTest, AButtonOverTheEdgeCapturesAndDrawsOnlyWhatLiesOnTheTarget)
{
    auto* edge = new Button;
    edge->LoadImages("b", 36, -3, 2);  // 4 of 8 columns and 3 of 6 rows on the screen
    screen->AddChild(edge);
    screen->RefreshAll();
    EXPECT_EQ(edge->up.width, 8);
    // The picture keeps its full size, and its row 3 is screen row 0, the first visible one.
    EXPECT_EQ(edge->up.surface->GetPixel(0, 3), PixelOf(kUp));
    Frame("m 37 1");
    EXPECT_TRUE(edge->hover);
    // The screen's last column and the button's last row, picture pixel (3, 5).
    EXPECT_EQ(BackImage.surface->GetPixel(39, 2), PixelOf(kSelect));
}

TEST_F(ButtonTest, AMissingStatePictureEndsTheProgram)
{
    // The statement runs in a child process, so its exit does not end the test run. A blinking
    // button also asks for b_up_blink, which SetUp does not write.
    EXPECT_EXIT(
        {
            Button blinking(true);
            blinking.LoadImages("b", 0, 0, 1);
        },
        testing::ExitedWithCode(2), "Cannot load bitmap - .*b_up_blink");
}
