#pragma once

#include <cstdint>

// The value of every ball and every wheel cell. The number kind reads it as a signed integer;
// the other kinds as eight 4-bit fields, field 0 in the lowest bits, the top field (7) being a
// signed class or pen corner where -1 (0xF) means none.
using BallValue = uint32_t;

// An empty cell, and the start value of the pentax kinds' balls.
constexpr BallValue kNoBallValue = 0x80000000u;

// The ball's value as the rules count it: no ball in the wheel counts as 0, not as the most
// negative number.
inline BallValue CountedBall(BallValue ball)
{
    return ball == kNoBallValue ? 0 : ball;
}

// Task values of the number kind that stand for any odd, even, negative or positive number.
constexpr int32_t kAnyOddNumber = 10000;
constexpr int32_t kAnyEvenNumber = 10001;
constexpr int32_t kAnyNegativeNumber = 10002;
constexpr int32_t kAnyPositiveNumber = 10003;

// Field 0..7 as a signed 4-bit number (-8..7).
inline int BallValueField(BallValue value, int field)
{
    const int nibble = static_cast<int>((value >> (4 * field)) & 0xF);
    return nibble >= 8 ? nibble - 16 : nibble;
}

// The value with field 0..7 replaced by the low 4 bits of bits.
inline BallValue WithBallValueField(BallValue value, int field, int bits)
{
    const int shift = 4 * field;
    return (value & ~(0xFu << shift)) | ((static_cast<uint32_t>(bits) & 0xFu) << shift);
}
