#pragma once

#include <cstdint>

#include "puzzle/panel/Hints.h"
#include "puzzle/panel/PanelKinds.h"
#include "puzzle/wheel/BallValue.h"

struct OneParam;

// What the rules of a puzzle ask of the screen it runs on: its balls, its message panel with
// the moves counter, the wolf, the effects and the sector breaks. The puzzle screen implements
// it and makes it CurrentPuzzleHooks for the time it runs (next to CurrentPuzzleScreen); with
// none set, no puzzle screen runs and the helpers below behave as the game does then.
class PuzzleScreenHooks {
public:
    virtual ~PuzzleScreenHooks() = default;

    // The ball being stepped is destroyed (its burst, the reserve ball that replaces it).
    virtual void DestroyBall() = 0;
    // One more ball for the player; false when none could be added.
    virtual bool AddBonusBall() = 0;
    // Balls not in play: parked in the tube, or flying up to it or down out of it.
    virtual int BallsInTransit() = 0;
    // The value of the first ball in play on the wheel, kNoBallValue when there is none.
    virtual BallValue FirstBallInWheel() = 0;
    // True while puzzle effects (flying wheel pieces, bursts) are still running.
    virtual bool EffectsRunning() = 0;

    // The moves-left counter: shown or hidden, and its number, at once or rolling there.
    virtual void ShowMovesCounter(bool visible) = 0;
    virtual void SetMovesLeft(int moves, bool immediate) = 0;

    // The message panel. Status: the message becomes the panel's status line, the panel
    // cleared first when asked. Messages carry a kind (a warning, an event or a task text) and
    // a tag by which they are taken back; AddPanelMessage returns the new message's id (0 when
    // nothing was added).
    virtual void SetPanelStatus(const OneParam* message, bool clear) = 0;
    virtual uint32_t AddPanelMessage(const OneParam* message, PanelKind kind, uintptr_t tag) = 0;
    virtual void RemovePanelMessages(PanelKind kind, uintptr_t tag) = 0;
    virtual void ClearPanel() = 0;
    // The panel keeps what it shows and takes no further messages.
    virtual void FreezePanel() = 0;
    // A hint for the panel message id: the marker's sectors blink while the message is shown.
    virtual void AddHint(uint32_t messageId, HintMarker marker) = 0;

    // The wolf beside the wheel rejoices at a completed task.
    virtual void SetWolfJoyful() = 0;
    // The next task ball falls in the tube.
    virtual void ReleaseTaskBall() = 0;
    // A piece of the wheel picture breaks off at the sector (a cell removal starts).
    virtual void QueueSectorBreak(int sector) = 0;
};

extern PuzzleScreenHooks* CurrentPuzzleHooks;

// The screen's helpers the rules call. DestroyCurrentBall needs a running screen.
void DestroyCurrentBall();
bool AddBonusBallToPuzzle();
// True when no puzzle screen runs or none of its balls is parked or flying.
bool NoBallInTransit();
// When both the message and a screen exist: the message becomes the panel's status line.
void ShowPanelText(const OneParam* message, bool clear);
