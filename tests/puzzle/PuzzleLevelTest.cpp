// RunPuzzleLevel on a puzzle whose wheel layout is missing: the runner stops with the missing
// file's fatal check rather than running a screen without a wheel.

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
#include "support/DataFolder.h"
#include "support/ui/HeadlessScreen.h"

namespace {

TEST(PuzzleLevel, AMissingLayoutIsTheMissingFilesFatalCheck)
{
    DataFolder data;
    ASSERT_TRUE(data.Enter());
    SetDisplayPixelFormat(platform::PixelFormat::Rgb565());
    MakeHeadlessScreen(800, 600);
    std::vector<uint8_t> tree;
    std::string error;
    ASSERT_TRUE(CompileParamText("p { type_ring = 0  ttlname = \"missing\"  task { type_task = 1 } }", &tree, &error))
        << error;
    const ParamBlock* puzzle = reinterpret_cast<const ParamBlock*>(tree.data())->Entry(0)->MustParamBlock();
    EXPECT_EXIT(RunPuzzleLevel(puzzle, "p"), testing::ExitedWithCode(kFatalExitCode), "cannot open bmp.missing\\.ttl");
    BackImage.FreePixels();
}

}  // namespace
