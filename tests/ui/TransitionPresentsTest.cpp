#include <gtest/gtest.h>

#include "ModalFixture.h"
#include "draw/Transition.h"
#include "image/ScreenImages.h"

using toolkit::ModalTest;
using toolkit::ScreenUnder;

namespace {

class TransitionPresents : public ModalTest {};

}  // namespace

// Each present waits for the display: a step that presents twice would make every dissolve take
// twice its time. 64 cells take 65 steps.
TEST_F(TransitionPresents, EachStepPresentsOnce)
{
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "window");
        Open(fullScreen, "10000 quit\n");
        ScreenUnder under;
        Image picture;
        ASSERT_TRUE(picture.CreateSurface(800, 600));
        picture.surface->Fill(nullptr, 0x123456);
        const uint32_t frames = platform::FramesStarted();
        const uint32_t presents = platform::PresentsShown();
        ASSERT_TRUE(RunTransition(&BackImage, &picture, 1));
        EXPECT_EQ(platform::FramesStarted() - frames, 65u);
        // The last step only finds the dissolve done; full screen adds the flips before the first
        // step and after the last.
        EXPECT_EQ(platform::PresentsShown() - presents, fullScreen ? 67u : 64u);
        TearDownWindow();
    }
}
