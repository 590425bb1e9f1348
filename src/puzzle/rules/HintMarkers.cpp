/*
 * Flags sectors by their cell values, either the last value of some sort or an empty second ring.
 * The three named variants only hand a test to MarkLastOfSort. Flags are set to 1 and never
 * cleared, so several calls can add to one array.
 */
#include "puzzle/rules/HintMarkers.h"

#include <vector>

#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"

void MarkLastOfSort(const Wheel& wheel, uint8_t* sectorFlags, bool (*isOfSort)(BallValue value))
{
    const int sectors = wheel.sectors.count;
    int n = 0;
    std::vector<uint8_t> candidates(sectors, 0);
    for (int s = 0; s < sectors; ++s) {
        const BallValue value = wheel.sectors[s]->CellValue(0);
        if (value != kNoBallValue && isOfSort(value)) {
            candidates[s] = 1;
            ++n;
        }
    }
    // A missing ball becomes 0, which is neither positive, negative nor odd, so it adds nothing in
    // those three tests.
    const BallValue ball = CurrentPuzzleHooks ? CountedBall(CurrentPuzzleHooks->FirstBallInWheel()) : 0;
    if (isOfSort(ball))
        ++n;
    if (n != 1)
        return;
    for (int s = 0; s < sectors; ++s)
        if (candidates[s])
            sectorFlags[s] = 1;
}

void MarkLastPositive(const Wheel& wheel, uint8_t* sectorFlags)
{
    // The cast reads the bits as signed: 0xFFFFFFFF counts as -1, not as a large positive number.
    MarkLastOfSort(wheel, sectorFlags, [](BallValue v) { return static_cast<int32_t>(v) > 0; });
}

void MarkLastNegative(const Wheel& wheel, uint8_t* sectorFlags)
{
    MarkLastOfSort(wheel, sectorFlags, [](BallValue v) { return static_cast<int32_t>(v) < 0; });
}

void MarkLastOdd(const Wheel& wheel, uint8_t* sectorFlags)
{
    MarkLastOfSort(wheel, sectorFlags, [](BallValue v) { return (v & 1) != 0; });
}

void MarkEmptySecondRing(const Wheel& wheel, uint8_t* sectorFlags)
{
    if (wheel.ringCount < 2)
        return;
    for (int s = 0; s < wheel.sectors.count; ++s)
        if (wheel.sectors[s]->CellValue(1) == kNoBallValue)
            sectorFlags[s] = 1;
}
