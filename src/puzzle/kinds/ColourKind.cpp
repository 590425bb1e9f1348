/*
 * Runs a puzzle whose cells and balls carry colours built from red, green and blue: a move gives
 * the cell and the ball the mix of their two colours. Task codes and raw cell values become colour
 * numbers that index the mixing, component and picture tables, and other values are kept out of
 * those tables. Loading builds the pictures, sectors and warnings that the other calls rely on.
 * Filling the wheel and checking a task both end in ColourBalance, which recolours cells to bring
 * back components that ran out. CheckRules names the rule a hopeless wheel breaks, or warns when a
 * component or primary is nearly gone.
 */
#include "puzzle/kinds/ColourKind.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/ParamTree.h"
#include "base/Random.h"
#include "image/DrawImage.h"
#include "puzzle/kinds/ColourSector.h"
#include "puzzle/rules/HintMarkers.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"

namespace {

// Indexed by colour number, so the letters must keep the order of the colour constants;
// LoadPictures puts them into picture names. The extra element holds the terminating zero.
const char kLetters[kColourCount + 1] = "WRGBCMY";

// Per colour, the picture number of its red, green and blue component, -1 where it lacks one.
const int kComponents[kColourCount][3] = {
    {1, 2, 3}, {1, -1, -1}, {-1, 2, -1}, {-1, -1, 3}, {-1, 2, 3}, {1, -1, 3}, {1, 2, -1},
};

// new colour = kMix[cell][ball]
const int kMix[kColourCount][kColourCount] = {
    {kWhite, kRed, kGreen, kBlue, kCyan, kMagenta, kYellow},
    {kRed, kRed, kYellow, kMagenta, kWhite, kBlue, kGreen},
    {kGreen, kYellow, kGreen, kCyan, kBlue, kWhite, kRed},
    {kBlue, kMagenta, kCyan, kBlue, kGreen, kRed, kWhite},
    {kCyan, kWhite, kBlue, kGreen, kCyan, kYellow, kMagenta},
    {kMagenta, kBlue, kWhite, kRed, kYellow, kMagenta, kCyan},
    {kYellow, kGreen, kRed, kWhite, kMagenta, kCyan, kYellow},
};

// Both key tables are indexed by component slot, 0 red, 1 green, 2 blue, like the columns of
// kComponents.
const char* const kNotComponent[3] = {"SYSTEM_NOT_RED", "SYSTEM_NOT_GREEN", "SYSTEM_NOT_BLUE"};
const char* const kLastComponent[3] = {"SYSTEM_LAST_RED", "SYSTEM_LAST_GREEN", "SYSTEM_LAST_BLUE"};

bool IsColour(int colour)
{
    return colour >= 0 && colour < kColourCount;
}

bool IsPrimary(int colour)
{
    return colour == kRed || colour == kGreen || colour == kBlue;
}

// The colour a cell value shows, -1 for none.
int ColourOf(const BallValue* cell)
{
    if (!cell)
        return -1;
    // A value outside the palette also becomes -1, so callers need only a sign test before they
    // index a table.
    const int colour = static_cast<int32_t>(*cell);
    return IsColour(colour) ? colour : -1;
}

// White is no mix of components: it has none of them.
bool ColourHas(BallValue value, int slot)
{
    const int colour = static_cast<int32_t>(value);
    // The range test must come before the lookup. White needs its own test because its row in
    // kComponents lists all three pictures.
    return IsColour(colour) && colour != kWhite && kComponents[colour][slot] != -1;
}

// MarkLastOfSort takes a test without a slot argument, hence one function per component. Red,
// magenta and yellow pass this one.
bool ColourHasRed(BallValue value)
{
    return ColourHas(value, 0);
}

bool ColourHasGreen(BallValue value)
{
    return ColourHas(value, 1);
}

bool ColourHasBlue(BallValue value)
{
    return ColourHas(value, 2);
}

// Tasks for white, red, green or blue need some primary colour on the wheel to be made.
bool IsPrimaryTask(int colour)
{
    return colour == kWhite || IsPrimary(colour);
}

// The colour rule's view of the wheel: the rim's colours and the ball's.
struct ColoursOnWheel {
    // The rim's cells of each colour.
    int counts[kColourCount] = {};
    // On the rim or the ball.
    bool present[kColourCount] = {};
    // The red, green and blue held by some colour of the rim or the ball; white holds none here.
    bool component[3] = {};

    bool AnyPrimary() const { return present[kRed] || present[kGreen] || present[kBlue]; }
};

// ballColour is -1 without a ball on the wheel.
ColoursOnWheel ColoursOf(const std::vector<int>& rim, int ballColour)
{
    ColoursOnWheel wheel;
    const auto note = [&](int colour) {
        wheel.present[colour] = true;
        for (int slot = 0; slot < 3; ++slot)
            wheel.component[slot] = wheel.component[slot] || ColourHas(colour, slot);
    };
    // Only the rim adds to counts; the ball adds to present and component alone. The entries index
    // the arrays unchecked, so the caller must leave out -1, as CheckRules does.
    for (const int colour : rim) {
        ++wheel.counts[colour];
        note(colour);
    }
    if (ballColour >= 0)
        note(ballColour);
    return wheel;
}

// The colour rule for a task colour the rim does not hold often enough yet: the key of the rule
// the wheel broke, or null.
const char* ColourRuleKey(const ColoursOnWheel& wheel, int taskColour)
{
    // By kMix, secondaries and white mixed among themselves give only secondaries or the white
    // already there. Without a primary on the rim or ball, no new primary or white can be made.
    if (!wheel.AnyPrimary() && IsPrimaryTask(taskColour))
        return "SYSTEM_ALL_IS_COMPLEX";
    bool missing = false;
    // Example: a yellow task needs slots 0 and 1. With only green and cyan on the wheel slot 0 is
    // empty, and the result is SYSTEM_NOT_RED. A white task needs all three slots.
    for (int slot = 0; slot < 3; ++slot)
        missing = missing || (kComponents[taskColour][slot] > 0 && !wheel.component[slot]);
    if (!missing)
        return nullptr;
    // The first component gone, whether the task's colour needs it or not.
    for (int slot = 0; slot < 3; ++slot) {
        if (!wheel.component[slot])
            return kNotComponent[slot];
    }
    return nullptr;
}

// The cells of the colours that hold a component.
int Holding(const int* counts, int slot)
{
    // A yellow cell counts for red and for green, so the totals of the three slots may add up to
    // more than the number of cells.
    int holding = 0;
    for (int colour = 0; colour < kColourCount; ++colour)
        holding += ColourHas(colour, slot) ? counts[colour] : 0;
    return holding;
}

}  // namespace

int ColourOfTaskCode(int32_t code)
{
    // Codes not listed, 10106 among them, count as white, so the result is always a valid table
    // index.
    switch (code) {
    case 10101: return kRed;
    case 10102: return kGreen;
    case 10103: return kBlue;
    case 10104: return kCyan;
    case 10105: return kMagenta;
    case 10107: return kYellow;
    default: return kWhite;
    }
}

// Two different colours other than white lose the component they share and keep the rest: cyan
// with magenta drops blue and gives yellow. Red with cyan holds all three and gives white. White
// leaves the other colour as it is, and a colour mixed with itself stays. If either argument is no
// colour, the cell's number comes back.
int MixColours(int cell, int ball)
{
    return IsColour(cell) && IsColour(ball) ? kMix[cell][ball] : cell;
}

int ColourComponent(int colour, int slot)
{
    // Picture numbers start at 1, so users subtract 1 for a list index; -1 stands for a lacking
    // component and for arguments out of range.
    return IsColour(colour) && slot >= 0 && slot < 3 ? kComponents[colour][slot] : -1;
}

void MarkLastRed(const Wheel& wheel, uint8_t* sectorFlags)
{
    MarkLastOfSort(wheel, sectorFlags, ColourHasRed);
}

void MarkLastGreen(const Wheel& wheel, uint8_t* sectorFlags)
{
    MarkLastOfSort(wheel, sectorFlags, ColourHasGreen);
}

void MarkLastBlue(const Wheel& wheel, uint8_t* sectorFlags)
{
    MarkLastOfSort(wheel, sectorFlags, ColourHasBlue);
}

// Looks at ring 0 only and sets a flag only when exactly one primary is there; otherwise
// sectorFlags is left untouched.
void MarkLastPrimary(const Wheel& wheel, uint8_t* sectorFlags)
{
    int primaries = 0, last = -1;
    for (int s = 0; s < wheel.sectors.count; ++s) {
        if (wheel.sectors[s] && IsPrimary(static_cast<int32_t>(wheel.sectors[s]->CellValue(0)))) {
            ++primaries;
            last = s;
        }
    }
    if (primaries == 1)
        sectorFlags[last] = 1;
}

ColourKind::ColourKind(const ParamBlock* puzzle) : PuzzleKind(puzzle)
{
}

ColourKind::~ColourKind() = default;

bool ColourKind::Load(int rings, const char* ttlname)
{
    if (!PuzzleKind::Load(rings, ttlname))
        return false;
    LoadPictures();
    for (int s = 0; s < sectorCount; ++s)
        PlaceSector(s, new ColourSector(this));
    const HintMarker markLast[3] = {MarkLastRed, MarkLastGreen, MarkLastBlue};
    // Both warnings of a component share one text key but mark different sectors: the first the
    // last cell holding the component, the second the last primary of the wheel.
    for (int c = 0; c < 3; ++c) {
        lastComponent[c].Set(kLastComponent[c], kPanelWarning, markLast[c]);
        lastPrimary[c].Set(kLastComponent[c], kPanelWarning, MarkLastPrimary);
    }
    return true;
}

void ColourKind::LoadPictures()
{
    // The order matters: red, green, blue, then the empty picture at index 3, which is used for a
    // lacking component. The ball pictures below follow the same order.
    for (const char* name : {"color\\A_R", "color\\A_G", "color\\A_B", "color\\empty"}) {
        componentPictures.Add(new SectorSpriteSet);
        componentPictures[componentPictures.count - 1]->Load(name, sectorCount);
    }
    char name[64];
    // The lists must be empty at the start, since index c is taken to be the set just added. With
    // 12 sectors, yellow loads color\12\Y and its highlight color\12\YL.
    for (int c = 0; c < kColourCount; ++c) {
        std::snprintf(name, sizeof name, "color\\%i\\%c", sectorCount, kLetters[c]);
        cellPictures.Add(new SectorSpriteSet);
        cellPictures[c]->Load(name, sectorCount);
        std::snprintf(name, sizeof name, "color\\%i\\%cL", sectorCount, kLetters[c]);
        highlightPictures.Add(new SectorSpriteSet);
        highlightPictures[c]->Load(name, sectorCount);
    }
    for (const char* ball : {"color\\BALL_R", "color\\BALL_G", "color\\BALL_B", "color\\BALL_EMPTY"}) {
        Image* picture = new Image;
        picture->LoadChecked(ball);
        ballPictures.Add(picture);
    }
}

const Image* ColourKind::ComponentImage(int colour, int slot, int sector) const
{
    if (colour < 0 || componentPictures.count < 4)
        return nullptr;
    const int component = ColourComponent(colour, slot);
    // For cyan, slot 0 gives -1 and so the empty picture at index 3, while slot 1 gives 2 and so
    // the green picture at index 1.
    return componentPictures[component > 0 ? component - 1 : 3]->ForSector(sector);
}

const Image* ColourKind::CellImage(BallValue value, int sector, bool plain)
{
    const int colour = static_cast<int32_t>(value);
    if (!IsColour(colour) || colour >= cellPictures.count)
        return nullptr;
    const Sector* drawn = sector >= 0 && sector < sectorCount ? SectorOf(sector) : nullptr;
    // The highlight look alternates with the normal one through BlinkPhase. A sector out of range
    // leaves drawn null and gets the normal look.
    if (BlinkPhase() && !plain && drawn && drawn->IsHighlighted())
        return highlightPictures[colour]->ForSector(sector);
    return cellPictures[colour]->ForSector(sector);
}

void ColourKind::DrawBallValue(Image* ball, BallValue value)
{
    const int colour = static_cast<int32_t>(value);
    if (!IsColour(colour) || !ball->surface || ballPictures.count < 4)
        return;
    for (int slot = 0; slot < 3; ++slot) {
        const int component = ColourComponent(colour, slot);
        const Image* picture = ballPictures[component > 0 ? component - 1 : 3];
        // The three marks sit 8 pixels from the centre, 120 degrees apart. On a 40 x 40 ball they
        // are centred at (28, 20), (16, 27) and (16, 13).
        const double a = slot * 2 * M_PI / 3;
        const int x = static_cast<int>(std::lround(ball->width / 2.0 + 8 * std::cos(a)));
        const int y = static_cast<int>(std::lround(ball->height / 2.0 + 8 * std::sin(a)));
        DrawImage(ball->surface, picture, x - picture->width / 2, y - picture->height / 2, nullptr);
    }
}

BallValue ColourKind::TubeBallValue(const OneParam* entry)
{
    return static_cast<BallValue>(ColourOfTaskCode(entry->MustInt()));
}

// The modulo picks depend on red, green, blue and cyan, magenta, yellow being consecutive colour
// numbers.
void ColourKind::NewBallValue(BallValue* cell, int, int)
{
    // About seven cells in ten are primary colours; white is never dealt.
    if (GameRandom() * (1.0 / 32767) < 0.7)
        *cell = static_cast<BallValue>(GameRandom() % 3 + kRed);
    else
        *cell = static_cast<BallValue>(GameRandom() % 3 + kCyan);
}

void ColourKind::ApplyMove(BallValue* ball, int sector)
{
    BallValue* cell = Cell(sector, 0);
    if (!cell)
        return;
    // This test must precede the mixing, where equal colours would simply stay as they are. The
    // early return leaves the cell's value alone.
    if (equalDestroys && *cell == *ball && !kickingBallPlain) {
        DestroyKickedBall();
        return;
    }
    // Mixed once before either value is written, so both get the same result: a yellow cell and a
    // green ball both turn red.
    const int mixed = MixColours(ColourOf(cell), ColourOf(ball));
    *cell = static_cast<BallValue>(mixed);
    *ball = static_cast<BallValue>(mixed);
}

int ColourKind::MatchTask(const ParamBlock*, BallValue*, int sector, BallValue* working, int32_t* targets,
                          const BallValue* taskValues, int valueCount, const uint8_t* eligible)
{
    const auto fits = [](BallValue cell, BallValue value) {
        // A cell without a colour gives -1, which no task code maps to, so it never fits.
        return ColourOf(&cell) == ColourOfTaskCode(static_cast<int32_t>(value));
    };
    return MatchEachValue(targets, taskValues, valueCount, eligible, fits, sector, working);
}

void ColourKind::FillTargets()
{
    PuzzleKind::FillTargets();
    // ColourBalance treats an entry of 0 or more as a target, so a vector of ones opens the whole
    // of ring 0 to recolouring.
    std::vector<int32_t> all(sectorCount, 1);
    ColourBalance(all.data(), 0);
}

void ColourKind::AfterTaskCheck(const int32_t* targets)
{
    // Ring 1 is read in the targeted sectors and ring 0 in the others: the rim as it would stand
    // with the targets' ring 0 cells gone.
    ColourBalance(targets, 1);
}

// Only cells in targeted sectors may be changed; the others just count as present. Example: with
// red, red, red, green all targeted, blue is absent and so are cyan and magenta. Red is the first
// colour counted more than once, so the first red cell becomes blue, or two times in three
// magenta.
void ColourKind::ColourBalance(const int32_t* targets, int ring)
{
    bool present[kColourCount] = {};
    int counted[kColourCount] = {};
    for (int s = 0; s < sectorCount; ++s) {
        const int colour = ColourOf(Cell(s, targets[s] >= 0 ? ring : 0));
        if (colour < 0)
            continue;
        present[colour] = true;
        if (targets[s] >= 0)
            ++counted[colour];
    }
    const bool anyPrimary = present[kRed] || present[kGreen] || present[kBlue];
    // Each primary with the two secondaries that hold it.
    const int kHolders[3][3] = {{kRed, kMagenta, kYellow}, {kGreen, kYellow, kCyan}, {kBlue, kCyan, kMagenta}};
    for (const auto& holders : kHolders) {
        const int p = holders[0];
        // A secondary can stand in for its missing primary only while some primary is there to mix
        // with it.
        if (present[p] || ((present[holders[1]] || present[holders[2]]) && anyPrimary))
            continue;
        // Prefer a colour with a cell to spare; only failing that, give up a colour's single cell.
        int e = -1;
        for (int c = 0; c < kColourCount && e < 0; ++c)
            if (counted[c] > 1)
                e = c;
        for (int c = 0; c < kColourCount && e < 0; ++c)
            if (counted[c] > 0)
                e = c;
        if (e < 0)
            continue;
        for (int s = 0; s < sectorCount; ++s) {
            // Untargeted sectors yield null and thus -1, which differs from e, so the write below
            // never goes through a null cell.
            BallValue* cell = targets[s] >= 0 ? Cell(s, ring) : nullptr;
            if (ColourOf(cell) != e)
                continue;
            int colour = p;
            // With no primary on the wheel the replacement must be the primary itself. Otherwise
            // yellow brings back red or green, and magenta brings back blue.
            if (anyPrimary && GameRandom() % 3 != 0)
                colour = p == kBlue ? kMagenta : kYellow;
            *cell = static_cast<BallValue>(colour);
            SectorOf(s)->Refresh(ring);
            break;
        }
    }
}

const char* ColourKind::CheckRules(BallValue ball)
{
    if (const char* key = PuzzleKind::CheckRules(ball))
        return key;
    if (!currentTask)
        return nullptr;
    BallValue code = 0;
    const int n = TaskValue(currentTask, &code);
    if (n == 0)
        return nullptr;
    const int t = ColourOfTaskCode(static_cast<int32_t>(code));

    std::vector<int> rim;
    for (int s = 0; s < sectorCount; ++s) {
        const int colour = ColourOf(Cell(s, 0));
        if (colour >= 0)
            rim.push_back(colour);
    }
    // Without a ball on the wheel there is no ball colour to count.
    const int ballColour = ball == kNoBallValue ? -1 : ColourOf(&ball);
    const ColoursOnWheel wheel = ColoursOf(rim, ballColour);
    // Enough cells on the rim already meet the task, so lost components no longer matter; the
    // ball's colour does not count here.
    if (wheel.counts[t] >= n)
        return nullptr;
    if (const char* key = ColourRuleKey(wheel, t))
        return key;
    // The warnings do count the ball, so its colour is added to a copy of the rim's counts.
    int counts[kColourCount];
    std::copy(wheel.counts, wheel.counts + kColourCount, counts);
    if (ballColour >= 0)
        ++counts[ballColour];
    ShowColourWarnings(t, counts);
    return nullptr;
}

void ColourKind::ShowColourWarnings(int taskColour, const int* counts)
{
    // With one white cell of the task left to find, the component warnings stay as they are.
    const bool componentWarnings = !(taskColour == kWhite && CountTaskValues() - CountHighlightedSectors() == 1);
    bool shown = false;
    for (int slot = 0; slot < 3 && componentWarnings; ++slot) {
        // Components the task colour lacks are passed over: a red task looks at slot 0 only.
        if (kComponents[taskColour][slot] < 0)
            continue;
        const bool last = Holding(counts, slot) == 1;
        lastComponent[slot].ShowOnceWhen(last);
        shown = shown || last;
    }
    if (shown)
        return;
    // Reached only when no component warning applied. Example: a white task with one red, two
    // yellow and two cyan has 3, 4 and 2 holders, so no component is at its last, but red is the
    // only primary and slot 0 warns.
    const int primaries = counts[kRed] + counts[kGreen] + counts[kBlue];
    for (int slot = 0; slot < 3; ++slot)
        lastPrimary[slot].ShowOnceWhen(primaries == 1 && IsPrimaryTask(taskColour) && counts[kRed + slot] == 1);
}
