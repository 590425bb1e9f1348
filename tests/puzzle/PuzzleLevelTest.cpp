// RunPuzzleLevel on a puzzle whose wheel layout is missing: the runner stops with the missing
// file's fatal check rather than running a screen without a wheel. A fatal check that unwinds
// (the fuzz targets' handler) leaves the screen's own pixels in the back image.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParamCompiler.h"
#include "puzzle/PuzzleLevel.h"
#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "display/DisplayFormat.h"
#include "image/ScreenImages.h"
#include "puzzle/PuzzleScreen.h"
#include "support/DataFolder.h"
#include "support/ui/HeadlessScreen.h"

namespace {

struct Rejected {};

void ThrowRejected(const char*)
{
    throw Rejected{};
}

const ParamBlock* CompiledPuzzle(const char* text, std::vector<uint8_t>* tree)
{
    std::string error;
    EXPECT_TRUE(CompileParamText(text, tree, &error)) << error;
    return reinterpret_cast<const ParamBlock*>(tree->data())->Entry(0)->MustParamBlock();
}

TEST(PuzzleLevel, AMissingLayoutIsTheMissingFilesFatalCheck)
{
    DataFolder data;
    ASSERT_TRUE(data.Enter());
    SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
    MakeHeadlessScreen(800, 600);
    std::vector<uint8_t> tree;
    const ParamBlock* puzzle =
        CompiledPuzzle("p { type_ring = 0  ttlname = \"missing\"  task { type_task = 1 } }", &tree);
    EXPECT_EXIT(RunPuzzleLevel(puzzle, "p"), testing::ExitedWithCode(kFatalExitCode), "cannot open bmp.missing\\.ttl");
    BackImage.FreePixels();
}

TEST(PuzzleLevel, AFatalCheckThatUnwindsFromTheSetUpLeavesTheBackImageItsPixels)
{
    DataFolder data;
    ASSERT_TRUE(data.Enter());
    SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
    MakeHeadlessScreen(800, 600);
    const platform::Surface* screen = BackImage.surface;
    std::vector<uint8_t> tree;
    const ParamBlock* puzzle = CompiledPuzzle("p { type_ring = 99 }", &tree);
    SetFatalHandler(ThrowRejected);
    EXPECT_THROW(RunPuzzleLevel(puzzle, "p"), Rejected);
    SetFatalHandler(nullptr);
    EXPECT_EQ(BackImage.surface, screen);
    // The half-made screen stays current for the caller, which ends the program.
    delete CurrentPuzzleScreen;
    BackImage.FreePixels();
}

}  // namespace
