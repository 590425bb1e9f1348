#pragma once

#include <memory>
#include <vector>

#include "draw/BlockTexture.h"
#include "image/Image.h"
#include "image/SpanRegion.h"
#include "ui/WidgetScreen.h"

class Button;
class SoundChannel;

// The screen between quests: a wheel of five segments turning around the centre of the screen,
// one choice per segment. Choosing a segment turns the wheel until the segment rests at the top,
// then opens its board or game flow inside the frame. The logo in the middle opens the credits,
// the escape button asks whether to quit; the menu ends the application by asking to close, and
// its runner deletes it.
//
// The wheel rests while the turn queue holds one segment. Choices made while it turns are
// queued and visited one after another; the last one is opened when the wheel comes to rest.
class MainMenuScreen : public WidgetScreen {
public:
    static constexpr int kSegments = 5;
    static constexpr int kHighScores = 0;
    static constexpr int kSettings = 1;
    static constexpr int kContinue = 2;
    static constexpr int kNewGame = 3;
    static constexpr int kFreePlay = 4;

    // Makes the menu CurrentMenuScreen.
    MainMenuScreen();
    // Clears CurrentMenuScreen.
    ~MainMenuScreen() override;

    // Loads and lays out the menu and runs its first frame; a missing picture is fatal.
    bool Build();

    void OnKeyDown(int key) override;
    void RedrawAll(Image* target) override;
    // Always 0; may delete the menu (the quit question answered yes).
    int Frame() override;
    bool HasLiveRegions() override { return true; }
    void AddLiveRegions(SpanRegion* into) override;

    // The flows of the new-game and continue segments. NewGame answers whether the wheel then
    // turns to continue (the game's menu turns after every new-game board, a game started or not).
    virtual bool NewGame() = 0;
    virtual void ContinueGame() = 0;

    // The segment under the pointer, or -1.
    int HitTestSegment() const;
    // Repaints the looks of the segments in the wheel texture.
    void SetHighlight(int highlighted, int pressed);
    // Queues a turn to a segment (-1: nothing).
    void TurnTo(int segment);
    // Advances the turn by one frame.
    void StepWheel();
    // Continue is disabled while no player has a saved game.
    void RefreshContinue();

    bool IsResting() const { return turnQueue.size() == 1; }
    int LastQueued() const { return turnQueue.back(); }

    int innerRadius = 144;
    int outerRadius = 242;
    float wheelAngle = 0.0f;
    int boxX = 144;
    int boxY = -3;
    std::unique_ptr<SpanRegion> ringRegion;
    std::unique_ptr<SpanRegion> screenRingRegion;
    BlockList ringBlocks;
    Image wheelTexture;
    Image upLook;
    Image selectLook;
    Image downLook;
    // What a disabled segment (continue before any player) shows in every look.
    Image disabledLook;
    int highlightedSegment = -1;
    int pressedSegment = -1;
    std::unique_ptr<SpanRegion> segmentRegions[kSegments];
    bool disabled[kSegments] = {};
    // The segment the wheel is leaving (or resting at) first, then those still to come.
    std::vector<int> turnQueue;
    float turnProgress = 0.0f;
    bool openRequested = false;
    int countdown = 0;
    Button* escapeButton = nullptr;
    Button* logoButton = nullptr;
    SoundChannel* wheelSound = nullptr;  // owned; null without sound

private:
    void PaintSegment(int segment, const Image& look);
    void DrawWheel(Image* target);
    void OpenSegment(int segment);
    // Asks whether to quit; a yes closes the menu.
    void AskToQuit();
};

// The menu of the running application, or null.
extern MainMenuScreen* CurrentMenuScreen;

// The wheel angle at which a segment rests at the top.
float SegmentAngle(int segment);
// The segment in direction (dx, dy) from the centre (y down) of a wheel turned by angle.
int SegmentAtDirection(double dx, double dy, float angle);
// The segment reached from segment by steps of direction (-1 or 1) over disabled ones, at most
// five steps.
int NextEnabledSegment(int segment, int direction, const bool* disabled);
