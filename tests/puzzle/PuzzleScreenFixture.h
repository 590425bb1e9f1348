#pragma once

// A puzzle screen set up from puzzle blocks on the demo data (its background, shadows, layout and
// ball pictures), with a fake clock stepped 50 ms a frame: shared by the screen's tests and those
// of its parts that need a running puzzle (hints, the break-up).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "base/DataFiles.h"
#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "platform/Message.h"
#include "puzzle/KindTable.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/SoundScript.h"
#include "support/DataFolder.h"
#include "support/FakeClock.h"
#include "support/ui/HeadlessScreen.h"
#include "ui/QuestionBoxes.h"

namespace puzzlefix {

class PuzzleScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.Enter());
        SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
        MakeHeadlessScreen(800, 600);
        SetImageFolder("bmp\\");
        SetScore(10);
        SetLives(3);
        SetBallReserve(4);
        StoreBeginnerMode(false);
        UseFakeClock();
        ResetClock();
        UpdateClock();
    }
    void TearDown() override
    {
        delete CurrentPuzzleScreen;
        ResetClock();
        UseRealClock();
        BackImage.FreePixels();
        StoreBeginnerMode(false);
    }

    const ParamBlock* Puzzle(const std::string& entries)
    {
        trees_.emplace_back();
        std::string error;
        EXPECT_TRUE(CompileParamText("p {\n" + entries + "\n}", &trees_.back(), &error)) << error;
        return reinterpret_cast<const ParamBlock*>(trees_.back().data())->Entry(0)->MustParamBlock();
    }

    // One pumped frame of 50 ms.
    static void NextFrame(PuzzleScreen* screen)
    {
        FakeMilliseconds += 50;
        UpdateClock();
        screen->RestoreBackground();
        screen->Frame();
    }

    // Frames until the end sequence has set the end time (the wolf's mood and its leaving come
    // first); the game time it took.
    static double RunUntilEndTime(PuzzleScreen* screen)
    {
        const double start = GameTime();
        for (int i = 0; i < 400 && screen->EndTime() == 0.0; ++i)
            NextFrame(screen);
        return GameTime() - start;
    }

    PuzzleScreen* Load(const std::string& entries)
    {
        auto* screen = new PuzzleScreen;
        EXPECT_TRUE(screen->LoadTask(Puzzle(entries), "test"));
        return screen;
    }

    DataFolder data_;
    std::vector<std::vector<uint8_t>> trees_;
};

}  // namespace puzzlefix
