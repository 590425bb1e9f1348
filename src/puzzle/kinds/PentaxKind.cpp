/*
 * Runs a line-drawing puzzle in which a value packs the lines between corners into its low 28 bits
 * and a pen's corner into the field above. Load sets the corner count first, then fills two
 * shuffled corner lists from which NewBallValue deals drawings as pen paths. A kick toggles the
 * line between the cell's pen and the ball's and swaps the pens. CheckRules demands a pen at each
 * corner, and AfterTaskCheck deals new cells that even the pens out.
 */
#include "puzzle/kinds/PentaxKind.h"

#include <cmath>
#include <cstring>

#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "draw/ThickLine.h"
#include "image/DrawImage.h"
#include "puzzle/kinds/PentaxSector.h"
#include "puzzle/kinds/UprightPicture.h"
#include "puzzle/wheel/Wheel.h"

namespace {

constexpr int kPenField = 7;
constexpr BallValue kDrawingBits = 0x0FFFFFFF;
constexpr int kMaxCorners = 5;
// The line colours: lines a cell may still draw, lines it has, and white, where the highlight's
// blink starts.
constexpr uint32_t kFreeLineColour = 0x101010;
constexpr uint32_t kDrawnLineColour = 0x1818d7;
constexpr uint32_t kWhiteColour = 0xffffff;
constexpr int kPenWidth = 2;
// The corner circles of a sector picture and of a ball's overlay.
constexpr int kSectorRadius = 24;
constexpr int kBallRadius = 12;

int PenCorner(BallValue value)
{
    return BallValueField(value, kPenField);
}

BallValue WithPen(BallValue value, int corner)
{
    return WithBallValueField(value, kPenField, corner);
}

}  // namespace

// Pairs are numbered by their higher corner, in either argument order: 0-1 is bit 0, 0-2 bit 1,
// 1-2 bit 2, 3-4 bit 9. The corners must differ, since 2-2 would give 3, the bit of 0-3.
int PentaxEdgeBit(int a, int b)
{
    const int lo = a < b ? a : b, hi = a < b ? b : a;
    return hi * (hi - 1) / 2 + lo;
}

bool PentaxHasEdge(BallValue drawing, int a, int b)
{
    return a != b && (drawing >> PentaxEdgeBit(a, b) & 1) != 0;
}

BallValue PentaxSetEdge(BallValue drawing, int a, int b, bool on)
{
    if (a == b)
        return drawing;
    const BallValue bit = 1u << PentaxEdgeBit(a, b);
    return on ? drawing | bit : drawing & ~bit;
}

// Takes lines off one by one and returns their number if nothing is left over, else 0. From the
// first line the walk goes only to higher corners, then back to the start: 0-1, 1-2, 0-2 gives 3,
// but an extra 0-3 stays behind and gives 0.
int PentaxIsClosedPolygon(BallValue drawing)
{
    BallValue left = drawing & kDrawingBits;
    int a = -1, b = -1;
    for (int lo = 0; lo < kMaxCorners + 2 && a < 0; ++lo)
        for (int hi = lo + 1; hi < kMaxCorners + 3 && a < 0; ++hi)
            if (PentaxHasEdge(left, lo, hi))
                a = lo, b = hi;
    if (a < 0)
        return 0;
    left = PentaxSetEdge(left, a, b, false);
    int lines = 1, last = b;
    for (int s = b + 1; s < kMaxCorners + 3; ++s) {
        if (PentaxHasEdge(left, last, s)) {
            left = PentaxSetEdge(left, last, s, false);
            last = s;
            ++lines;
        }
    }
    if (!PentaxHasEdge(left, last, a))
        return 0;
    left = PentaxSetEdge(left, last, a, false);
    ++lines;
    return left == 0 && lines >= 3 ? lines : 0;
}

// p runs from 0 to 1 and back in 0.9 of game time: white at 0, the drawn-line colour at 0.45,
// white again at 0.9.
uint32_t PentaxHighlightColour(double gameTime)
{
    double p = 2 * std::fmod(gameTime, 0.9) / 0.9;
    if (p > 1)
        p = 2 - p;
    uint32_t colour = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double white = (kWhiteColour >> shift) & 0xFF, line = (kDrawnLineColour >> shift) & 0xFF;
        colour |= static_cast<uint32_t>(white * (1 - p) + line * p) << shift;
    }
    return colour;
}

PentaxKind::PentaxKind(const ParamBlock* puzzle, bool diagonals, bool sides)
    : PuzzleKind(puzzle), diagonals(diagonals), sides(sides)
{
}

PentaxKind::~PentaxKind() = default;

bool PentaxKind::IsAllowed(int a, int b) const
{
    if (a < 0 || b < 0 || a >= corners || b >= corners || a == b)
        return false;
    // Neighbours wrap round: with five corners, 4 and 0 form a side because (4 + 1) % 5 is 0,
    // while 0 and 2 form a diagonal.
    const bool side = b == (a + 1) % corners || a == (b + 1) % corners;
    return side ? sides : diagonals;
}

bool PentaxKind::Load(int rings, const char* ttlname)
{
    corners = ParamInt(puzzle, "XSECTOR", kMaxCorners);
    FatalCheck(corners > 0 && corners < 6, "XSECTOR>0 && XSECTOR<6");
    subtype = ParamInt(puzzle, "subtype_ring", 0);
    allowed = 0;
    for (int a = 0; a < corners; ++a)
        for (int b = a + 1; b < corners; ++b)
            if (IsAllowed(a, b))
                allowed = PentaxSetEdge(allowed, a, b, true);
    if (!PuzzleKind::Load(rings, ttlname))
        return false;
    LoadPictures();
    for (int s = 0; s < sectorCount; ++s)
        PlaceSector(s, new PentaxSector(this));
    // Counting round from a random corner spreads the corners evenly: seven sectors, five corners
    // and r % 5 = 3 give 3, 4, 0, 1, 2, 3, 4. The two lists are shuffled apart, so starts and ends
    // pair up at random.
    const int r = GameRandom();
    startCorners.clear();
    for (int i = 0; i < sectorCount; ++i)
        startCorners.push_back((i + r) % corners);
    endCorners = startCorners;
    Shuffle(&startCorners);
    Shuffle(&endCorners);
    return true;
}

void PentaxKind::LoadPictures()
{
    penDot.LoadChecked("pentax\\red");
    cornerDot.LoadChecked("pentax\\black");
}

// Swaps each element with an earlier one, never itself, so in a list of two or more none keeps its
// index.
void PentaxKind::Shuffle(std::vector<int>* list)
{
    for (size_t k = 1; k < list->size(); ++k)
        std::swap((*list)[k], (*list)[GameRandom() % k]);
}

BallValue PentaxKind::TubeBallValue(const OneParam* entry)
{
    return BallValueFromParam(entry);
}

// Accepts a ready number or a path of steps. A "to" without a new "from" goes on from the last
// corner: from 0, to 1, to 2 sets bits 0 and 2, giving 0xF0000005.
BallValue PentaxKind::BallValueFromParam(const OneParam* entry)
{
    if (entry->Type() == kParamInt)
        return static_cast<BallValue>(entry->MustInt());
    const ParamBlock* path = entry->MustParamBlock();
    // A path names no pen, so the pen field is all ones; MatchTask masks it out.
    BallValue value = 0xF0000000u;
    bool haveFrom = false, haveTo = false, havePrevious = false;
    int from = 0, to = 0, previous = 0;
    for (int i = 0; i < path->Count(); ++i) {
        const OneParam* step = path->Entry(i);
        if (std::strcmp(step->Name(), "from") == 0) {
            from = step->MustInt();
            haveFrom = true;
        } else if (std::strcmp(step->Name(), "to") == 0) {
            to = step->MustInt();
            haveTo = true;
        }
        if (!haveTo || !(haveFrom || havePrevious))
            continue;
        const int start = haveFrom ? from : previous;
        FatalCheck(IsAllowed(start, to), "Unlogic typetask from=%i to=%i", start, to);
        value = PentaxSetEdge(value, start, to, true);
        previous = to;
        havePrevious = true;
        haveFrom = haveTo = false;
    }
    return value;
}

void PentaxKind::NewBallValue(BallValue* cell, int sector, int ring)
{
    // One corner has no line to draw: its cells are the bare pen at corner 0.
    if (corners == 1 || startCorners.empty()) {
        *cell = WithPen(0, 0);
        return;
    }
    // The ring shifts only the start list, so in every ring the pens stand on the corners of
    // endCorners.
    const int n = static_cast<int>(startCorners.size());
    Deal(cell, startCorners[(sector + ring) % n], endCorners[sector % n]);
}

// Draws a pen path from start to end. Needs two corners or more, as the random walk takes a
// remainder by corners - 1; NewBallValue deals with a single corner itself.
void PentaxKind::Deal(BallValue* cell, int start, int end)
{
    BallValue drawing = 0;
    int current = start;
    int lines = 0;
    for (int j = 0; j < corners; ++j)
        lines += IsAllowed(start, j);
    // With two lines at each corner the allowed lines form one loop, which the path follows
    // without turning back. Five corners with sides only, from 2 to 4, go 2-1, 1-0, 0-4: bits 2, 0
    // and 6, or 0x45.
    if (lines == 2) {
        GameRandom();
        int previous = -1;
        for (int step = 0; step < corners && current != end; ++step) {
            int next = -1;
            for (int j = 0; j < corners && next < 0; ++j)
                if (j != current && j != previous && IsAllowed(current, j))
                    next = j;
            if (next < 0)
                break;
            drawing ^= 1u << PentaxEdgeBit(current, next);
            previous = current;
            current = next;
        }
    } else {
        // At least the last step is taken, so the pen always ends on the end corner.
        const int steps = GameRandom() % 50;
        for (int step = 1; step < steps; ++step) {
            // Draws among the other corners by stepping over the current one: with five corners
            // and current 2, draws 0, 1, 2, 3 mean 0, 1, 3, 4.
            int next = GameRandom() % (corners - 1);
            if (next >= current)
                ++next;
            // Exclusive or: going over a line a second time removes it.
            drawing ^= 1u << PentaxEdgeBit(current, next);
            current = next;
        }
        if (end != current)
            drawing ^= 1u << PentaxEdgeBit(current, end);
        current = end;
    }
    *cell = WithPen(drawing, current);
}

// The ball leaves with a copy of the cell's new drawing. With the cell's pen at 1 and the ball's
// at 3, bit 4 flips, the cell's pen moves to 3 and the ball's to 1.
void PentaxKind::ApplyMove(BallValue* ball, int sector)
{
    BallValue* cell = Cell(sector, 0);
    if (!cell)
        return;
    const int p = PenCorner(*cell);
    const int q = PenCorner(*ball);
    if (q < 0) {
        *ball = WithPen(*ball, p);
        return;
    }
    // Equal pens have no line between them, so the drawing stays and the ball is destroyed below.
    if (p != q) {
        if (!IsAllowed(p, q))
            return;
        *cell ^= 1u << PentaxEdgeBit(p, q);
    }
    *cell = WithPen(*cell, q);
    *ball = WithPen(*cell, p);
    SectorOf(sector)->LoadCell(0);
    if (p == q)
        DestroyKickedBall();
}

int PentaxKind::MatchTask(const ParamBlock*, BallValue*, int, BallValue*, int32_t* targets,
                          const BallValue* taskValues, int valueCount, const uint8_t* eligible)
{
    // The pen plays no part in a match. The polygon value is tested first because it stands for a
    // class of drawings, not for line bits to compare.
    return MatchEachValue(targets, taskValues, valueCount, eligible, [](BallValue cell, BallValue value) {
        if (static_cast<int32_t>(value) == kAnyClosedPolygon)
            return PentaxIsClosedPolygon(cell) > 0;
        return (cell & kDrawingBits) == (value & kDrawingBits);
    });
}

// Kicks only swap pens or copy one from a cell to a ball without a pen, so a corner with no pen on
// the rim or ball cannot regain one by kicking.
const char* PentaxKind::CheckRules(BallValue ball)
{
    if (const char* key = PuzzleKind::CheckRules(ball))
        return key;
    int held[kMaxCorners] = {};
    bool anyCell = false;
    for (int s = 0; s < sectorCount; ++s) {
        const BallValue* cell = Cell(s, 0);
        if (!cell)
            continue;
        anyCell = true;
        const int p = PenCorner(*cell);
        if (p >= 0 && p < corners)
            ++held[p];
    }
    const int q = PenCorner(ball);
    if (q >= 0 && q < corners)
        ++held[q];
    if (!anyCell)
        return "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN";
    for (int c = 0; c < corners; ++c)
        if (held[c] == 0)
            return "SYSTEM_DESTROY_CORNER";
    return nullptr;
}

// Walks from the pen over allowed lines, erasing each, until none leads on; this must end as lines
// run out. If the drawing is a single pen path, the result is the path's start whatever the order,
// since every other corner entered still has a line out.
int PentaxKind::PathEnd(BallValue value) const
{
    BallValue left = value & kDrawingBits;
    int current = PenCorner(value);
    if (current < 0 || current >= corners)
        return current;
    for (bool moved = true; moved;) {
        moved = false;
        for (int j = 0; j < corners && !moved; ++j) {
            if (PentaxHasEdge(left, current, j) && IsAllowed(current, j)) {
                left = PentaxSetEdge(left, current, j, false);
                current = j;
                moved = true;
            }
        }
    }
    return current;
}

void PentaxKind::AfterTaskCheck(const int32_t* targets)
{
    if (startCorners.empty())
        return;
    int pens[kMaxCorners] = {};
    int ends[kMaxCorners] = {};
    // Sectors with a target are left out of the tally; they are counted through the ring-1 cells
    // chosen below.
    for (int s = 0; s < sectorCount; ++s) {
        const BallValue* cell = targets[s] < 0 ? Cell(s, 0) : nullptr;
        if (!cell)
            continue;
        const int p = PenCorner(*cell), e = PathEnd(*cell);
        if (p >= 0 && p < corners)
            ++pens[p];
        if (e >= 0 && e < corners)
            ++ends[e];
    }
    std::vector<int> dealt, starts, finishes;
    for (int s = 0; s < sectorCount; ++s) {
        if (targets[s] < 0 || !Cell(s, 1))
            continue;
        // The rarest corner wins, the lowest on a tie, and is counted at once for the next sector:
        // pens of 1, 2, 0, 1, 1 give corner 2, then corner 0.
        int e = 0, c = 0;
        for (int k = 1; k < corners; ++k) {
            if (ends[k] < ends[e])
                e = k;
            if (pens[k] < pens[c])
                c = k;
        }
        ++ends[e];
        ++pens[c];
        dealt.push_back(s);
        starts.push_back(e);
        finishes.push_back(c);
    }
    Shuffle(&starts);
    Shuffle(&finishes);
    const int n = static_cast<int>(startCorners.size());
    for (size_t i = 0; i < dealt.size(); ++i) {
        const int s = dealt[i];
        startCorners[s % n] = starts[i];
        endCorners[s % n] = finishes[i];
        // Ring 0 is passed for a ring-1 cell so that NewBallValue reads the start entry just
        // written, not a neighbour's.
        NewBallValue(Cell(s, 1), s, 0);
        SectorOf(s)->Refresh(1);
    }
}

// Subtypes 1 and 2 use tables built on a square; otherwise corners go clockwise from the top. At
// radius 24, corner 0 of subtype 1 lies 24 * 0.7071, rounded to 17, left of and above the centre.
void PentaxKind::CornerPoint(int i, double r, int cx, int cy, int* x, int* y) const
{
    const double s = 0.7071067811865476;
    static const double kSubtype1[kMaxCorners][2] = {{-s, -s}, {s, -s}, {0, 0}, {s, s}, {-s, s}};
    static const double kSubtype2[kMaxCorners][2] = {{-s, -s}, {s, s}, {-s, s}, {s, -s}, {0, -1}};
    double dx, dy;
    if ((subtype == 1 || subtype == 2) && i < kMaxCorners) {
        const double(*table)[2] = subtype == 1 ? kSubtype1 : kSubtype2;
        dx = table[i][0];
        dy = table[i][1];
    } else {
        const double a = 2 * M_PI * i / corners - M_PI / 2;
        dx = std::cos(a);
        dy = std::sin(a);
    }
    *x = cx + static_cast<int>(std::lround(r * dx));
    *y = cy + static_cast<int>(std::lround(r * dy));
}

void PentaxKind::Render(BallValue value, bool highlighted, Image* picture) const
{
    platform::Surface* surface = picture->surface;
    if (!surface)
        return;
    surface->Fill(nullptr, 0);
    if (value == kNoBallValue)
        return;
    const int cx = picture->width / 2, cy = picture->height / 2;
    const uint32_t drawnColour = highlighted ? PentaxHighlightColour(GameTime()) : kDrawnLineColour;
    // Free lines go first so that drawn lines cover them where they cross.
    for (const bool drawnPass : {false, true}) {
        for (int a = 0; a < corners; ++a) {
            for (int b = a + 1; b < corners; ++b) {
                const bool drawn = PentaxHasEdge(value, a, b);
                if (drawn != drawnPass || (!drawn && !IsAllowed(a, b)))
                    continue;
                int x0, y0, x1, y1;
                CornerPoint(a, kSectorRadius, cx, cy, &x0, &y0);
                CornerPoint(b, kSectorRadius, cx, cy, &x1, &y1);
                DrawThickLine(surface, x0, y0, x1, y1, kPenWidth, drawn ? drawnColour : kFreeLineColour);
            }
        }
    }
    const int pen = PenCorner(value);
    if (pen >= 0 && pen < corners && penDot.HasPixels()) {
        int x, y;
        CornerPoint(pen, kSectorRadius, cx, cy, &x, &y);
        DrawImage(surface, &penDot, x - penDot.width / 2, y - penDot.height / 2, nullptr);
    }
}

void PentaxKind::DrawLayer(Image* target, int centreX, int centreY, double angle)
{
    for (int s = 0; s < sectorCount; ++s)
        DrawSectorLayer(target, centreX, centreY, angle, s);
}

void PentaxKind::DrawSectorLayer(Image* target, int centreX, int centreY, double angle, int sector)
{
    // The cast relies on Load placing a PentaxSector at each index.
    const PentaxSector* drawn = static_cast<const PentaxSector*>(SectorOf(sector));
    if (drawn && drawn->CellValue(0) != kNoBallValue)
        DrawUprightAtAnchor(*wheel, target, &drawn->Picture(), sector, centreX, centreY, angle);
}

void PentaxKind::DrawBallOverlay(BallValue value, Image* ballPicture)
{
    if (!ballPicture->surface)
        return;
    ballPicture->surface->Fill(nullptr, 0);
    const int corner = PenCorner(value);
    // A pen field equal to the empty value's means there is no pen to mark, so the overlay stays
    // blank.
    if (value == kNoBallValue || corner == BallValueField(kNoBallValue, kPenField))
        return;
    const int cx = ballPicture->width / 2, cy = ballPicture->height / 2;
    for (int c = 0; c < corners; ++c) {
        const Image& dot = c == corner ? penDot : cornerDot;
        if (!dot.HasPixels())
            continue;
        int x, y;
        CornerPoint(c, kBallRadius, cx, cy, &x, &y);
        DrawImage(ballPicture->surface, &dot, x - dot.width / 2, y - dot.height / 2, nullptr);
    }
}
