/*
 * Runs a quest or a single puzzle from within the menu and restores the menu afterwards. The two
 * quest flows show the loading banner, run the quest screen to its end and redraw the menu into
 * BackImage. Free play takes a puzzle name from its board and looks up the data to run.
 */
#include "menu/GameFlows.h"

#include <string>

#include "base/FatalCheck.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "draw/MouseCursor.h"
#include "image/ScreenImages.h"
#include "menu/MainMenuScreen.h"
#include "menu/PuzzleBoard.h"
#include "puzzle/PuzzleLevel.h"
#include "quest/QuestRunner.h"
#include "sound/MusicStreamer.h"
#include "ui/LoadingBanner.h"

namespace {

// Free play lends the player the quest's usual reserve of balls.
constexpr int kFreePlayBalls = 4;

void RedrawMenu()
{
    if (CurrentMenuScreen)
        CurrentMenuScreen->RedrawAll(&BackImage);
}

}  // namespace

void StartNewQuest(const char* playerName)
{
    ShowLoadingBanner();
    RunQuestScreen("ted\\quest.ted", playerName);
    RedrawMenu();
}

void LoadSavedQuest(const char* savePath)
{
    ShowLoadingBanner();
    RunQuestScreen(savePath, nullptr);
    RedrawMenu();
}

void PlayFreePuzzle()
{
    std::string name;
    {
        PuzzleBoard board;
        board.Build();
        // The name is copied while the board still exists; it stays empty after a cancel or
        // without a selection, and then nothing is started.
        if (board.RunModal() == 1 && board.SelectedName())
            name = board.SelectedName();
    }
    if (name.empty())
        return;
    const OneParam* entry = FindParam(RotateData, name.c_str());
    FatalCheck(entry != nullptr, "OneParam::MustParamBlock");
    const ParamBlock* puzzle = entry->MustParamBlock();
    // The reserve is set before the level runs.
    SetBallReserve(kFreePlayBalls);
    PuzzleOutcome outcome = RunPuzzleLevel(puzzle, name.c_str());
    if (outcome.result < 0)
        ExitProgram(1);
    LeavePuzzleLevel(&outcome);
    SoftwareCursor.Show();
    SwitchMusic("wav\\menu_theme.mp+");
}
