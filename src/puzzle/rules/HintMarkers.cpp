#include "puzzle/rules/HintMarkers.h"

#include <vector>

#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"

void MarkLastOfSort(uint8_t* sectorFlags, bool (*isOfSort)(BallValue value))
{
    if (!CurrentWheel)
        return;
    const int sectors = CurrentWheel->sectors.count;
    int n = 0;
    std::vector<uint8_t> candidates(sectors, 0);
    for (int s = 0; s < sectors; ++s) {
        const BallValue value = CurrentWheel->sectors[s]->CellValue(0);
        if (value != kNoBallValue && isOfSort(value)) {
            candidates[s] = 1;
            ++n;
        }
    }
    const BallValue ball = CurrentPuzzleHooks ? CountedBall(CurrentPuzzleHooks->FirstBallInWheel()) : 0;
    if (isOfSort(ball))
        ++n;
    if (n != 1)
        return;
    for (int s = 0; s < sectors; ++s)
        if (candidates[s])
            sectorFlags[s] = 1;
}

void MarkLastPositive(uint8_t* sectorFlags)
{
    MarkLastOfSort(sectorFlags, [](BallValue v) { return static_cast<int32_t>(v) > 0; });
}

void MarkLastNegative(uint8_t* sectorFlags)
{
    MarkLastOfSort(sectorFlags, [](BallValue v) { return static_cast<int32_t>(v) < 0; });
}

void MarkLastOdd(uint8_t* sectorFlags)
{
    MarkLastOfSort(sectorFlags, [](BallValue v) { return (v & 1) != 0; });
}

void MarkEmptySecondRing(uint8_t* sectorFlags)
{
    if (!CurrentWheel || CurrentWheel->ringCount < 2)
        return;
    for (int s = 0; s < CurrentWheel->sectors.count; ++s)
        if (CurrentWheel->sectors[s]->CellValue(1) == kNoBallValue)
            sectorFlags[s] = 1;
}
