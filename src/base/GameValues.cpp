/*
 * Holds the running game's numbers in file-local variables behind plain getters and setters. Score
 * additions pass through Saturated, while lives are added directly.
 */
#include "base/GameValues.h"

#include "base/Saturate.h"

namespace {

int32_t Score = 0;
int32_t Lives = 3;
int32_t BallReserve = 4;
bool BeginnerMode = false;
uint8_t GameResult = 0;

}  // namespace

void AddScore(int32_t n)
{
    // The sum is formed in 64 bits, so 2147483647 + 1 does not overflow before Saturated sees it.
    Score = Saturated(static_cast<int64_t>(Score) + n);
}

int32_t GetScore()
{
    return Score;
}

void SetScore(int32_t n)
{
    Score = n;
}

void AddLives(int32_t n)
{
    Lives += n;
}

int32_t GetLives()
{
    return Lives;
}

void SetLives(int32_t n)
{
    Lives = n;
}

int32_t GetBallReserve()
{
    return BallReserve;
}

void SetBallReserve(int32_t n)
{
    BallReserve = n;
}

bool IsBeginnerMode()
{
    return BeginnerMode;
}

void StoreBeginnerMode(bool beginner)
{
    BeginnerMode = beginner;
}

void SetGameResult(uint8_t result)
{
    GameResult = result;
}

uint8_t GetGameResult()
{
    return GameResult;
}
