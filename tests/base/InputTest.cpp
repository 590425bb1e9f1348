/*
 * Checks how mouse messages become a set of held, pressed and released bits plus a position, and
 * how the polled keyboard state follows the keys. Press and release bits gather until
 * ClearMouseEdges, which the tests call as the end of a frame, while held bits last until the
 * release or a loss of focus. The state is global, so the fixtures call OnFocusLost to keep
 * buttons from leaking between tests.
 */
#include <gtest/gtest.h>

#include "base/Input.h"
#include "platform/Keyboard.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "platform/Video.h"

namespace {

using platform::PackPoint;

// The second argument is always 0, so the button state has to come from the message code alone.
// The point travels packed in the last argument.
void Mouse(uint32_t message, int x = 0, int y = 0)
{
    OnMouseMessage(message, 0, PackPoint(x, y));
}

class InputMouseTest : public testing::Test {
protected:
    void SetUp() override { OnFocusLost(); }
    void TearDown() override { OnFocusLost(); }
};

TEST_F(InputMouseTest, ClickWithinOneFrameShowsBothEdges)
{
    Mouse(platform::MsgLButtonDown);
    Mouse(platform::MsgLButtonUp);
    EXPECT_EQ(MouseButtons(), kMouseLeftPressed | kMouseLeftReleased);  // held bit clear
    ClearMouseEdges();
    EXPECT_EQ(MouseButtons(), 0u);
}

TEST_F(InputMouseTest, HeldButtonsShowThePressOnlyInTheFirstFrame)
{
    const struct {
        uint32_t down, up, held, pressed, released;
    } buttons[] = {
        {platform::MsgLButtonDown, platform::MsgLButtonUp, kMouseLeftHeld, kMouseLeftPressed, kMouseLeftReleased},
        {platform::MsgRButtonDown, platform::MsgRButtonUp, kMouseRightHeld, kMouseRightPressed,
         kMouseRightReleased},
    };
    // The right button follows the left without a reset, so this also shows that the first pass
    // leaves no bits behind.
    for (const auto& b : buttons) {
        Mouse(b.down);
        EXPECT_EQ(MouseButtons(), b.held | b.pressed);
        for (int frame = 0; frame < 3; ++frame) {
            ClearMouseEdges();
            EXPECT_EQ(MouseButtons(), b.held);
        }
        Mouse(b.up);
        EXPECT_EQ(MouseButtons(), b.released);
        ClearMouseEdges();
        EXPECT_EQ(MouseButtons(), 0u);
    }
}

TEST_F(InputMouseTest, MovesSetThePositionAndButtonsDoNot)
{
    Mouse(platform::MsgMouseMove, 272, 336);
    EXPECT_EQ(MousePos().x, 272);
    EXPECT_EQ(MousePos().y, 336);
    Mouse(platform::MsgLButtonDown, 5, 5);
    EXPECT_EQ(MousePos().x, 272);
    Mouse(platform::MsgMouseMove, 10, -3);  // above the picture, over the caption
    EXPECT_EQ(MousePos().x, 10);
    // A negative y comes back as a large positive number: -3 taken as an unsigned 16-bit value is
    // 65533.
    EXPECT_GE(MousePos().y, 32768);
    // A message that is not from the mouse must not have its last argument taken for a point.
    Mouse(platform::MsgKeyDown, 1, 1);
    EXPECT_EQ(MousePos().x, 10);
}

TEST_F(InputMouseTest, FocusLossLetsGoOfEveryButton)
{
    Mouse(platform::MsgLButtonDown);
    Mouse(platform::MsgRButtonDown);
    OnFocusLost();
    EXPECT_EQ(MouseButtons(), 0u);  // no release edge: the release went to another window
}

intptr_t IgnoreMessages(uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

class InputKeyboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetMessageQueue();
        // A failed assertion here skips the test body, but gtest still runs TearDown.
        ASSERT_TRUE(platform::CreateGameWindow("Test", 101, false, 64, 48, IgnoreMessages));
        platform::ReleaseAllKeys();
    }
    void TearDown() override
    {
        ReleaseInput();
        platform::ReleaseAllKeys();
        platform::DestroyGameWindow();
        platform::ResetMessageQueue();
        OnFocusLost();
    }
};

TEST_F(InputKeyboardTest, PolledStateFollowsTheKeysAndFocusLoss)
{
    ASSERT_EQ(InitInput(), 0);
    // The key stays held to the end of the test, so the last poll must find it again without a new
    // press.
    platform::SetKeyHeld(platform::ScanLeft, true);
    EXPECT_FALSE(IsKeyDown(platform::ScanLeft));  // not until the next poll
    PollKeyboard();
    EXPECT_TRUE(IsKeyDown(platform::ScanLeft));
    EXPECT_FALSE(IsKeyDown(platform::ScanRight));

    // Deactivated: nothing stays held, and polls read nothing while unacquired.
    OnFocusLost();
    AcquireKeyboard(false);
    EXPECT_FALSE(IsKeyDown(platform::ScanLeft));
    PollKeyboard();  // acquires again; the state is read on the next frame
    EXPECT_FALSE(IsKeyDown(platform::ScanLeft));
    PollKeyboard();
    EXPECT_TRUE(IsKeyDown(platform::ScanLeft));  // still held after re-acquisition
}

TEST(InputKeyboard, WithoutAKeyboardPollsKeepTheStateAndAcquireSaysSo)
{
    platform::CloseKeyboard();
    // A result of 1 reports that there is no keyboard to acquire.
    EXPECT_EQ(AcquireKeyboard(true), 1);
    PollKeyboard();
    EXPECT_FALSE(IsKeyDown(platform::ScanLeft));
    ReleaseInput();  // safe when nothing is set up
}

}  // namespace
