// PuzzleScreen::LoadTask and its steps: a puzzle block of the puzzle list turned into the
// running puzzle screen.

#include "puzzle/PuzzleScreen.h"

#include <cmath>
#include <cstdio>

#include "base/Angles.h"
#include "base/FatalCheck.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "puzzle/KindTable.h"
#include "puzzle/panel/Hints.h"
#include "puzzle/panel/MessagePanel.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/PuzzleBackground.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundScript.h"
#include "ui/Bursts.h"
#include "ui/DigitCounter.h"
#include "ui/QuestionBoxes.h"

namespace {

// The fastest "speed_ball" a puzzle may ask for, either way: a hundred times the usual speed
// already takes a ball across its disc within one frame, and far beyond it the motion leaves
// the range of the numbers that hold it.
constexpr float kMaxBallSpeed = 100.0f;

}  // namespace

// The order matters throughout. The kind must exist before the balls attach to it, the sounds and
// pictures follow the background name, and CurrentWheel must be set by the time DrawFirstPicture
// reads its radii. When the kind refuses to start, the method returns false with the tube, wheel
// sound, collider and hints of this puzzle not yet set up.
bool PuzzleScreen::LoadTask(const ParamBlock* block, const char* puzzleName)
{
    ballsToRelease.count = 0;
    currentBall = 0;
    SoftwareCursor.Hide();
    LoadFragmentFrames();
    puzzle = block;
    CreateKind(puzzleName);
    CreateBalls();

    const int rings = ParamInt(puzzle, "num_ring", 3);
    const int visibleRings = ParamInt(puzzle, "visible_num_ring", rings);
    const char* backgroundName = ParamString(puzzle, "background", "f_metal\\metal");
    LoadPuzzleSounds(backgroundName);
    LoadPictures(backgroundName, visibleRings);
    // LoadPictures has just replaced the background object, so the balls can take the pointer only
    // now; they park into it when a flight lands.
    for (int i = 0; i < balls.count; ++i)
        balls[i]->background = background;
    const char* ttlname = ParamString(puzzle, "ttlname", "10_5");
    CreatePanel();
    CreateCounters();

    CurrentPuzzleScreen = this;
    CurrentPuzzleHooks = this;
    if (!kind->Start(rings, ttlname))
        return false;
    tube.SetBalls(kind->TaskPictures());

    DrawFirstPicture();
    ShowOpeningTexts();
    ParkReserveInTube();
    wheelSound = NewSoundChannel("wheel_rotate_game");
    QueueMusicStop();
    effects.clip = Rect{0, 0, 648, 600};
    referenceEnergy = BallEnergy();
    boostThreshold = 0.5;
    boosting = false;
    collider.Init(CurrentWheel);
    DrawWheel(&BackImage, lastDrawnAngle);
    wolf.Draw(&BackImage);
    // The callback holds this screen's pointer, so the hint manager must not call it once the
    // screen is gone.
    hints = new HintManager(panel, [this](uint32_t id, PanelKind messageKind) { PauseWheel(id, messageKind); });
    return true;
}

void PuzzleScreen::CreateKind(const char* puzzleName)
{
    startValue = 0;
    scoreFactor = 1.0f;
    const int typeRing = ParamInt(puzzle, "type_ring", 0);
    const KindRow* row = FindKindRow(typeRing);
    // The row is dereferenced right below, so an unknown type_ring must not get past this check.
    FatalCheck(row != nullptr, "type_ring %i in puzzle %s", typeRing, puzzleName ? puzzleName : "");
    int subtype = 0, xsector = 5;
    // Kinds without corner fields are scored with subtype 0 and xsector 5 and keep a start value
    // of 0.
    if (row->readsCornerFields) {
        subtype = ParamInt(puzzle, "subtype_ring", 0);
        xsector = ParamInt(puzzle, "XSECTOR", 5);
        startValue = kNoBallValue;
    }
    scoreFactor = PuzzleScoreFactor(typeRing, subtype, xsector);
    kind = row->make(puzzle);
    kind->SetName(puzzleName);
}

void PuzzleScreen::CreateBalls()
{
    int wanted = ParamInt(puzzle, "num_ball", 1);
    // Between one and four balls are in play: 0 becomes 1 and 9 becomes 4. The reserve is what
    // remains of the ball stock, so a stock of 5 with 2 in play parks 3, and a stock of 1 parks
    // none.
    ballCount = wanted < 1 ? 1 : (wanted > 4 ? 4 : wanted);
    int reserve = GetBallReserve() - ballCount > 0 ? GetBallReserve() - ballCount : 0;
    // The tube has kMaxBalls slots; a larger reserve would park balls below the screen.
    if (reserve > kMaxBalls)
        reserve = kMaxBalls;
    for (int i = 0; i < ballCount; ++i)
        balls.Add(NewBall());

    ballSpeed = ParamFloat(puzzle, "speed_ball", ballSpeed);
    // Checked before the beginner factor, so the limit applies to the puzzle's own figure.
    // Negative speeds pass; infinities and NaN do not.
    FatalCheck(std::isfinite(ballSpeed) && std::fabs(ballSpeed) <= kMaxBallSpeed, "speed_ball %g in puzzle %s",
               static_cast<double>(ballSpeed), kind->Name());
    if (IsBeginnerMode())
        ballSpeed *= 0.7f;
    collisionsOn = ParamInt(puzzle, "collision_ball", 1) != 0;

    for (int i = 0; i < ballCount; ++i) {
        Ball* ball = balls[i];
        ball->Load("ball", 128, ballSpeed);
        // The balls start evenly spaced on a circle of 48 around the wheel's centre, each 20
        // slower than the one before. With two balls at speed 1, ball 0 starts at (48, 0) moving
        // left at 100 and ball 1 at (-48, 0) moving right at 80.
        const double theta = kTwoPi * i / ballCount;
        ball->vx = (100 - 20 * i) * ballSpeed;
        ball->vy = 0.0;
        ball->TurnVelocity(theta + M_PI);
        ball->x = 48.0 * std::cos(theta);
        ball->y = 48.0 * std::sin(theta);
    }
    // Reserve balls come after the balls in play; ParkReserveInTube relies on this and treats
    // every index from ballCount up as parked.
    for (int k = 0; k < reserve; ++k) {
        int sx, sy;
        ReserveSlotPos(k, &sx, &sy);
        AddTubeBall(sx, sy);
    }
    for (int i = 0; i < balls.count; ++i)
        balls[i]->AttachKind(kind);
}

void PuzzleScreen::LoadPuzzleSounds(const char* backgroundName)
{
    ClearSoundScript();
    LoadSoundScript(kStandardSoundScript);
    // The name must be stored before the script path and the question suffix are built, since both
    // read it back through the getter. Preloading comes last, when the standard script and the
    // puzzle's own are both in.
    SetPuzzleBackgroundName(backgroundName);
    char script[300];
    std::snprintf(script, sizeof script, "wav\\script\\%s.dat", GetPuzzleBackgroundName());
    LoadSoundScript(script);
    SetQuestionSuffix(GetPuzzleBackgroundName());
    PreloadSoundScript();
}

void PuzzleScreen::LoadPictures(const char* backgroundName, int visibleRings)
{
    Image ringShadows;
    char shadowName[32];
    // Three visible rings give "Shadows\03".
    std::snprintf(shadowName, sizeof shadowName, "Shadows\\0%i", visibleRings);
    ringShadows.LoadChecked(shadowName);
    PrepareShadows(&ringShadows);
    if (wolfEnabled)
        wolf.Load(visibleRings);

    Image* picture = new Image;
    LoadBackground(picture, backgroundName, &ringShadows);
    delete background;
    background = picture;

    {
        Image plain;
        plain.LoadChecked(backgroundName);
        // Keeps the wheel's square of the background as it was loaded, without the ring shadows or
        // the arc. The negative offsets bring the corner of wheelRect to (0, 0) of the new
        // picture.
        holePicture.CreateSurface(wheelRect.right - wheelRect.left, wheelRect.bottom - wheelRect.top);
        if (holePicture.surface)
            DrawImage(holePicture.surface, &plain, -wheelRect.left, -wheelRect.top, nullptr);
    }

    char name[300];
    std::snprintf(name, sizeof name, "%s%s", backgroundName, "_duga");
    auto* arc = new Image;
    arc->LoadChecked(name);
    // The arc goes into the background before AlphaToColorKey changes it. SetArc then takes
    // ownership, so it must not be deleted here.
    if (background->surface)
        DrawImage(background->surface, arc, arcX, arcY, nullptr);
    arc->AlphaToColorKey();
    breakUp.SetArc(arc, arcX, arcY);

    sidePanels.Load(backgroundName);
}

void PuzzleScreen::CreatePanel()
{
    panel = new MessagePanel;
    panel->SetRect(16, 0, 784, 63, true);
    // Stays hidden while the side pictures move; SlideIn shows it when they settle.
    panel->Hide();
    AddChild(panel);
    systemMessages = SystemMessages(panel);
}

void PuzzleScreen::CreateCounters()
{
    movesCounter = new DigitCounter(false);
    movesCounter->Load("number\\", squareX + 208, squareY + 240, 3, 0, 10);
    movesCounter->Hide();
    movesCounter->SetRollTime(8.0);
    AddChild(movesCounter);
    targetsCounter = new DigitCounter(false);
    targetsCounter->Load("number\\", 560, 188, 2, 0, 10);
    // Until SlideIn shows this counter, its digits are visible only as painted into the right
    // panel.
    targetsCounter->Hide();
    AddChild(targetsCounter);
}

void PuzzleScreen::DrawFirstPicture()
{
    RefreshAll();
    // The radii array has one entry more than there are rings; the last is the wheel's outer edge.
    BuildWheelRegions(static_cast<int>(std::lround(CurrentWheel->radii[CurrentWheel->ringCount])));
    CurrentWheel->PaintBase();
    CurrentWheel->RedrawSectors();
    for (int i = 0; i < balls.count; ++i)
        balls[i]->Redraw(true);
}

void PuzzleScreen::ShowOpeningTexts()
{
    panel->PushStatus();
    TextItems opening;
    ParseTextItems(ParamText(puzzle, "TEXT_GLOBAL"), &opening);
    // The panel's present status items are gathered before Clear, and SetStatus then puts the
    // combined list in.
    AppendTextItems(panel->StatusItems(), &opening);
    panel->Clear();
    panel->SetStatus(opening);
}

void PuzzleScreen::ParkReserveInTube()
{
    // The tube of reserve balls rides in with the right panel: they are painted into it.
    Image* rightPanel = sidePanels.RightPanel();
    // At rest the panel's left edge is at 800 - width, so adding dx turns a screen x into a panel
    // x. For a panel 300 wide dx is -500, and screen x 560 becomes 60.
    const int dx = rightPanel->width - 800;
    tube.Start(rightPanel, dx);
    if (rightPanel->surface)
        targetsCounter->DrawAt(rightPanel, dx, 0);
    for (int i = ballCount; i < balls.count; ++i) {
        balls[i]->ParkAt(rightPanel, dx, 0);
        balls[i]->DrawParkedAt(rightPanel, dx, 0);
    }
}

// Builds the ring between the 128 hole and the outer radius, in the coordinates of the 512 square
// whose centre is (256, 256). Whatever a larger radius adds outside the square is cut off. The
// blocks use these coordinates, while wheelScreenArea is a separate copy moved to the wheel's
// place on screen, so shifting it leaves wheelArea alone.
void PuzzleScreen::BuildWheelRegions(int radius)
{
    SpanRegion outer;
    outer.SetCircle(256, 256, radius);
    SpanRegion inner;
    inner.SetCircle(256, 256, 128);
    wheelArea = inner.ComplementInRect(0, 0, 512, 512);
    wheelArea->Intersect(outer);
    wheelArea->ClipToRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
    wheelBlocks.Build(wheelArea.get(), 512, 512);
    wheelScreenArea = std::make_unique<SpanRegion>();
    wheelScreenArea->Assign(*wheelArea);
    wheelScreenArea->Offset(squareX, squareY);
}
