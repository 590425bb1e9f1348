#pragma once

#include <cstdint>
#include <vector>

#include "base/DynArray.h"
#include "image/Image.h"
#include "image/Sprite.h"
#include "platform/Rect.h"
#include "ui/Widget.h"

// A number in picture digits. When a target is set the digits roll like the wheels of a
// mechanical counter towards it, every place at the same speed (base steps per roll time), each
// the shorter way round, with a click for every step of the lowest digit. In step mode it counts
// one unit at a time instead. Negative numbers show as their complement: with three digits, -1
// shows 999.
class DigitCounter : public RectWidget {
public:
    explicit DigitCounter(bool stepMode = false) : stepMode(stepMode) {}

    // Loads the pictures "<prefix>0" .. "<prefix>f" (as many as base, in lower-case hex) from the
    // image folder (a missing one is fatal) and shows value at (x, y).
    void Load(const char* prefix, int atX, int atY, int digitCount, int32_t shownValue, int numberBase);
    // The number changes at once.
    void SetValue(int32_t v);
    // Queues v to roll to: up to three targets (one in step mode), a further one replacing the last.
    void SetTarget(int32_t v);
    void SetRollTime(double seconds) { rollTime = seconds; }
    // No rolling before now + seconds.
    void HoldFor(double seconds);

    Rect GetRect() const override;
    bool Update(Image* target) override;
    // A repaint: the digits as they stand in the roll, without a click or moving on.
    void Draw(Image* target) override;
    // The drawing moved by (dx, dy), rolling on, for owners that draw the counter themselves.
    void DrawAt(Image* target, int dx, int dy);

    // Digit number place (0 lowest) of n as shown: n taken modulo base^digits, never negative.
    int DigitOf(int64_t n, int place) const;
    bool Rolling() const { return !targets.empty(); }

    int digits = 0;
    int base = 10;
    int32_t value = 0;
    double rollStart = 0.0;
    double rollTime = 1.5;
    int64_t modulus = 1;
    std::vector<int32_t> targets;  // oldest first
    int32_t nextValue = 0;
    DynArray<Image> pictures{10, true};
    int lastLowestDigit = 0;
    bool stepMode;
    int x = 0;
    int y = 0;
    double holdUntil = 0.0;

private:
    void DrawDigits(Image* target, int dx, int dy, bool advance);
    // Draws the place rolling from value to nextValue at fraction f; true once it has arrived.
    bool DrawRollingPlace(platform::Surface* surface, int place, const Rect& cell, double f, int* shown);
    void Advance();
};

// A count shown as a row of copies of one animated sprite, each a quarter second out of phase
// with the one before.
class IconRow : public RectWidget {
public:
    IconRow() = default;
    ~IconRow() override { delete animation; }

    // The sprite must exist. Room for max copies from (x, y); count 0.
    void Setup(int atX, int atY, int maxCount, const char* spriteName);
    // Clamped to [0, max].
    void SetCount(int n);

    Rect GetRect() const override { return rect; }
    bool Update(Image* target) override;
    void Draw(Image* target) override;

    Sprite sprite;
    SpriteAnimation* animation = nullptr;  // the sprite's root animation, owned
    Rect rect;
    int count = 0;
    int max = 0;
    std::vector<double> phases;
};
