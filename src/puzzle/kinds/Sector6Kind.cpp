/*
 * Mixes cells and balls that are discs of one to six slices, four bits a slice. The constructor
 * fixes the slice count and mask, which Load needs to build the slice regions and then the deck
 * that NewBallValue deals ring 0 from. A kick runs cell and ball slice by slice through an outcome
 * table and leaves both with the same value. Render paints a value through the slice regions, for
 * a ball by way of the shared work picture.
 */
#include "puzzle/kinds/Sector6Kind.h"

#include <cmath>

#include "base/ParamTree.h"
#include "base/Random.h"
#include "draw/RegionBlits.h"
#include "image/ArcOutlines.h"
#include "puzzle/kinds/Sector6Sector.h"
#include "puzzle/kinds/UprightPicture.h"
#include "puzzle/wheel/Wheel.h"

namespace {

constexpr int kPictureSide = 48;
constexpr int kMaxSlices = 6;

// [table][cell slice][ball slice]
const uint8_t kOutcomes[2][kSliceKinds][kSliceKinds] = {
    {{0, 1, 2, 3}, {1, 1, 1, 3}, {2, 1, 2, 2}, {3, 3, 2, 3}},
    {{0, 1, 2, 3}, {1, 1, 3, 2}, {2, 3, 2, 1}, {3, 2, 1, 3}},
};

int Slice(BallValue value, int p)
{
    return static_cast<int>((value >> (4 * p)) & 0xF);
}

}  // namespace

// Both tables are symmetric, return an equal pair unchanged and let 0 yield to the other slice.
// They differ for unlike filled slices: 1 with 2 gives 1 in table 0, but the third value, 3, in
// table 1. Masking with 3 keeps the indices inside the table.
int Sector6Outcome(int table, int cell, int ball)
{
    return kOutcomes[table != 0][cell & 3][ball & 3];
}

Sector6Kind::Sector6Kind(const ParamBlock* puzzle, bool thirdKind) : PuzzleKind(puzzle), table(thirdKind ? 1 : 0)
{
    const int wanted = ParamInt(puzzle, "XSECTOR", kMaxSlices);
    slices = wanted < 1 ? 1 : wanted > kMaxSlices ? kMaxSlices : wanted;
    // One hex digit is set per slice, so three slices give 0xFFF; comparisons through the mask
    // ignore the digits above.
    sliceMask = 0;
    for (int p = 0; p < slices; ++p)
        sliceMask |= 0xFu << (4 * p);
}

Sector6Kind::~Sector6Kind() = default;

bool Sector6Kind::Load(int rings, const char* ttlname)
{
    LoadPictures();
    BuildSliceRegions();
    if (!PuzzleKind::Load(rings, ttlname))
        return false;
    // A task slice picks a slice picture and a row of the outcome table.
    CheckTaskValues([this](BallValue value) {
        for (int p = 0; p < slices; ++p)
            if (Slice(value, p) >= kSliceKinds)
                return false;
        return true;
    });
    BuildDeck();
    for (int s = 0; s < sectorCount; ++s)
        PlaceSector(s, new Sector6Sector(this));
    return true;
}

void Sector6Kind::LoadPictures()
{
    const char* const names[kSliceKinds] = {"Sector6\\empty", "Sector6\\P", "Sector6\\R", "Sector6\\S"};
    for (int k = 0; k < kSliceKinds; ++k) {
        Image tile;
        tile.LoadChecked(names[k]);
        // Each picture is repeated across the whole disc.
        if (!tile.surface || tile.width <= 0 || tile.height <= 0 || !slicePictures[k].CreateSurface(kPictureSide, kPictureSide))
            continue;
        // The size check above matters here, as a step of 0 would never end the loops.
        for (int y = 0; y < kPictureSide; y += tile.height)
            for (int x = 0; x < kPictureSide; x += tile.width)
                slicePictures[k].surface->Blit(x, y, *tile.surface, Rect{0, 0, tile.width, tile.height}, false);
    }
    if (work.CreateSurface(kPictureSide, kPictureSide))
        work.surface->Fill(nullptr, 0);
}

void Sector6Kind::BuildSliceRegions()
{
    // Only whole slices are ever drawn: the pie slices of a disc of radius 24 around the centre.
    const double centre = kPictureSide / 2.0;
    SpanRegion all;
    all.ResizeEmpty(0, kPictureSide, 2);
    sliceRegions.clear();
    for (int j = 0; j < slices; ++j) {
        auto region = RingSegmentOutline(centre, 0.0, centre, centre, 2 * M_PI * j / slices,
                                         2 * M_PI * (j + 1) / slices, 32);
        region->ClipToRect(0, 0, kPictureSide, kPictureSide);
        all.Unite(*region);
        sliceRegions.push_back(std::move(region));
    }
    all.Compact(3);
    // The ball shows the disc's middle, cut round to the ball.
    SpanRegion ball;
    ball.SetCircle(kPictureSide / 2, kPictureSide / 2, 16);
    // The circle spans 24 - 16 = 8 to 24 + 16 = 40, which gives the clip box and an overlay 32
    // pixels wide.
    overlayRegion.Assign(all);
    overlayRegion.Intersect(ball);
    overlayRegion.ClipToRect(8, 8, 40, 40);
}

void Sector6Kind::BuildDeck()
{
    // Each slice position has its own pool with one entry per sector. The first eight entries are
    // 1, 1, 2, 2, 3, 3, 0, 0, so with eight or more sectors every kind occurs at least twice per
    // position; later entries are random.
    std::vector<std::vector<int>> pools(slices);
    for (int p = 0; p < slices; ++p)
        for (int e = 0; e < sectorCount; ++e)
            pools[p].push_back((e < 8 ? e / 2 + 1 : GameRandom()) % 4);
    deck.assign(sectorCount, 0);
    for (int s = 0; s < sectorCount; ++s) {
        for (int p = 0; p < slices; ++p) {
            std::vector<int>& pool = pools[p];
            // Drawing without putting back keeps those counts in the deck; a pool loses one entry
            // per sector, so it is never empty here.
            const int pick = GameRandom() % static_cast<int>(pool.size());
            deck[s] |= static_cast<BallValue>(pool[pick]) << (4 * p);
            pool.erase(pool.begin() + pick);
        }
    }
}

void Sector6Kind::NewBallValue(BallValue* cell, int, int ring)
{
    if (ring == 0 && !deck.empty()) {
        const int pick = GameRandom() % static_cast<int>(deck.size());
        *cell = deck[pick];
        deck.erase(deck.begin() + pick);
        return;
    }
    BallValue value = 0;
    for (int p = 0; p < slices; ++p)
        value |= static_cast<BallValue>(GameRandom() % 4) << (4 * p);
    *cell = value;
}

BallValue Sector6Kind::TubeBallValue(const OneParam* entry)
{
    return BallValueFromParam(entry);
}

void Sector6Kind::ApplyMove(BallValue* ball, int sector)
{
    BallValue* cell = Cell(sector, 0);
    if (!cell)
        return;
    int equal = 0;
    // With two slices and table 1, cell 0x21 and ball 0x13 give 2 for the low digit and 3 for the
    // next, so both become 0x32. Digits above the slice count stay the cell's and reach the ball
    // too.
    BallValue mixed = *cell;
    for (int p = 0; p < slices; ++p) {
        const int c = Slice(*cell, p), b = Slice(*ball, p);
        equal += c == b;
        mixed = (mixed & ~(0xFu << (4 * p))) | static_cast<BallValue>(Sector6Outcome(table, c, b)) << (4 * p);
    }
    *cell = mixed;
    *ball = mixed;
    // Equal slices mix to themselves, so a full match leaves the slices as they were and is
    // reported through the pending fields instead.
    if (equal == slices) {
        pendingDestroy = true;
        pendingDestroySector = sector;
    }
}

int Sector6Kind::MatchTask(const ParamBlock*, BallValue*, int, BallValue*, int32_t* targets,
                           const BallValue* taskValues, int valueCount, const uint8_t* eligible)
{
    const BallValue mask = sliceMask;
    return MatchEachValue(targets, taskValues, valueCount, eligible,
                          [mask](BallValue cell, BallValue value) { return (cell & mask) == (value & mask); });
}

const char* Sector6Kind::CheckRules(BallValue ball)
{
    if (const char* key = PuzzleKind::CheckRules(ball))
        return key;
    // While two rim cells differ somewhere, a kick can still change what the wheel holds.
    const BallValue* first = nullptr;
    for (int s = 0; s < sectorCount; ++s) {
        const BallValue* cell = Cell(s, 0);
        if (!cell)
            continue;
        if (!first)
            first = cell;
        else if ((*cell & sliceMask) != (*first & sliceMask))
            return nullptr;
    }
    // Comparing with the first cell is enough: getting here means that all ring 0 cells agree
    // under the mask, or that there are none.
    return "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN";
}

void Sector6Kind::Render(BallValue value, Image* picture) const
{
    if (!picture->surface)
        return;
    if (value == kNoBallValue) {
        picture->surface->Fill(nullptr, 0);
        return;
    }
    // Nothing is cleared first, since the slices together cover the disc; pixels outside it, or
    // under a kind without a picture, keep their old content.
    for (int p = 0; p < slices; ++p) {
        const Image& slice = slicePictures[Slice(value, p) & 3];
        if (slice.surface)
            CopyImageThroughRegion(picture, 0, 0, &slice, *sliceRegions[p], nullptr);
    }
}

void Sector6Kind::DrawLayer(Image* target, int centreX, int centreY, double angle)
{
    for (int s = 0; s < sectorCount; ++s)
        DrawSectorLayer(target, centreX, centreY, angle, s);
}

void Sector6Kind::DrawSectorLayer(Image* target, int centreX, int centreY, double angle, int sector)
{
    const Sector6Sector* drawn = static_cast<const Sector6Sector*>(SectorOf(sector));
    if (drawn)
        DrawUprightAtAnchor(*wheel, target, &drawn->Picture(), sector, centreX, centreY, angle);
}

void Sector6Kind::DrawBallOverlay(BallValue value, Image* ballPicture)
{
    if (!ballPicture->surface || !work.surface)
        return;
    Render(value, &work);
    // The offset centres the disc on the ball: for a ball 32 wide it is -(48 - 32) / 2 = -8, which
    // puts the region's left edge, 8, at 0.
    CopyImageThroughRegion(ballPicture, -(kPictureSide - ballPicture->width) / 2,
                           -(kPictureSide - ballPicture->height) / 2, &work, overlayRegion, nullptr);
}
