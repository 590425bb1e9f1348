/*
 * Keeps one state word per generator and advances it in place through a shared step.
 */
#include "base/Random.h"

namespace {

uint32_t GameRandomState = 0;
uint32_t CrtRandomState = 1;

int Draw(uint32_t& state)
{
    // From state 1 the step gives 2745024, which draws 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace

void SeedGameRandom(uint32_t seed)
{
    GameRandomState = seed;
}

int GameRandom()
{
    return Draw(GameRandomState);
}

void CrtSrand(uint32_t seed)
{
    CrtRandomState = seed;
}

int CrtRand()
{
    return Draw(CrtRandomState);
}
