#include "puzzle/PuzzleLevel.h"

#include <string>
#include <utility>

#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "draw/Transition.h"
#include "image/Image.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "puzzle/LevelSetup.h"
#include "puzzle/PuzzleScreen.h"
#include "ui/FrameLoops.h"
#include "ui/LoadingBanner.h"

namespace {

// Exchanges the pixels two pictures hold (the screen's back image and an off-screen one).
void SwapPixels(Image* a, Image* b)
{
    std::swap(a->flags, b->flags);
    std::swap(a->width, b->width);
    std::swap(a->height, b->height);
    std::swap(a->surface, b->surface);
}

}  // namespace

PuzzleOutcome RunPuzzleLevel(const ParamBlock* puzzle, const char* name)
{
    PuzzleOutcome outcome;
    outcome.imageFolder = GetImageFolder();
    SetImageFolder("bmp\\");
    ShowLoadingBanner();

    // The puzzle is set up off screen: everything it draws into BackImage meanwhile lands in the
    // new picture, which the transition then brings in.
    Image& picture = *outcome.under;
    picture.CreateSurface(ScreenWidth, ScreenHeight);
    PuzzleScreen* screen = new PuzzleScreen;
    SwapPixels(&BackImage, &picture);
    const bool loaded = screen->LoadTask(puzzle, name);
    SwapPixels(&BackImage, &picture);
    // A puzzle whose wheel layout cannot be read has no wheel to play on: a missing file, like
    // every other one the game needs.
    FatalCheck(loaded, "cannot open %s%s.ttl", GetImageFolder(), ParamString(puzzle, "ttlname", "10_5"));
    RunTransition(&BackImage, &picture, CrtRand() % 8);
    SoftwareCursor.Hide();

    outcome.result = RunPuzzleLoop(CurrentPuzzleScreen);
    if (outcome.result < 0)
        outcome.result = -1;
    outcome.background = GetPuzzleBackgroundName();
    return outcome;
}

void LeavePuzzleLevel(PuzzleOutcome* outcome)
{
    if (CurrentReceiver)
        CurrentReceiver->RedrawAll(outcome->under.get());
    RunTransition(&BackImage, outcome->under.get(), CrtRand() % 8);
    SetImageFolder(outcome->imageFolder.c_str());
}
