/*
 * Checks that a new InputReceiver becomes CurrentReceiver and links to the one before it, that
 * deleting it brings that one back, and that its background image goes with it.
 */
#include <gtest/gtest.h>

#include "image/Image.h"
#include "ui/InputReceiver.h"

TEST(InputReceiver, StackRestoresThePreviousReceiverInOrder)
{
    ASSERT_EQ(CurrentReceiver, nullptr);
    auto* menu = new InputReceiver;
    EXPECT_EQ(CurrentReceiver, menu);
    EXPECT_EQ(menu->previous, nullptr);
    auto* board = new InputReceiver;
    EXPECT_EQ(CurrentReceiver, board);
    EXPECT_EQ(board->previous, menu);
    delete board;
    EXPECT_EQ(CurrentReceiver, menu);
    delete menu;
    EXPECT_EQ(CurrentReceiver, nullptr);
}

TEST(InputReceiver, OwnsItsBackgroundAndHasQuietDefaults)
{
    // Comparing with the list head from before the scope, not with null, tolerates images that
    // were linked earlier.
    const Image* before = ImageList;
    {
        InputReceiver screen;
        screen.background = new Image;
        EXPECT_NE(ImageList, before);
        EXPECT_EQ(screen.Frame(), 0);
        EXPECT_FALSE(screen.HasLiveRegions());
        screen.OnKeyDown(27);
        screen.Present();  // no display: nothing to present to
    }
    EXPECT_EQ(ImageList, before);  // the background was deleted and unlinked
    EXPECT_EQ(CurrentReceiver, nullptr);
}
