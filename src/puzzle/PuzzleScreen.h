#pragma once

#include <cstdint>
#include <memory>

#include "base/DynArray.h"
#include "draw/BlockTexture.h"
#include "image/Image.h"
#include "image/SpanRegion.h"
#include "puzzle/ball/Ball.h"
#include "puzzle/panel/BallTube.h"
#include "puzzle/panel/PuzzleWolf.h"
#include "puzzle/panel/SystemMessages.h"
#include "ui/EffectList.h"
#include "puzzle/wheel/BallValue.h"
#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/SidePanels.h"
#include "puzzle/WheelBreakUp.h"
#include "puzzle/WheelSelfTurn.h"
#include "puzzle/ball/RingCollider.h"
#include "puzzle/wheel/WheelControl.h"
#include "ui/WidgetScreen.h"

class DigitCounter;
class HintManager;
class MessagePanel;
class PuzzleKind;
class SoundChannel;
struct ParamBlock;

// The screen on which one puzzle is played. It owns everything that lives only while the
// puzzle runs: the balls, the puzzle kind (and through it CurrentWheel), the wheel control, the
// ring collider, the two counters, the message panel with its hints, the tube of task balls, the
// wolf beside the wheel and the effects (falling pieces, bursts). Each frame it turns the wheel,
// moves and collides the balls (a ball that strikes the rim kicks the sector under it through the
// kind), runs the kind and plays the end sequence, in which a won wheel breaks up; when the player
// dismisses the end the screen deletes itself, and its destructor settles Score and Lives.
//
// The wheel is drawn in a 512 x 512 square at (16, 80); its centre (272, 336) is the origin of
// the balls' coordinates.
class PuzzleScreen : public WidgetScreen, public PuzzleScreenHooks {
public:
    PuzzleScreen();
    ~PuzzleScreen() override;

    // Turns one puzzle block of the puzzle list into the running screen (the kind, the balls and
    // the reserve, the sound scripts, the background, the counters, the wheel) and makes the
    // screen CurrentPuzzleScreen. False when the kind cannot start (its layout is missing); the
    // screen then stays current, half made. The name is the kind's, and the fatal checks of a
    // block that cannot play name it.
    bool LoadTask(const ParamBlock* puzzle, const char* name);

    void OnKeyDown(int key) override;
    void RedrawAll(Image* target) override;
    int Frame() override;
    void Suspend() override;
    bool HasLiveRegions() override { return true; }
    void AddLiveRegions(SpanRegion* region) override;

    // Escape: the end-game question; yes ends the puzzle as lost at the score it began with,
    // and the screen deletes itself at once.
    void EndGameQuestion();
    // What a won puzzle scores: 0 when no move was made or no goal counted.
    int TaskScore() const;
    // Every frame: the collider follows the wheel; a lost puzzle turns its first empty sector
    // to the bottom by itself and lets the balls fall out through it.
    void LockBallsToRing(double angle);

    // Called by the message panel whenever it admits a message: a warning pauses the
    // wheel and the balls for 6 s, unless they are already paused until a turn key.
    void PauseWheel(uint32_t messageId, PanelKind kind);
    double PauseEnd() const { return pauseEnd; }

    // Balls not in play: parked in the tube, or flying up to it or down out of it.
    int BallsInTransit() override;
    BallValue FirstBallInWheel() override;
    bool AnyBallFallen() const;
    double BallEnergy() const;

    // The rules' side of the screen.
    void DestroyBall() override;
    bool AddBonusBall() override;
    bool EffectsRunning() override { return !effects.IsEmpty(); }
    void ShowMovesCounter(bool visible) override;
    void SetMovesLeft(int moves, bool immediate) override;
    void SetPanelStatus(const OneParam* message, bool clear) override;
    uint32_t AddPanelMessage(const OneParam* message, PanelKind kind, uintptr_t tag) override;
    void RemovePanelMessages(PanelKind kind, uintptr_t tag) override;
    void ClearPanel() override;
    void FreezePanel() override;
    void AddHint(uint32_t messageId, HintMarker marker) override;
    void SetWolfJoyful() override;
    void ReleaseTaskBall() override;
    void QueueSectorBreak(int sector) override { breakUp.Queue(sector); }

    PuzzleKind* Kind() const { return kind; }
    // The ball the kind's callbacks act on: the screen sets it while it steps the balls.
    void SetCurrentBall(int i) { currentBall = i; }
    int BallCount() const { return balls.count; }
    Ball* BallAt(int i) const { return balls[i]; }
    bool IsPaused() const { return paused; }
    bool IntroPending() const { return introPending; }
    double WheelAngle() const { return lastDrawnAngle; }
    float BallSpeed() const { return ballSpeed; }
    float ScoreFactor() const { return scoreFactor; }
    BallValue StartValue() const { return startValue; }
    bool CollisionsOn() const { return collisionsOn; }
    int ReserveBalls() const { return balls.count - ballCount; }
    double EndTime() const { return endTime; }
    const WheelControl& Control() const { return control; }
    const SpanRegion* WheelArea() const { return wheelArea.get(); }
    MessagePanel* Panel() const { return panel; }
    HintManager* Hints() const { return hints; }
    const BallTube& Tube() const { return tube; }
    const PuzzleWolf& Wolf() const { return wolf; }
    const EffectList& Effects() const { return effects; }
    bool WheelIntact() const { return wheelIntact; }
    int BallsDestroyed() const { return ballsDestroyed; }

    WheelBreakUp& BreakUp() { return breakUp; }

    // Slots of the tube for reserve balls; also the most balls that may be in transit.
    static constexpr int kMaxBalls = 8;

private:
    // The steps of LoadTask: the kind with its score factor and start value; the balls in
    // play and in reserve (no more than the tube's slots); the standard and the background's sound scripts; the background
    // (darkened by the ring shadows), the hole, the arc, the info strip and the right panel;
    // the two counters; once the kind has started, the wheel, the balls and the reserve
    // painted into the tube.
    void CreateKind(const char* puzzleName);
    void CreateBalls();
    void LoadPuzzleSounds(const char* backgroundName);
    void LoadPictures(const char* backgroundName, int visibleRings);
    void CreatePanel();
    void CreateCounters();
    void DrawFirstPicture();
    // The puzzle's own text first, the task's text saved for after the intro.
    void ShowOpeningTexts();
    void ParkReserveInTube();

    // The steps of Frame, in the order it runs them.
    void PlayGameplayTheme();
    void RedrawHoleOnSecondPage();
    double TurnAngle(double now);
    void DrawWheelAndBalls(double angle);
    // The won wheel breaks up and gives way to the hole picture.
    void ReplaceWheelByHole();
    void UpdateWheelSound();
    void PassWheelToBalls(double angle);
    // True when the player has dismissed the ended puzzle.
    bool EndDismissed(double now);
    void InvalidateMovingBalls();
    void ReturnFadedBalls();
    // Flights, steps (the kicks) and collisions between balls.
    void MoveBalls();
    void UpdateTargetsCounter();
    void UpdateTube();
    void UpdateWolf();
    void UpdatePause(double now);
    // The end handling's steps: the verdict on the panel, the first reaction (balls home, the
    // wolf's mood), and whether the wait for the balls to fall out of a lost wheel is over.
    void ShowEndMessage();
    void ReactToEnd();
    bool WaitingForFallingBalls(double now, bool firstEndFrame);

    // The ring band of the wheel (radius 128 to the outer ring radius), its 8 x 8 blocks and
    // the same band on the screen.
    void BuildWheelRegions(int radius);
    int CentreX() const { return squareX + 256; }
    int CentreY() const { return squareY + 256; }
    void BindBallsInPlay();
    Ball* NewBall();
    // A new ball of the tube at (x, y): loaded, rolling at the puzzle's speed, shown in full.
    Ball* AddTubeBall(double x, double y);
    void DrawWheel(Image* target, double angle);
    // The end sequence, each frame once the kind has ended: the end time, once the balls have
    // stopped (and, for a won puzzle, the wheel is being cleared).
    void HandleEnd();
    void UpdateBoost();
    // Each destroyed ball bursts and leaves the list, and the last reserve ball (parked, or
    // still flying up to its slot) drops out of the tube for it.
    void ReleaseBall();
    void ReleaseOneBall(Ball* gone);
    // A lost puzzle: the balls in play fade out, the others fly off below the tube.
    void SendBallsHome();
    // The hole picture where the shattered wheel stood, onto the back image.
    void RedrawHole();

    std::unique_ptr<SpanRegion> wheelArea;
    std::unique_ptr<SpanRegion> wheelScreenArea;
    BlockList wheelBlocks;
    int squareX = 16;
    int squareY = 80;
    WheelControl control;
    double endTime = 0.0;
    double referenceEnergy = 0.0;
    double boostThreshold = 0.5;
    bool boosting = false;
    bool paused = true;
    double pauseEnd = 0.0;
    bool collisionsOn = true;
    EffectList effects;
    WheelBreakUp breakUp{&effects, squareX + 256, squareY + 256};
    int32_t startingScore = 0;
    bool wheelIntact = true;
    bool secondPagePending = true;
    Rect wheelRect{16, 80, 528, 600};
    Image holePicture;
    SidePanels sidePanels;
    int currentBall = 0;
    // Balls destroyed since the last frame, released at the start of the next one.
    DynArray<Ball> ballsToRelease{4, false};
    double reentryX = 0.0;
    double reentryY = 0.0;
    int arcX = 74;
    int arcY = -30;
    PuzzleWolf wolf;
    bool wolfEnabled = true;
    double endMessageTime = 0.0;
    SoundChannel* wheelSound = nullptr;
    RingCollider collider;
    WheelSelfTurn selfTurn;
    // How long a lost wheel waits for its balls to fall out after it has turned: a ball wedged
    // against a wall must not keep the end from coming.
    static constexpr double kFallOutWait = 6.0;
    bool endReactionPending = true;
    bool dismissed = false;
    int nextBallId = 0;
    float ballSpeed = 1.0f;
    BallValue startValue = 0;
    bool introPending = true;
    int ballCount = 1;
    int ballsDestroyed = 0;
    int bonusBalls = 0;
    HintManager* hints = nullptr;
    float scoreFactor = 1.0f;
    PuzzleKind* kind = nullptr;
    DynArray<Ball> balls{8, true};
    DigitCounter* movesCounter = nullptr;
    DigitCounter* targetsCounter = nullptr;
    MessagePanel* panel = nullptr;
    SystemMessages systemMessages{nullptr};
    BallTube tube;
    const ParamBlock* puzzle = nullptr;
    double lastDrawnAngle = 0.0;
};

// The screen of the running puzzle, or null.
extern PuzzleScreen* CurrentPuzzleScreen;

// The position of reserve slot i relative to the wheel centre: slot 0 at (316, -33), each next
// one 39 pixels lower.
void ReserveSlotPos(int i, int* x, int* y);
