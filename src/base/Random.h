#pragma once

#include <cstdint>

// Two independent generators with the same recurrence, x = x * 214013 + 2531011 (mod 2^32),
// each drawing (x >> 16) & 0x7FFF, a number from 0 to 32767. The game's arithmetic relies on
// that 15-bit range (value % n, value * (1 / 32767.0)); never use the C library's rand().
constexpr int kRandomMax = 32767;

// The puzzle rules' generator, seeded from the millisecond clock at start-up.
void SeedGameRandom(uint32_t seed);
int GameRandom();

// The C-runtime-style generator everything else draws from (visual effects, transitions, the
// choice among a sound's waves, the content of quest items). Starts from the seed 1 until
// start-up seeds it.
void CrtSrand(uint32_t seed);
int CrtRand();
