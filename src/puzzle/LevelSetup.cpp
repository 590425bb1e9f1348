// Turning a puzzle block of the puzzle list into the running puzzle screen.

#include "puzzle/LevelSetup.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Angles.h"
#include "base/FatalCheck.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "puzzle/KindTable.h"
#include "puzzle/panel/Hints.h"
#include "puzzle/panel/MessagePanel.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/PuzzleScreen.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundScript.h"
#include "ui/Bursts.h"
#include "ui/DigitCounter.h"
#include "ui/QuestionBoxes.h"

namespace {

// Empty until LoadPuzzleSounds first fills it. GetPuzzleBackgroundName hands out this buffer
// itself, so a pointer kept by a caller shows the next puzzle's name after the next load.
char PuzzleBackgroundName[260];

// The fastest "speed_ball" a puzzle may ask for, either way: a hundred times the usual speed
// already takes a ball across its disc within one frame, and far beyond it the motion leaves
// the range of the numbers that hold it.
constexpr float kMaxBallSpeed = 100.0f;

// The file-name part of a path: after the last folder separator, without the extension.
void FileNameOf(const char* path, char* out, size_t capacity)
{
    const char* start = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/')
            start = c + 1;
    size_t length = std::strlen(start);
    // The search begins after the last separator, so a dot in a folder name cuts nothing off:
    // "f_metal\metal" gives "metal", and "a.b\metal.x" gives "metal" too.
    if (const char* dot = std::strrchr(start, '.'))
        length = static_cast<size_t>(dot - start);
    // A name too long for the buffer is cut so that the closing zero still fits.
    if (length >= capacity)
        length = capacity - 1;
    std::memcpy(out, start, length);
    out[length] = 0;
}

}  // namespace

const char* GetPuzzleBackgroundName()
{
    return PuzzleBackgroundName;
}

void PrepareShadows(Image* ringShadows)
{
    Image arc;
    arc.LoadChecked("Shadows\\Duga_shadow");
    FatalCheck(arc.alpha != nullptr, "Shadows\\Duga_shadow GetAlpha");
    FatalCheck(ringShadows->alpha != nullptr, "Shadows\\shadow GetAlpha");
    // Byte by byte over the arc shadow's plane; never past the end of the ring shadow's.
    const size_t arcBytes = static_cast<size_t>(arc.width) * arc.height;
    const size_t ringBytes = static_cast<size_t>(ringShadows->width) * ringShadows->height;
    // Where the two planes differ in size, the ring shadow's bytes beyond the shorter length keep
    // their own values.
    const size_t n = arcBytes < ringBytes ? arcBytes : ringBytes;
    for (size_t i = 0; i < n; ++i)
        if (arc.alpha[i] > ringShadows->alpha[i])
            ringShadows->alpha[i] = arc.alpha[i];
}

void LoadBackground(Image* out, const char* name, const Image* shadows)
{
    char path[600];
    std::snprintf(path, sizeof path, "%s%s.jpg", GetImageFolder() ? GetImageFolder() : "", name);
    uint8_t* rgb = nullptr;
    int width = 0, height = 0, components = 0;
    if (!DecodeJpegFile(path, &rgb, &width, &height, &components))
        return;
    FatalCheck(components == 3, "BytePerPixel==3 in %s", path);
    FatalCheck(width == shadows->width && height == shadows->height, "Generic error 800x600");
    FatalCheck(width == 800 && height == 600, "Generic error 800x600");
    FatalCheck(shadows->alpha != nullptr, "Shadows\\shadow GetAlpha");
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
        const int a = shadows->alpha[i];
        for (int c = 0; c < 3; ++c) {
            const int v = rgb[i * 3 + c];
            // Alpha 0 keeps the colour and 255 makes it black. With v = 200 and a = 128 the
            // product is -25600, shifted to -100, which leaves 100. The shift rounds downward, so
            // 200 at alpha 255 loses the full 200; the result stays within 0 to v and fits the
            // byte.
            rgb[i * 3 + c] = static_cast<uint8_t>(v + ((0 - v) * a >> 8));
        }
    }
    // A failed conversion must not leave a partly built picture in out. The decoded bytes belong
    // to this function and are freed either way.
    if (!RgbToImage(out, rgb, width, height, 3, true))
        out->FreePixels();
    delete[] rgb;
}

// The order of the steps matters. The kind comes before the balls, which are attached to it, and
// the pictures and counters come before ParkReserveInTube, which paints into the right panel. When
// the kind fails to start, false is returned with the balls, panel and counters already made and
// the global pointers already set to this screen.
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
    // The visible ring count chooses only the shadow picture and what the wolf loads; the kind is
    // started with the full count.
    const int visibleRings = ParamInt(puzzle, "visible_num_ring", rings);
    const char* backgroundName = ParamString(puzzle, "background", "f_metal\\metal");
    LoadPuzzleSounds(backgroundName);
    LoadPictures(backgroundName, visibleRings);
    // The balls were made before this background existed, so they receive its pointer only now.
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
    // The callback holds a bare pointer to this screen, so the hint manager must not call it after
    // the screen is gone.
    hints = new HintManager(panel, [this](uint32_t id, PanelKind messageKind) { PauseWheel(id, messageKind); });
    return true;
}

void PuzzleScreen::CreateKind(const char* puzzleName)
{
    startValue = 0;
    scoreFactor = 1.0f;
    const int typeRing = ParamInt(puzzle, "type_ring", 0);
    const KindRow* row = FindKindRow(typeRing);
    FatalCheck(row != nullptr, "type_ring %i in puzzle %s", typeRing, puzzleName ? puzzleName : "");
    // These starting values have no effect on kinds that don't read the corner fields. For a
    // corner kind that gives neither field, the defaults 0 and 5 lead to a score factor of 6.0.
    int subtype = 0, xsector = 5;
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
    ballCount = wanted < 1 ? 1 : (wanted > 4 ? 4 : wanted);
    // The stored reserve includes the balls on the wheel: 6 with two in play puts 4 in the tube,
    // and 2 with three in play puts none there.
    int reserve = GetBallReserve() - ballCount > 0 ? GetBallReserve() - ballCount : 0;
    // The tube has kMaxBalls slots; a larger reserve would park balls below the screen.
    if (reserve > kMaxBalls)
        reserve = kMaxBalls;
    for (int i = 0; i < ballCount; ++i)
        balls.Add(NewBall());

    ballSpeed = ParamFloat(puzzle, "speed_ball", ballSpeed);
    FatalCheck(std::isfinite(ballSpeed) && std::fabs(ballSpeed) <= kMaxBallSpeed, "speed_ball %g in puzzle %s",
               static_cast<double>(ballSpeed), kind->Name());
    if (IsBeginnerMode())
        ballSpeed *= 0.7f;
    collisionsOn = ParamInt(puzzle, "collision_ball", 1) != 0;

    for (int i = 0; i < ballCount; ++i) {
        Ball* ball = balls[i];
        ball->Load("ball", 128, ballSpeed);
        // Balls start evenly spread on a circle of radius 48, each 20 speed units slower than the
        // one before: 100, 80, 60, 40, times ballSpeed. The added half turn sends them inward.
        // With two balls, the first starts at (48, 0) moving left and the second at (-48, 0)
        // moving right.
        const double theta = kTwoPi * i / ballCount;
        ball->vx = (100 - 20 * i) * ballSpeed;
        ball->vy = 0.0;
        ball->TurnVelocity(theta + M_PI);
        ball->x = 48.0 * std::cos(theta);
        ball->y = 48.0 * std::sin(theta);
    }
    // Tube balls go in after the wheel's balls, so the indexes from ballCount on are the reserve;
    // ParkReserveInTube relies on that.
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
    // The old script is cleared first so that no sounds of the previous puzzle remain, and
    // preloading waits until both scripts are in. For the background "f_metal\metal" the second
    // one is "wav\script\metal.dat".
    ClearSoundScript();
    LoadSoundScript(kStandardSoundScript);
    FileNameOf(backgroundName, PuzzleBackgroundName, sizeof PuzzleBackgroundName);
    char script[300];
    std::snprintf(script, sizeof script, "wav\\script\\%s.dat", PuzzleBackgroundName);
    LoadSoundScript(script);
    SetQuestionSuffix(PuzzleBackgroundName);
    PreloadSoundScript();
}

void PuzzleScreen::LoadPictures(const char* backgroundName, int visibleRings)
{
    Image ringShadows;
    char shadowName[32];
    // The visible ring count is part of the file name: 3 gives "Shadows\03".
    std::snprintf(shadowName, sizeof shadowName, "Shadows\\0%i", visibleRings);
    ringShadows.LoadChecked(shadowName);
    PrepareShadows(&ringShadows);
    if (wolfEnabled)
        wolf.Load(visibleRings);

    Image* picture = new Image;
    LoadBackground(picture, backgroundName, &ringShadows);
    // The previous puzzle's picture is freed here, so whatever still holds its pointer must be
    // given the new one; LoadTask does this for the balls.
    delete background;
    background = picture;

    {
        // The hole picture comes from the image without the baked shadows. The negative offsets
        // move the wheel rectangle's top left corner to (0, 0) of the smaller surface.
        Image plain;
        plain.LoadChecked(backgroundName);
        holePicture.CreateSurface(wheelRect.right - wheelRect.left, wheelRect.bottom - wheelRect.top);
        if (holePicture.surface)
            DrawImage(holePicture.surface, &plain, -wheelRect.left, -wheelRect.top, nullptr);
    }

    char name[300];
    std::snprintf(name, sizeof name, "%s%s", backgroundName, "_duga");
    auto* arc = new Image;
    arc->LoadChecked(name);
    if (background->surface)
        DrawImage(background->surface, arc, arcX, arcY, nullptr);
    // The arc is drawn into the background while it still has its alpha plane, and only then
    // converted to a colour key for breakUp, which receives the pointer; it is not freed here.
    arc->AlphaToColorKey();
    breakUp.SetArc(arc, arcX, arcY);

    sidePanels.Load(backgroundName);
}

void PuzzleScreen::CreatePanel()
{
    panel = new MessagePanel;
    panel->SetRect(16, 0, 784, 63, true);
    panel->Hide();
    AddChild(panel);
    // The message helper is bound to the panel it is given, so it has to be made again after each
    // new panel.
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
    targetsCounter->Hide();
    AddChild(targetsCounter);
}

void PuzzleScreen::DrawFirstPicture()
{
    RefreshAll();
    // The entry at ringCount is the outermost radius, rounded to whole pixels. The wheel must
    // therefore exist with its radii set before this runs.
    BuildWheelRegions(static_cast<int>(std::lround(CurrentWheel->radii[CurrentWheel->ringCount])));
    CurrentWheel->PaintBase();
    CurrentWheel->RedrawSectors();
    for (int i = 0; i < balls.count; ++i)
        balls[i]->Redraw(true);
}

void PuzzleScreen::ShowOpeningTexts()
{
    panel->PushStatus();
    // The new status is put together in a local list, the puzzle's own text first, because the
    // panel's present items must be read before Clear.
    TextItems opening;
    ParseTextItems(ParamText(puzzle, "TEXT_GLOBAL"), &opening);
    AppendTextItems(panel->StatusItems(), &opening);
    panel->Clear();
    panel->SetStatus(opening);
}

void PuzzleScreen::ParkReserveInTube()
{
    // The tube of reserve balls rides in with the right panel: they are painted into it.
    Image* rightPanel = sidePanels.RightPanel();
    // Shifts screen positions into the panel's picture, whose right edge lies at screen x 800. A
    // panel 152 pixels wide gives dx = -648, so screen x 648 becomes column 0.
    const int dx = rightPanel->width - 800;
    tube.Start(rightPanel, dx);
    if (rightPanel->surface)
        targetsCounter->DrawAt(rightPanel, dx, 0);
    for (int i = ballCount; i < balls.count; ++i) {
        balls[i]->ParkAt(rightPanel, dx, 0);
        balls[i]->DrawParkedAt(rightPanel, dx, 0);
    }
}

void PuzzleScreen::BuildWheelRegions(int radius)
{
    SpanRegion outer;
    outer.SetCircle(256, 256, radius);
    SpanRegion inner;
    inner.SetCircle(256, 256, 128);
    // The square without the inner disc, cut with the outer disc, leaves a ring around (256, 256).
    // With radius 250, a pixel 200 from the centre belongs to it, while one at 100 lies in the
    // hole.
    wheelArea = inner.ComplementInRect(0, 0, 512, 512);
    wheelArea->Intersect(outer);
    wheelArea->ClipToRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
    wheelBlocks.Build(wheelArea.get(), 512, 512);
    // A separate copy is shifted to the screen, because wheelArea has to stay in the coordinates
    // of the 512 x 512 square.
    wheelScreenArea = std::make_unique<SpanRegion>();
    wheelScreenArea->Assign(*wheelArea);
    wheelScreenArea->Offset(squareX, squareY);
}
