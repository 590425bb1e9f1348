#pragma once

#include <cstdint>

#include "puzzle/wheel/BallValue.h"

class Wheel;

// The hints of the rules' "last of a sort" and "last layer" warnings.

// Marks the one sector whose ring-0 value is the last of a sort, counting the first ball in the
// wheel too (no ball counts as 0): when the last such value is the ball's, nothing is marked.
void MarkLastOfSort(const Wheel& wheel, uint8_t* sectorFlags, bool (*isOfSort)(BallValue value));
void MarkLastPositive(const Wheel& wheel, uint8_t* sectorFlags);
void MarkLastNegative(const Wheel& wheel, uint8_t* sectorFlags);
void MarkLastOdd(const Wheel& wheel, uint8_t* sectorFlags);
// Every sector whose cell on ring 1 is empty (nothing on a one-ring wheel).
void MarkEmptySecondRing(const Wheel& wheel, uint8_t* sectorFlags);
