/*
 * Draws numbers and counts from pictures: a counter whose digits roll towards queued targets, and
 * a row of animated icons. In the counter, value is the number last reached, nextValue the one the
 * current roll ends at, and targets the queue behind it. SetTarget starts the clock, each
 * advancing drawing works out the position from the time since rollStart, and Advance takes over
 * nextValue once every place has arrived. Load must come before drawing, since it supplies the
 * pictures, base and modulus.
 */
#include "ui/DigitCounter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/GameClock.h"
#include "image/DrawImage.h"
#include "ui/InterfaceSound.h"
#include "ui/WidgetScreen.h"

namespace {

// Far beyond every 32-bit value: a modulus this large never wraps a value that is not negative.
constexpr int64_t kModulusLimit = INT64_C(1) << 40;

}  // namespace

void DigitCounter::Load(const char* prefix, int atX, int atY, int digitCount, int32_t shownValue, int numberBase)
{
    x = atX;
    y = atY;
    digits = digitCount;
    base = numberBase;
    pictures.Clear();
    for (int i = 0; i < base; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%s%x", prefix, i);
        auto* picture = new Image;
        picture->LoadChecked(name);
        pictures.Add(picture);
    }
    // In 64 bits, and held below a limit that no place count can overflow.
    modulus = 1;
    for (int i = 0; i < digits && modulus < kModulusLimit; ++i)
        modulus *= base;
    // This comes last because SetValue works out the lowest digit with the base and modulus set
    // above.
    SetValue(shownValue);
}

void DigitCounter::SetValue(int32_t v)
{
    value = v;
    nextValue = v;
    rollStart = 0.0;
    targets.clear();
    // Recording the digit here keeps a direct change of value from clicking at the next drawing.
    lastLowestDigit = DigitOf(value, 0);
}

void DigitCounter::SetTarget(int32_t v)
{
    if (targets.empty()) {
        if (v == value)
            return;
        rollStart = GameTime();
    } else if (v == targets.back()) {
        return;
    }
    // With 20, 30 and 40 queued, a further 50 leaves 20, 30 and 50, so the roll in progress keeps
    // its goal. In step mode the only target is replaced, and the direction is worked out again:
    // at 5 on the way to 8, a new target of 3 changes nextValue from 6 to 4.
    if (targets.size() < (stepMode ? 1u : 3u))
        targets.push_back(v);
    else
        targets.back() = v;
    if (stepMode)
        nextValue = targets.front() >= value ? value + 1 : value - 1;
    else
        nextValue = targets.front();
}

void DigitCounter::HoldFor(double seconds)
{
    holdUntil = GameTime() + seconds;
}

Rect DigitCounter::GetRect() const
{
    const Image* first = pictures.count > 0 ? pictures[0] : nullptr;
    const int w = first ? first->width : 0;
    const int h = first ? first->height : 0;
    return Rect{x, y, x + digits * w, y + h};
}

// With three digits in base 10 the modulus is 1000: 1234 becomes 234 and shows 2 at place 2, while
// -1 becomes 999.
int DigitCounter::DigitOf(int64_t n, int place) const
{
    if (base <= 0)
        return 0;
    // The remainder made non-negative, so any negative number has a complement to show.
    int64_t m = n % modulus;
    if (m < 0)
        m += modulus;
    for (int i = 0; i < place && m > 0; ++i)
        m /= base;
    return static_cast<int>(m % base);
}

bool DigitCounter::Update(Image* target)
{
    if (IsVisible()) {
        DrawDigits(target, 0, 0, true);
        const Rect r = GetRect();
        InvalidateOnParent(r.left, r.top, r.right, r.bottom);
    }
    return true;
}

void DigitCounter::Draw(Image* target)
{
    if (IsVisible())
        DrawDigits(target, 0, 0, false);
}

// Visibility is not checked and no area is reported; both are left to the caller.
void DigitCounter::DrawAt(Image* target, int dx, int dy)
{
    DrawDigits(target, dx, dy, true);
}

// The time gives a distance of t steps, the same for every place; its whole part picks the digit
// and its fraction the offset within the cell. In base 10 no place has more than 5 steps to go, so
// with a roll time of 1.5 s each has arrived after 0.75 s.
bool DigitCounter::DrawRollingPlace(platform::Surface* surface, int place, const Rect& cell, double f, int* shown)
{
    const int a = DigitOf(value, place);
    const int b = DigitOf(nextValue, place);
    const int h = cell.Height();
    *shown = b;
    if (a == b) {
        DrawImage(surface, pictures[b], cell.left, cell.top, &cell);
        return true;
    }
    // d is the distance going up, with wrapping: from 8 to 2 it is 10 - 8 + 2 = 4, by way of 9, 0
    // and 1. From 2 to 8 it is 6, so the roll goes down 4 steps instead. A tie goes up.
    int d = b - a;
    if (d < 1)
        d = base - a + b;
    const bool forward = !(base - d < d);
    const int stepsToGo = forward ? d : base - d;
    const double t = base * f;
    const double n = std::trunc(t);
    if (n >= stepsToGo) {
        DrawImage(surface, pictures[b], cell.left, cell.top, &cell);
        return true;
    }
    const int steps = static_cast<int>(n);
    // The remainder of a negative number is negative in C++, so base is added: one step down from
    // 0 gives -1 and then 9.
    const int current = forward ? (a + steps) % base : ((a - steps) % base + base) % base;
    const int following = forward ? (current + 1) % base : (current + base - 1) % base;
    // At t = 2.5 and a height of 20 the offset is 10: half of the current digit and half of the
    // following one show. Both are clipped to the cell, so neighbouring places stay untouched.
    const int o = static_cast<int>(std::lround(h * (t - n)));
    if (forward) {
        DrawImage(surface, pictures[current], cell.left, cell.top + o, &cell);
        DrawImage(surface, pictures[following], cell.left, cell.top + o - h, &cell);
    } else {
        DrawImage(surface, pictures[current], cell.left, cell.top - o, &cell);
        DrawImage(surface, pictures[following], cell.left, cell.top + h - o, &cell);
    }
    *shown = current;
    return false;
}

void DigitCounter::DrawDigits(Image* target, int dx, int dy, bool advance)
{
    // DigitOf returns up to base - 1, so a smaller set of pictures would be indexed past its end.
    if (!target || !target->surface || pictures.count < base || base <= 0)
        return;
    // A repaint without advancing shows the roll where it stands, silently: only the advancing
    // drawing clicks and moves on.
    const double now = GameTime();
    // During a hold f stays 0 and the digits stand at value. rollStart does not move, so the held
    // time counts once the hold is over. A roll time of 0 gives 1, which completes the roll at
    // once.
    double f = 0.0;
    if (now >= holdUntil)
        f = rollTime > 0.0 ? (now - rollStart) / rollTime : 1.0;
    const int w = pictures[0]->width;
    const int h = pictures[0]->height;
    bool done = true;
    for (int p = 0; p < digits; ++p) {
        // Place 0 is the rightmost: with three digits 20 pixels wide it starts at x + 40.
        const int cx = x + (digits - 1 - p) * w + dx;
        const int cy = y + dy;
        const Rect cell{cx, cy, cx + w, cy + h};
        if (targets.empty()) {
            DrawImage(target->surface, pictures[DigitOf(value, p)], cx, cy, &cell);
            continue;
        }
        int shown = 0;
        if (!DrawRollingPlace(target->surface, p, cell, f, &shown))
            done = false;
        if (advance && p == 0 && shown != lastLowestDigit) {
            const Rect r = GetRect();
            PlayInterfaceSound("counter_hit", (r.left + r.right) / 2);
            lastLowestDigit = shown;
        }
    }
    if (advance && done && !targets.empty())
        Advance();
}

// Expects at least one target. In step mode a target stays queued until value equals it: on the
// way from 5 to 8, reaching 6 sets nextValue to 7 and restarts the clock.
void DigitCounter::Advance()
{
    value = nextValue;
    if (stepMode && targets.front() != value) {
        nextValue = targets.front() > value ? value + 1 : value - 1;
        rollStart = GameTime();
        return;
    }
    targets.erase(targets.begin());
    if (targets.empty()) {
        rollStart = 0.0;
        return;
    }
    nextValue = stepMode ? (targets.front() >= value ? value + 1 : value - 1) : targets.front();
    rollStart = GameTime();
}

void IconRow::Setup(int atX, int atY, int maxCount, const char* spriteName)
{
    count = 0;
    max = maxCount;
    sprite.Load(spriteName, true);
    delete animation;
    animation = sprite.GetAnimation("");
    int fw = 0;
    int fh = 0;
    sprite.FrameSize(&fw, &fh);
    // The rectangle has room for max icons whatever the count, so repainting it also removes icons
    // that a smaller count no longer shows.
    rect = Rect{atX, atY, atX + max * fw, atY + fh};
    phases.clear();
    for (int i = 0; i < max; ++i)
        phases.push_back(0.25 * i);
}

void IconRow::SetCount(int n)
{
    count = n < 0 ? 0 : n > max ? max : n;
}

bool IconRow::Update(Image* target)
{
    if (IsVisible()) {
        Draw(target);
        InvalidateOnParent(rect.left, rect.top, rect.right, rect.bottom);
    }
    return true;
}

void IconRow::Draw(Image* target)
{
    if (!IsVisible() || !target || !target->surface)
        return;
    // The background goes down first to wipe the previous animation frames.
    if (owner)
        DrawImage(target->surface, owner->background, 0, 0, &rect);
    if (!animation)
        return;
    int fw = 0;
    int fh = 0;
    sprite.FrameSize(&fw, &fh);
    for (int i = 0; i < count; ++i) {
        if (const Image* frame = animation->FrameAt(GameTime() + phases[i], true))
            DrawImage(target->surface, frame, rect.left + i * fw, rect.top, nullptr);
    }
}
