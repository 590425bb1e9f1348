#include "puzzle/kinds/NumberKind.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "image/DrawImage.h"
#include "puzzle/kinds/NumberSector.h"
#include "puzzle/panel/Hints.h"
#include "puzzle/wheel/Wheel.h"

namespace {

bool IsSpecialNumber(int32_t t)
{
    return t >= kAnyOddNumber && t <= kAnyPositiveNumber;
}

bool IsOdd(int64_t v)
{
    return v % 2 != 0;
}

}  // namespace

int NumberCompare(int32_t cell, int32_t task)
{
    switch (task) {
    case kAnyOddNumber:
        return IsOdd(cell) ? 0 : 2;
    case kAnyEvenNumber:
        return IsOdd(cell) ? 2 : 0;
    case kAnyNegativeNumber:
        return cell < 0 ? 0 : 2;
    case kAnyPositiveNumber:
        return cell > 0 ? 0 : 2;
    default:
        return cell < task ? -1 : cell > task ? 1 : 0;
    }
}

NumberKind::NumberKind(const ParamBlock* puzzle, bool dice)
    : PuzzleKind(puzzle),
      minNumber(ParamInt(puzzle, "min_number", -6)),
      maxNumber(ParamInt(puzzle, "max_number", 6)),
      dice(dice)
{
    // Every cell is dealt from the range, and a dealt die never shows a top face of 6.
    const int64_t dealt = static_cast<int64_t>(maxNumber) - minNumber + (dice && maxNumber == 6 ? 0 : 1);
    FatalCheck(dealt >= 1 && dealt <= 1000, "Number puzzle range %d..%d", minNumber, maxNumber);
}

NumberKind::~NumberKind() = default;

bool NumberKind::Load(int rings, const char* ttlname)
{
    if (!PuzzleKind::Load(rings, ttlname))
        return false;
    LoadPictures();
    MakeSectors();
    return true;
}

void NumberKind::LoadPictures()
{
    const char* folder = dice ? "l_dice" : "lnumber";
    char name[64];
    for (int v = minNumber; v <= maxNumber; ++v) {
        std::snprintf(name, sizeof name, "%s\\%i", folder, v);
        normalPictures.Add(new SectorSpriteSet);
        normalPictures[normalPictures.count - 1]->Load(name, sectorCount);
        std::snprintf(name, sizeof name, "%s\\%ix", folder, v);
        highlightPictures.Add(new SectorSpriteSet);
        highlightPictures[highlightPictures.count - 1]->Load(name, sectorCount);
        std::snprintf(name, sizeof name, "%s\\ball_%i", folder, v);
        Image* ball = new Image;
        ball->LoadChecked(name);
        ballPictures.Add(ball);
    }
    if (minNumber < 0) {
        std::snprintf(name, sizeof name, "%s\\pos", folder);
        positivePicture.Load(name, sectorCount);
        std::snprintf(name, sizeof name, "%s\\neg", folder);
        negativePicture.Load(name, sectorCount);
    }
    std::snprintf(name, sizeof name, "%s\\even", folder);
    evenPicture.Load(name, sectorCount);
    std::snprintf(name, sizeof name, "%s\\odd", folder);
    oddPicture.Load(name, sectorCount);
}

const Image* NumberKind::CellImage(BallValue value, int sector, bool plain)
{
    if (value == kNoBallValue)
        return nullptr;
    switch (static_cast<int32_t>(value)) {
    case kAnyOddNumber:
        return oddPicture.ForSector(sector);
    case kAnyEvenNumber:
        return evenPicture.ForSector(sector);
    case kAnyNegativeNumber:
        return negativePicture.ForSector(sector);
    case kAnyPositiveNumber:
        return positivePicture.ForSector(sector);
    default:
        break;
    }
    const int64_t i = static_cast<int64_t>(static_cast<int32_t>(value)) - minNumber;
    if (i < 0 || i >= normalPictures.count)
        return nullptr;
    const Sector* drawn = sector >= 0 && sector < sectorCount ? SectorOf(sector) : nullptr;
    if (BlinkPhase() && !plain && drawn && drawn->IsHighlighted())
        return highlightPictures[static_cast<int>(i)]->ForSector(sector);
    return normalPictures[static_cast<int>(i)]->ForSector(sector);
}

void NumberKind::DrawBallValue(Image* ball, BallValue value)
{
    if (value == kNoBallValue || !ball->surface)
        return;
    const int64_t i = static_cast<int64_t>(static_cast<int32_t>(value)) - minNumber;
    if (i < 0 || i >= ballPictures.count)
        return;
    const Image* picture = ballPictures[static_cast<int>(i)];
    if (picture->width > 0 && picture->height > 0)
        DrawImage(ball->surface, picture, (ball->width - picture->width) / 2, (ball->height - picture->height) / 2, nullptr);
}

void NumberKind::MakeSectors()
{
    for (int s = 0; s < sectorCount; ++s)
        PlaceSector(s, new NumberSector(this));
    lastPlus.Set("SYSTEM_LAST_PLUS", kPanelWarning, MarkLastPositive);
    lastMinus.Set("SYSTEM_LAST_MINUS", kPanelWarning, MarkLastNegative);
    lastOdd.Set("SYSTEM_LAST_ODD_DOMINO", kPanelWarning, MarkLastOdd);
}

BallValue NumberKind::TubeBallValue(const OneParam* entry)
{
    return static_cast<BallValue>(entry->MustInt());
}

int32_t* NumberKind::FirstCell(int sector) const
{
    return reinterpret_cast<int32_t*>(Cell(sector, 0));
}

void NumberKind::NewBallValue(BallValue* cell, int, int)
{
    const int range = maxNumber - minNumber + (dice && maxNumber == 6 ? 0 : 1);
    *cell = static_cast<BallValue>(minNumber + GameRandom() % range);
}

void NumberKind::ApplyMove(BallValue* ballValue, int sector)
{
    int32_t* cell = FirstCell(sector);
    if (!cell)
        return;
    const int32_t ball = static_cast<int32_t>(*ballValue);
    if (equalDestroys && *cell == ball && (!dice || ball == 6)) {
        DestroyKickedBall();
        return;
    }
    const int64_t sum = static_cast<int64_t>(*cell) + ball;
    if (sum >= minNumber && sum <= maxNumber) {
        *cell = static_cast<int32_t>(sum);
        *ballValue = static_cast<BallValue>(*cell);
        return;
    }
    if (dice) {
        const int64_t faces = static_cast<int64_t>(maxNumber) - minNumber + 1;
        *cell = static_cast<int32_t>((sum - minNumber) % faces + minNumber);
        *ballValue = static_cast<BallValue>(*cell);
        return;
    }
    int64_t wrapped = sum < minNumber ? sum - minNumber + 1 : sum - maxNumber - 1;
    if (wrapped < minNumber)
        wrapped = minNumber;
    if (wrapped > maxNumber)
        wrapped = maxNumber;
    *cell = static_cast<int32_t>(wrapped);
    DestroyKickedBall();
    *ballValue = static_cast<BallValue>(*cell);
}

int NumberKind::MatchTask(const ParamBlock*, BallValue*, int sector, BallValue* working, int32_t* targets,
                          const BallValue* taskValues, int valueCount, const uint8_t* eligible)
{
    const auto fits = [](BallValue cell, BallValue value) {
        return NumberCompare(static_cast<int32_t>(cell), static_cast<int32_t>(value)) == 0;
    };
    return MatchEachValue(targets, taskValues, valueCount, eligible, fits, sector, working);
}

void NumberKind::FillTargets()
{
    PuzzleKind::FillTargets();
    if (pendingTasks.count == 0)
        return;
    BallValue first = 0;
    TaskValue(pendingTasks[0], &first);
    const int32_t t = static_cast<int32_t>(first);
    std::vector<int> filled;
    bool positive = false, negative = false, odd = false;
    for (int s = 0; s < sectorCount; ++s) {
        if (const int32_t* cell = FirstCell(s)) {
            filled.push_back(s);
            positive = positive || *cell > 0;
            negative = negative || *cell < 0;
            odd = odd || IsOdd(*cell);
        }
    }
    // Draws a sector from the list (and takes it out) and gives its ring-0 cell a value.
    const auto supply = [&](int32_t (*value)(const NumberKind*)) {
        const int pick = GameRandom() % static_cast<int>(filled.size());
        const int s = filled[pick];
        filled.erase(filled.begin() + pick);
        *FirstCell(s) = value(this);
        SectorOf(s)->Refresh(0);
    };
    // A range that holds no positive number has none to supply.
    if (!positive && !filled.empty() && maxNumber >= 1)
        supply([](const NumberKind* k) { return GameRandom() % k->maxNumber + 1; });
    if (!filled.empty() && !negative && minNumber < 0)
        supply([](const NumberKind* k) { return -1 - GameRandom() % -k->minNumber; });
    if (!filled.empty() && !odd && (t == kAnyOddNumber || IsOdd(t)) && maxNumber > minNumber) {
        supply([](const NumberKind* k) {
            return IsOdd(k->minNumber) ? k->minNumber + 2 * (GameRandom() % ((k->maxNumber - k->minNumber) / 2 + 1))
                                       : k->minNumber + 1;
        });
    }
}

void NumberKind::AfterTaskCheck(const int32_t* targets)
{
    bool positive = false, negative = false, odd = false;
    for (int s = 0; s < sectorCount; ++s) {
        if (const BallValue* next = Cell(s, targets[s] >= 0 ? 1 : 0)) {
            const int32_t v = static_cast<int32_t>(*next);
            positive = positive || v > 0;
            negative = negative || v < 0;
            odd = odd || IsOdd(v);
        }
    }
    for (int s = 0; s < sectorCount; ++s) {
        BallValue* next = targets[s] >= 0 ? Cell(s, 1) : nullptr;
        if (!next)
            continue;
        // At most one missing fact per sector, in this order; a fact the range cannot hold
        // (no odd positive below 2, no odd negative above -2) gives way to the next.
        int32_t v;
        if (!positive && maxNumber >= (odd ? 1 : 2)) {
            const int r = GameRandom();
            v = odd ? r % maxNumber + 1 : 2 * (r % (maxNumber / 2)) + 1;
            positive = true;
        } else if (!negative && !dice && minNumber <= (odd ? -1 : -2)) {
            const int r = GameRandom();
            v = odd ? -1 - r % -minNumber : -2 * (r % -(minNumber / 2)) - 1;
            negative = true;
        } else if (!odd && maxNumber > minNumber) {
            const int r = GameRandom();
            v = IsOdd(minNumber) ? minNumber + 2 * (r % ((maxNumber - minNumber + 1) / 2)) : minNumber + 1;
        } else {
            continue;
        }
        odd = odd || IsOdd(v);
        *next = static_cast<BallValue>(v);
        SectorOf(s)->Refresh(1);
    }
}

const char* NumberKind::CheckRules(BallValue ball)
{
    if (const char* key = PuzzleKind::CheckRules(ball))
        return key;
    if (dice && (maxNumber - minNumber) % 2 == 0)
        return nullptr;
    if (!currentTask)
        return nullptr;
    BallValue value = 0;
    const int count = TaskValue(currentTask, &value);
    if (count == 0)
        return nullptr;
    const int32_t t = static_cast<int32_t>(value);
    // No ball on the wheel counts as a ball of 0, which holds no sign, no odd face and no die.
    const BallValue counted = CountedBall(ball);
    return dice ? CheckDiceRules(t, count, counted) : CheckNumberRules(t, count, counted);
}

const char* NumberKind::CheckNumberRules(int32_t t, int, BallValue ballValue)
{
    std::vector<int32_t> values;
    for (int s = 0; s < sectorCount; ++s) {
        if (const int32_t* cell = FirstCell(s))
            values.push_back(*cell);
    }
    values.push_back(static_cast<int32_t>(ballValue));
    bool anyNegative = false, anyPositive = false, allEven = true;
    int positives = 0, negatives = 0;
    for (const int32_t v : values) {
        anyNegative = anyNegative || v < 0;
        anyPositive = anyPositive || v > 0;
        allEven = allEven && !IsOdd(v);
        positives += v > 0;
        negatives += v < 0;
    }
    const bool ordinaryOdd = !IsSpecialNumber(t) && IsOdd(t);
    if (t == 0 && anyNegative != anyPositive && positives <= 1 && negatives <= 1)
        return "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN";
    if (allEven && (t == kAnyOddNumber || ordinaryOdd))
        return "SYSTEM_ODD_NOT_ODD";
    if (!(anyNegative && anyPositive)) {
        if ((t == kAnyNegativeNumber && !anyPositive) || (t == kAnyPositiveNumber && !anyNegative))
            return nullptr;
    }
    const bool inRange = t >= minNumber && t <= maxNumber;
    const bool taskPositive = (inRange && t > 0) || t == kAnyPositiveNumber;
    const bool taskNegative = (inRange && t < 0) || t == kAnyNegativeNumber;
    if (!anyPositive && !taskNegative && t != 0)
        return "SYSTEM_IS_NOT_PLUS";
    if (!anyNegative && !taskPositive && t != 0)
        return "SYSTEM_IS_NOT_MINUS";
    if (!taskNegative && t != 0) {
        if (positives == 1)
            lastPlus.ShowOnce();
        else
            lastPlus.Hide();
    }
    if (!taskPositive && t != 0) {
        if (negatives == 1)
            lastMinus.ShowOnce();
        else
            lastMinus.Hide();
    }
    return nullptr;
}

const char* NumberKind::CheckDiceRules(int32_t t, int n, BallValue ballValue)
{
    static const char kBroken[] = "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN";
    const int32_t b = static_cast<int32_t>(ballValue);
    std::vector<int32_t> values;
    int count[7] = {};
    for (int s = 0; s < sectorCount; ++s) {
        if (const int32_t* cell = FirstCell(s)) {
            values.push_back(*cell);
            if (*cell >= 1 && *cell <= 6)
                ++count[*cell];
        }
    }
    const int m = static_cast<int>(values.size());
    values.push_back(b);
    bool allEven = true;
    for (const int32_t v : values)
        allEven = allEven && !IsOdd(v);
    const auto present = [&](int face) { return count[face] > 0 || b == face; };
    const bool anyOf1245 = present(1) || present(2) || present(4) || present(5);
    const bool oddTask = IsOdd(t);

    if (t == kAnyEvenNumber)
        return nullptr;
    if (t == kAnyOddNumber)
        return allEven ? "SYSTEM_ODD_NOT_ODD" : nullptr;
    if (oddTask && allEven)
        return "SYSTEM_ODD_NOT_ODD";

    const int best = count[5] > 0 ? 5 : count[4] > 0 ? 4 : count[2] > 0 ? 2 : count[1] > 0 ? 1 : -1;
    const int w = (b + best - 1) % 6 + 1;
    bool broken = false;
    if (m <= 1) {
        if (t >= 1 && t <= 6 && count[t] == 0) {
            const int u = (b + values[0] - 1) % 6 + 1;
            switch (t) {
            case 1:
                broken = u != 1;
                break;
            case 2:
            case 4:
                broken = !(u == 1 || u == 2 || u == 4 || u == 5);
                break;
            case 3:
                broken = u != 3;
                break;
            case 5:
                broken = u != 5;
                break;
            default:
                broken = !(u == 3 || u == 6);
                break;
            }
        }
    } else if (!allEven) {
        if (t == 3 || t == 6)
            broken = false;
        else if (m == 2 && (t == 1 || t == 5) && count[3] == 1 &&
                 ((count[2] == 1 && b == 1) || (count[4] == 1 && b == 5)))
            broken = true;
        else
            broken = !anyOf1245;
    } else if (t == 2) {
        if (count[2] < n)
            broken = present(6) ? !(present(2) || present(4)) : !present(4);
    } else if (t == 4) {
        if (count[4] < n)
            broken = count[6] > 0 ? !(present(2) || present(4)) : !present(2);
    } else if (t == 6) {
        if (count[6] < n)
            broken = count[6] + 1 == n && m == n;
    } else {
        broken = true;
    }
    if (m == n && t == 3 && count[3] < n) {
        broken = anyOf1245;
        if (count[6] + count[3] == n - 1) {
            if (best == -1)
                return kBroken;
            if (w == 6)
                broken = count[3] == 0;
            else if (w == 3)
                broken = false;
            else
                return kBroken;
        }
    }
    if (m == n && t == 6 && count[6] < n) {
        broken = anyOf1245;
        if (count[6] + count[3] == n - 1) {
            if (best == -1 || (w != 6 && w != 3))
                return kBroken;
            broken = false;
        }
    }
    if (broken)
        return kBroken;
    if (oddTask) {
        if (count[1] + count[3] + count[5] == 1)
            lastOdd.ShowOnce();
        else
            lastOdd.Hide();
    }
    return nullptr;
}
