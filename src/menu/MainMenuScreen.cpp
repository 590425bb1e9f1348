/*
 * Runs the main menu as a ring of segments that turns to the chosen one and then opens its board.
 * Clicks and keys reach TurnTo, which appends a segment to turnQueue; StepWheel turns from the
 * first entry to the second and drops the first on arrival. Once the wheel rests, Frame counts
 * down a few frames and calls OpenSegment for the front entry. Build must run first, because the
 * rest relies on a queue that is not empty. The looks are painted into wheelTexture unturned, and
 * the angle is applied when the wheel is drawn.
 */
#include "menu/MainMenuScreen.h"

#include <cmath>
#include <cstdio>

#include "base/Angles.h"
#include "base/CatmullRom.h"
#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/Input.h"
#include "display/Display.h"
#include "draw/RegionBlits.h"
#include "image/ArcOutlines.h"
#include "image/DrawImage.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "menu/CreditsBoard.h"
#include "menu/FameBoard.h"
#include "menu/GameFlows.h"
#include "menu/SettingsBoard.h"
#include "platform/Keys.h"
#include "quest/files/PlayerFolder.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"
#include "ui/Button.h"
#include "ui/QuestionBoxes.h"
#include "ui/ScreenPresenter.h"

MainMenuScreen* CurrentMenuScreen = nullptr;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSegmentArc = kTwoPiFloat / MainMenuScreen::kSegments;
constexpr int kBoxSide = 512;
// Frames the chosen segment shows its pressed look before its board opens.
constexpr int kOpenDelay = 3;

}  // namespace

float SegmentAngle(int segment)
{
    // The angle that brings a segment to its resting place. For a count of five, segment 2 gives
    // (2 + 3) % 5 = 0 and rests unturned, while segment 3 gives minus 72 degrees.
    return -kSegmentArc * static_cast<float>((segment + 3) % MainMenuScreen::kSegments);
}

int SegmentAtDirection(double dx, double dy, float angle)
{
    const float turned = kPi / 2 - static_cast<float>(std::atan2(dy, dx)) - angle;
    // Rounds down, not towards zero, so directions just below zero do not fall into segment 0. For
    // five segments at angle 0, straight up (dy -1) gives half a turn, 2.5, and so segment 2.
    const int v = static_cast<int>(std::floor(MainMenuScreen::kSegments * turned / kTwoPiFloat));
    const int segment = v % MainMenuScreen::kSegments;
    return segment < 0 ? segment + MainMenuScreen::kSegments : segment;
}

int NextEnabledSegment(int segment, int direction, const bool* disabled)
{
    for (int step = 0; step < MainMenuScreen::kSegments; ++step) {
        // Adding the count keeps the remainder from going negative when stepping left from 0. If
        // no other segment is enabled, the loop ends back at the starting one.
        segment = (segment + direction + MainMenuScreen::kSegments) % MainMenuScreen::kSegments;
        if (!disabled[segment])
            break;
    }
    return segment;
}

MainMenuScreen::MainMenuScreen()
{
    CurrentMenuScreen = this;
}

MainMenuScreen::~MainMenuScreen()
{
    SoundChannel::Stop(wheelSound);
    SoundChannel::Release(wheelSound);
    delete wheelSound;
    // The game flows test this pointer before redrawing the menu, so it must not outlast the
    // object.
    CurrentMenuScreen = nullptr;
}

bool MainMenuScreen::Build()
{
    // Has to come first, as the opening segment depends on whether Continue is disabled. The
    // segment outlines do not exist yet, so its painting has no effect here and is repeated below.
    RefreshContinue();
    turnQueue.push_back(disabled[kContinue] ? kNewGame : kContinue);

    // The ring: the circle of the outer radius minus the circle of the inner one, in the box.
    SpanRegion outer;
    outer.SetCircle(kBoxSide / 2, kBoxSide / 2, outerRadius);
    SpanRegion inner;
    inner.SetCircle(kBoxSide / 2, kBoxSide / 2, innerRadius);
    ringRegion = inner.ComplementInRect(0, 0, kBoxSide, kBoxSide);
    ringRegion->Intersect(outer);
    wheelTexture.CreateSurface(kBoxSide, kBoxSide);
    ringBlocks.Build(ringRegion.get(), kBoxSide, kBoxSide);
    screenRingRegion = std::make_unique<SpanRegion>();
    screenRingRegion->Assign(*ringRegion);
    // The same ring in screen coordinates, for the escape button's hit area and for presenting the
    // wheel.
    screenRingRegion->Offset(boxX, boxY);

    auto* picture = new Image;
    picture->LoadLocalized("interface\\background");
    delete background;
    background = picture;

    char name[96];
    std::snprintf(name, sizeof name, "%s%s", GetLanguageFolder(), "interface\\escape");
    escapeButton = new Button;
    escapeButton->LoadImages(name, 246, 466, 0);
    escapeButton->hotKey = platform::VkEscape;
    // The wheel covers the top of the button: it reacts only where it shows.
    if (escapeButton->up.surface) {
        std::unique_ptr<SpanRegion> hit = SpanRegion::FromSurface(*escapeButton->up.surface);
        hit->Offset(246, 466);
        hit->Intersect(*screenRingRegion->ComplementInRect(ScreenRect.left, ScreenRect.top, ScreenRect.right,
                                                             ScreenRect.bottom));
        escapeButton->SetHitRegion(hit.release());
    }
    AddChild(escapeButton);

    logoButton = new Button;
    logoButton->LoadImages("interface\\HL", 357, 202, 0);
    logoButton->hotKey = platform::VkReturn;
    AddChild(logoButton);

    RefreshAll();

    upLook.LoadLocalized("interface\\round_up");
    selectLook.LoadLocalized("interface\\round_select");
    downLook.LoadLocalized("interface\\round_down");
    // Optional: without it a disabled segment keeps the up look.
    std::snprintf(name, sizeof name, "%s%s", GetLanguageFolder(), "interface\\round_disabled");
    disabledLook.Load(name);
    for (int i = 0; i < kSegments; ++i) {
        // This division must agree with SegmentAtDirection, or the mouse would pick a different
        // segment from the one painted under it.
        const double from = kSegmentArc * i - kPi / 2;
        segmentRegions[i] = RingSegmentOutline(innerRadius, outerRadius, kBoxSide / 2, kBoxSide / 2, from,
                                               from + kSegmentArc, 64);
    }
    if (wheelTexture.surface)
        DrawImage(wheelTexture.surface, &upLook, 0, 0, nullptr);
    // PaintSegment swaps in the disabled look where needed. The opening segment comes afterwards,
    // so that its selected look stays on top when it is Continue.
    PaintSegment(kContinue, upLook);
    PaintSegment(LastQueued(), selectLook);

    wheelSound = NewSoundChannel("wheel_rotate");
    Frame();
    return true;
}

void MainMenuScreen::RefreshContinue()
{
    DynArray<StringHolder> players(5, true);
    ScanPlayerFolders(&players);
    disabled[kContinue] = players.count == 0;
    // An enabled Continue that is highlighted keeps its selected look.
    if (disabled[kContinue] || highlightedSegment != kContinue)
        PaintSegment(kContinue, upLook);
}

int MainMenuScreen::HitTestSegment() const
{
    const MousePoint p = LocalMousePos();
    const double dx = p.x - boxX - kBoxSide / 2;
    const double dy = p.y - boxY - kBoxSide / 2;
    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    // The hole in the middle and the corners of the box belong to no segment.
    if (d < static_cast<float>(innerRadius) || d > static_cast<float>(outerRadius))
        return -1;
    // The current angle is passed in, so the test also holds while the wheel is turning.
    return SegmentAtDirection(dx, dy, wheelAngle);
}

void MainMenuScreen::PaintSegment(int segment, const Image& look)
{
    const Image& shown = disabled[segment] && disabledLook.HasPixels() ? disabledLook : look;
    if (segmentRegions[segment])
        CopyImageThroughRegion(&wheelTexture, 0, 0, &shown, *segmentRegions[segment], nullptr);
}

void MainMenuScreen::SetHighlight(int highlighted, int pressed)
{
    // With the mouse off the ring, the highlight goes back to the segment the wheel rests on or is
    // heading for.
    if (highlighted < 0)
        highlighted = LastQueued();
    // Frame calls this each time, so without this test the wheel would be repainted without need.
    if (highlighted == highlightedSegment && pressed == pressedSegment)
        return;
    if (highlighted >= 0 && disabled[highlighted])
        highlighted = -1;
    if (highlighted != highlightedSegment)
        PlayNamedSound("menu_toggle", PanFromX(MousePos().x));
    // The old looks are cleared before the new ones are painted; the other way round, a segment
    // that stays highlighted would lose its look.
    if (highlightedSegment >= 0)
        PaintSegment(highlightedSegment, upLook);
    if (pressedSegment >= 0 && pressedSegment != highlightedSegment)
        PaintSegment(pressedSegment, upLook);
    highlightedSegment = highlighted;
    pressedSegment = pressed;
    if (highlighted >= 0)
        PaintSegment(highlighted, highlighted == pressed ? downLook : selectLook);
    if (pressed >= 0 && pressed != highlighted)
        PaintSegment(pressed, downLook);
}

void MainMenuScreen::TurnTo(int segment)
{
    if (segment == -1)
        return;
    // The pressed look depends on openRequested, so callers that want the board opened set that
    // flag before calling.
    SetHighlight(highlightedSegment, openRequested ? segment : -1);
    // A segment that is already the destination is not queued again; a pending open request then
    // needs no further turn.
    if (segment != LastQueued()) {
        PlayNamedSound("menu_select", kScriptPan);
        turnQueue.push_back(segment);
    }
}

void MainMenuScreen::StepWheel()
{
    if (turnProgress > 1.0f && turnQueue.size() > 1) {
        // The excess goes into the next leg: 1.02 leaves 0.02, so a chain of turns runs without a
        // hitch.
        turnProgress -= 1.0f;
        turnQueue.erase(turnQueue.begin());
    }
    if (wheelSound) {
        const bool playing = SoundChannel::IsPlaying(wheelSound);
        // The looped sound follows the state of the wheel, started when a turn begins and stopped
        // at rest.
        if (IsResting() && playing)
            SoundChannel::Stop(wheelSound);
        else if (!IsResting() && !playing)
            SoundChannel::Play(wheelSound, true);
    }
    if (IsResting()) {
        // Takes the exact angle instead of the last interpolated one, and the next turn starts
        // from progress 0.
        wheelAngle = SegmentAngle(turnQueue[0]);
        turnProgress = 0.0f;
        return;
    }
    // The shorter way round.
    const float a0 = SegmentAngle(turnQueue[0]);
    const float a1 = ShorterWayRound(a0, SegmentAngle(turnQueue[1]));
    // Doubling the end points makes the turn slower at its start and end than in the middle.
    // Progress grows by the frame time, so one leg takes one unit of that time.
    wheelAngle = static_cast<float>(CatmullRom(turnProgress, a0, a0, a1, a1));
    turnProgress += static_cast<float>(FrameTime());
}

void MainMenuScreen::DrawWheel(Image* target)
{
    DrawRotatedTexture(boxX, boxY, wheelAngle, &wheelTexture, target, ringBlocks.records.data(),
                       static_cast<int>(ringBlocks.records.size()));
}

int MainMenuScreen::Frame()
{
    if (IsMusicIdle())
        PlayMusic("wav\\menu_theme.mp+", true);
    const int under = HitTestSegment();
    SetHighlight(under, pressedSegment);
    // A request made during a turn waits here until the wheel has stopped. The countdown already
    // runs in this same frame, so 3 goes to 2 now and the board opens two frames later.
    if (openRequested && IsResting()) {
        openRequested = false;
        countdown = kOpenDelay;
    }
    StepWheel();
    WidgetScreen::Frame();
    // Drawn after the widgets, so the wheel lies over the top of the escape button.
    DrawWheel(&BackImage);

    // Clicks on the wheel are not acted on while a board is about to open.
    if (countdown < 1) {
        if (under >= 0 && (MouseButtons() & kMouseLeftPressed)) {
            if (!disabled[under]) {
                openRequested = true;
                TurnTo(under);
            }
            // The click is used up, also on a disabled segment.
            ClearMouseEdges();
        }
    } else {
        DebugPrint("wait_for_showdialog--");
        if (--countdown == 0) {
            OpenSegment(turnQueue[0]);
            // Takes the pressed look away again after the board has closed, and highlights what is
            // under the mouse by then.
            SetHighlight(HitTestSegment(), -1);
        }
    }

    if (logoButton->pressed) {
        logoButton->pressed = false;
        CreditsBoard board;
        board.Build();
        board.RunModal();
    }
    Presenter.AddRegion(screenRingRegion.get());
    // Last: after a yes the menu has closed, and nothing of it may run any more.
    if (escapeButton->pressed)
        AskToQuit();
    return 0;
}

void MainMenuScreen::OpenSegment(int segment)
{
    switch (segment) {
    case kSettings: {
        SettingsBoard board;
        board.Build();
        board.RunModal();
        break;
    }
    case kNewGame: {
        const bool started = NewGame();
        // A new quest may have added the first player, which enables Continue, so this has to run
        // before the wheel picks its next place.
        RefreshContinue();
        if (started)
            TurnTo(disabled[kContinue] ? kNewGame : kContinue);
        break;
    }
    case kContinue:
        ContinueGame();
        RefreshContinue();
        // If no player is left, a right arrow key is played to move the wheel on to the next
        // enabled segment.
        if (disabled[kContinue])
            OnKeyDown(platform::VkRight);
        break;
    case kFreePlay:
        PlayFreePuzzle();
        break;
    case kHighScores:
        RunFameBoard(nullptr);
        break;
    }
}

void MainMenuScreen::AskToQuit()
{
    // StepWheel does not run while the question is open, so a looped sound would play on. After a
    // no, StepWheel starts it again if the wheel is still turning.
    SoundChannel::Stop(wheelSound);
    if (AskEndGame()) {
        RequestClose();
        return;
    }
    escapeButton->pressed = false;
}

void MainMenuScreen::OnKeyDown(int key)
{
    // Keys are acted on only at rest, whereas clicks may add further turns to a moving wheel.
    if (IsResting()) {
        if (key == platform::VkLeft || key == platform::VkRight) {
            TurnTo(NextEnabledSegment(LastQueued(), key == platform::VkLeft ? -1 : 1, disabled));
        } else if (key == platform::VkSpace && highlightedSegment >= 0 && !disabled[highlightedSegment]) {
            // Set before TurnTo, which reads it to choose the pressed look.
            openRequested = true;
            TurnTo(highlightedSegment);
        }
    }
    WidgetScreen::OnKeyDown(key);
}

void MainMenuScreen::RedrawAll(Image* target)
{
    WidgetScreen::RedrawAll(target);
    // The wheel is no child widget, so the base class does not draw it; it goes on last to cover
    // what lies beneath.
    if (target)
        DrawWheel(target);
    Presenter.AddRectToBoth(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

void MainMenuScreen::AddLiveRegions(SpanRegion* into)
{
    into->Unite(*screenRingRegion);
}
