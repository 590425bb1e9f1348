/*
 * Holds the pointer to the running puzzle screen and the helpers that reach it. DestroyCurrentBall
 * insists on a screen; without one the others report no bonus ball, no ball in transit, or do
 * nothing.
 */
#include "puzzle/rules/PuzzleScreenHooks.h"

#include "base/FatalCheck.h"

PuzzleScreenHooks* CurrentPuzzleHooks = nullptr;

void DestroyCurrentBall()
{
    FatalCheck(CurrentPuzzleHooks != nullptr, "DestroyCurrentBall without a puzzle screen");
    CurrentPuzzleHooks->DestroyBall();
}

bool AddBonusBallToPuzzle()
{
    return CurrentPuzzleHooks && CurrentPuzzleHooks->AddBonusBall();
}

bool NoBallInTransit()
{
    return !CurrentPuzzleHooks || CurrentPuzzleHooks->BallsInTransit() == 0;
}

void ShowPanelText(const OneParam* message, bool clear)
{
    if (message && CurrentPuzzleHooks)
        CurrentPuzzleHooks->SetPanelStatus(message, clear);
}
