/*
 * Runs the modal question boxes on a headless 800 x 600 window, where an input script supplies the
 * keys, clicks and quit requests that end them. A test usually calls Start, which opens the
 * window, paints a pattern on the back image and keeps a copy of it. It then runs a box and checks
 * the answer, the sounds and whether the pattern came back. A test that opens several windows must
 * release the copy and close the window between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModalFixture.h"
#include "draw/MouseCursor.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "support/image/PixelPictures.h"
#include "ui/MessageBox.h"
#include "ui/QuestionBoxes.h"

using toolkit::ModalTest;
using toolkit::ScreenUnder;

namespace {

constexpr uint32_t kQuestionColour = 0x3050A0;

// The question pictures are 310 x 150 at the screen centre: their top-left corner is (245, 225).
// The test buttons are 30 x 20; ok stands at (259, 317), cancel at (437, 323).
class MessageBoxTest : public ModalTest {
protected:
    // The base class goes first because it enters the test folder and creates bmp/rus, which the
    // pictures below are written to.
    void SetUp() override
    {
        ModalTest::SetUp();
        for (const char* name : {"QuestionSaveGame", "QuestionEndGame", "QuestionEndGameForest", "The End"})
            WritePicture(std::string("rus\\") + name, 310, 150, kQuestionColour);
        for (const char* button : {"ok", "cancel"}) {
            WritePicture(std::string("interface\\") + button + "_up", 30, 20, 0x20A020);
            WritePicture(std::string("interface\\") + button + "_select", 30, 20, 0x40F040);
            WritePicture(std::string("interface\\") + button + "_down", 30, 20, 0x106010);
        }
    }
    // Opens the window with the script and a patterned screen, and keeps a copy of that screen.
    void Start(const char* script)
    {
        Open(false, script);
        // Neighbouring pixels differ by 3 across and 77 down, so a restore that is off by one
        // pixel shows up. Pixel (250, 230), for example, holds 750 + 17710 = 18460.
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x)
                BackImage.surface->SetPixel(x, y, static_cast<uint32_t>(x * 3 + y * 77) & 0xFFFF);
        }
        // The test owns this copy. Calling Start again without releasing it first would lose the
        // pointer.
        snapshot = testpix::CloneSurface(*BackImage.surface);
    }
    void TearDown() override
    {
        // Null when a looping test has already released its last copy.
        if (snapshot)
            snapshot->Release();
        ModalTest::TearDown();
    }
    bool ScreenIsBack() const { return testpix::SameArea(*BackImage.surface, 0, 0, *snapshot, 0, 0, 800, 600); }

    platform::Surface* snapshot = nullptr;
};

// A dialog that notes whether the cursor shows while it runs.
class WatchedBox : public MessageBoxScreen {
public:
    using MessageBoxScreen::MessageBoxScreen;
    int Frame() override
    {
        // Sampled before the base frame runs, so the field holds the state at the start of the
        // latest frame.
        cursorShown = SoftwareCursor.IsVisible();
        return MessageBoxScreen::Frame();
    }
    bool cursorShown = false;
};

}  // namespace

TEST_F(MessageBoxTest, KeysAnswerWithoutASound)
{
    struct Case {
        const char* script;
        bool answer;
    } cases[] = {
        {"2 keydown RETURN\n", true},
        {"2 keydown ESCAPE\n", false},
        {"1 keydown A\n3 keydown ESCAPE\n", false},
        {"2 keydown ESCAPE\n2 keydown RETURN\n", true},  // both in one frame: ok was added first
    };
    for (const Case& c : cases) {
        Start(c.script);
        // Restarts the record, so each case is judged on its own sounds.
        ListenForSounds();
        EXPECT_EQ(AskSaveGame(), c.answer) << c.script;
        EXPECT_EQ(HeardSounds(), "") << c.script;
        EXPECT_TRUE(ScreenIsBack()) << c.script;
        snapshot->Release();
        snapshot = nullptr;
        TearDownWindow();
    }
}

TEST_F(MessageBoxTest, ClickingAButtonPlaysItsSoundsAndAnswers)
{
    // The point (450, 330) lies inside cancel, which covers x 437 to 466 and y 323 to 342. The
    // pointer arrives before the click, so the hover sound comes first.
    Start("0 move 450 330\n2 click 450 330\n");
    ListenForSounds();
    EXPECT_FALSE(AskSaveGame());
    EXPECT_EQ(HeardSounds(), "menu_toggle menu_select");
    EXPECT_TRUE(ScreenIsBack());
}

TEST_F(MessageBoxTest, TheDialogShowsItsPictureAndButtonsOverTheScreen)
{
    Start("3 keydown RETURN\n");
    auto* picture = new Image;
    SetImageFolder("bmp\\");
    picture->LoadLocalized("QuestionSaveGame");
    DynArray<ImageButtonSpec> specs(5, true);
    // The offsets count from the box corner: 245 + 14 = 259 and 225 + 92 = 317. Key 13 is Return
    // and gives the result 1.
    specs.Add(new ImageButtonSpec{"interface\\ok", 14, 92, 1, 13});
    WatchedBox box(400, 300, picture, specs);
    // The box is centred on the point passed in: 400 - 310 / 2 = 245 and 300 - 150 / 2 = 225.
    EXPECT_EQ(box.box.left, 245);
    EXPECT_EQ(box.box.top, 225);
    // Drawn at once, before the modal loop.
    EXPECT_EQ(BackImage.surface->GetPixel(250, 230), PixelOf(kQuestionColour));
    EXPECT_EQ(box.RunModal(), 1);
    EXPECT_TRUE(ScreenIsBack());
}

TEST_F(MessageBoxTest, TheFirstPressedButtonInTheOrderAddedWins)
{
    Start("2 keydown A\n");
    auto* picture = new Image;
    picture->LoadLocalized("QuestionSaveGame");
    DynArray<ImageButtonSpec> specs(5, true);
    // Both buttons answer to the same key, so only the result tells them apart: 9 for the one
    // added first, 5 for the other.
    specs.Add(new ImageButtonSpec{"interface\\cancel", 192, 98, 9, 'A'});
    specs.Add(new ImageButtonSpec{"interface\\ok", 14, 92, 5, 'A'});
    MessageBoxScreen box(400, 300, picture, specs);
    EXPECT_EQ(box.RunModal(), 9);
}

TEST_F(MessageBoxTest, TheCursorIsHiddenAfterADialogOpenedWhileItWasHidden)
{
    for (bool visible : {false, true}) {
        Start("2 keydown RETURN\n");
        visible ? SoftwareCursor.Show() : SoftwareCursor.Hide();
        auto* picture = new Image;
        picture->LoadLocalized("QuestionSaveGame");
        DynArray<ImageButtonSpec> specs(5, true);
        specs.Add(new ImageButtonSpec{"interface\\ok", 14, 92, 1, 13});
        {
            // The inner scope destroys the box before the cursor is compared with the state set
            // above.
            WatchedBox box(400, 300, picture, specs);
            box.RunModal();
            EXPECT_TRUE(box.cursorShown);
        }
        EXPECT_EQ(SoftwareCursor.IsVisible(), visible);
        snapshot->Release();
        snapshot = nullptr;
        TearDownWindow();
    }
}

TEST_F(MessageBoxTest, EndGameSuspendsTheScreenAndTakesThePictureOfTheSuffix)
{
    // One script serves both boxes: Return answers the first, and the later Escape is left for the
    // second.
    Start("2 keydown RETURN\n5 keydown ESCAPE\n");
    ScreenUnder under;
    // Differs from the folder the boxes load from, so a folder that was not put back would be
    // noticed.
    SetImageFolder("elsewhere\\");
    EXPECT_TRUE(AskEndGame());
    EXPECT_EQ(under.suspended, 1);
    EXPECT_STREQ(GetImageFolder(), "elsewhere\\");  // put back
    EXPECT_EQ(CurrentReceiver, &under);
    SetQuestionSuffix("Forest");
    EXPECT_FALSE(AskEndGame());
    // The suffix outlives the call, so it is cleared for the tests that follow.
    SetQuestionSuffix("");
    EXPECT_EQ(under.suspended, 2);
}

TEST(QuestionSuffix, IsCutToItsBuffer)
{
    // Of the 300 characters 127 stay, which with the terminator makes 128.
    SetQuestionSuffix(std::string(300, 'q').c_str());
    EXPECT_EQ(std::string(QuestionSuffix()), std::string(127, 'q'));
    SetQuestionSuffix(nullptr);
    EXPECT_STREQ(QuestionSuffix(), "");
}

TEST_F(MessageBoxTest, TheEndHasOnlyOk)
{
    Start("2 keydown ESCAPE\n4 keydown RETURN\n");
    ShowTheEnd();
    EXPECT_GE(platform::FramesStarted(), 5u);  // Esc did not end it
    EXPECT_TRUE(ScreenIsBack());
}

TEST_F(MessageBoxTest, AQuitRequestLeavesTheDialogByTheEndOfTheApplication)
{
    Start("3 quit\n");
    EXPECT_THROW(AskSaveGame(), ThrowEndApplication);
    // The exception leaves the folder as the fixture set it.
    EXPECT_STREQ(GetImageFolder(), "bmp\\");
}

TEST_F(MessageBoxTest, AMissingQuestionPictureEndsTheProgram)
{
    // The late quit is a backstop: if the box did open, its loop would still end.
    Start("20 quit\n");
    // The pattern is a regular expression, so its dot matches whichever separator the message
    // prints. SetUp writes no picture of this name.
    EXPECT_EXIT(AskOverwrite(), testing::ExitedWithCode(2), "Cannot load bitmap - rus.QuestionOwerwrite");
}
