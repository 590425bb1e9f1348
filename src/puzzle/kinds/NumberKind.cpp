#include "puzzle/kinds/NumberKind.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "image/DrawImage.h"
#include "puzzle/kinds/NumberSector.h"
#include "puzzle/rules/HintMarkers.h"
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

constexpr char kRuleBroken[] = "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN";
constexpr char kNoOddLeft[] = "SYSTEM_ODD_NOT_ODD";

// The signs of the rim's numbers and the ball.
struct SignsOnWheel {
    int positives = 0;
    int negatives = 0;
    bool allEven = true;

    bool AnyPositive() const { return positives > 0; }
    bool AnyNegative() const { return negatives > 0; }
};

SignsOnWheel SignsOf(const std::vector<int32_t>& rim, int32_t ball)
{
    SignsOnWheel signs;
    const auto count = [&](int32_t v) {
        signs.positives += v > 0;
        signs.negatives += v < 0;
        signs.allEven = signs.allEven && !IsOdd(v);
    };
    for (const int32_t v : rim)
        count(v);
    count(ball);
    return signs;
}

// The signs a task value asks for: a number of the range has its own, the classes of any positive
// and any negative number theirs; 0 and any other value ask for neither.
struct SignTask {
    int32_t value;
    bool positive;
    bool negative;
};

SignTask SignTaskOf(int32_t task, int32_t minNumber, int32_t maxNumber)
{
    const bool inRange = task >= minNumber && task <= maxNumber;
    return {task, (inRange && task > 0) || task == kAnyPositiveNumber, (inRange && task < 0) || task == kAnyNegativeNumber};
}

// A task for any number of one sign on a wheel without the other sign: nothing to check or warn.
bool SignClassMet(const SignsOnWheel& signs, int32_t task)
{
    if (signs.AnyNegative() && signs.AnyPositive())
        return false;
    return (task == kAnyNegativeNumber && !signs.AnyPositive()) || (task == kAnyPositiveNumber && !signs.AnyNegative());
}

// The sign rule: the key of the rule the wheel broke, or null.
const char* NumberRuleKey(const SignsOnWheel& signs, const SignTask& task)
{
    const int32_t t = task.value;
    // A 0 needs a number of each sign to add up to it.
    const bool oneSign = signs.AnyNegative() != signs.AnyPositive();
    if (t == 0 && oneSign && signs.positives <= 1 && signs.negatives <= 1)
        return kRuleBroken;
    const bool oddTask = t == kAnyOddNumber || (!IsSpecialNumber(t) && IsOdd(t));
    if (signs.allEven && oddTask)
        return kNoOddLeft;
    if (SignClassMet(signs, t) || t == 0)
        return nullptr;
    if (!signs.AnyPositive() && !task.negative)
        return "SYSTEM_IS_NOT_PLUS";
    if (!signs.AnyNegative() && !task.positive)
        return "SYSTEM_IS_NOT_MINUS";
    return nullptr;
}

// The die rule's view of the wheel: the rim's dice and the ball.
struct DiceOnWheel {
    int dice = 0;
    // The sectors showing each face 1 to 6.
    int faces[7] = {};
    // The first die's value; the ball's when no sector has a die.
    int32_t firstValue = 0;
    int32_t ball = 0;
    // Every die and the ball even.
    bool allEven = true;

    bool Present(int face) const { return faces[face] > 0 || ball == face; }
    bool AnyOf1245() const { return Present(1) || Present(2) || Present(4) || Present(5); }
    int OddDice() const { return faces[1] + faces[3] + faces[5]; }
};

DiceOnWheel DiceOf(const std::vector<int32_t>& rim, int32_t ball)
{
    DiceOnWheel wheel;
    wheel.dice = static_cast<int>(rim.size());
    wheel.firstValue = rim.empty() ? ball : rim[0];
    wheel.ball = ball;
    for (const int32_t v : rim) {
        if (v >= 1 && v <= 6)
            ++wheel.faces[v];
        wheel.allEven = wheel.allEven && !IsOdd(v);
    }
    wheel.allEven = wheel.allEven && !IsOdd(ball);
    return wheel;
}

// The face a die of the given value shows after the ball kicked it: round the six faces.
int RolledFace(int32_t ball, int32_t value)
{
    return (ball + value - 1) % 6 + 1;
}

// The die the ball does best to kick: the first of the faces 5, 4, 2 and 1 on the rim; -1 for none.
int BestDie(const DiceOnWheel& wheel)
{
    for (const int face : {5, 4, 2, 1}) {
        if (wheel.faces[face] > 0)
            return face;
    }
    return -1;
}

// One die left (or none): whether the ball's roll on it cannot give the task's face.
bool LastDieCannotRoll(const DiceOnWheel& wheel, int32_t task)
{
    if (task < 1 || task > 6 || wheel.faces[task] > 0)
        return false;
    const int rolled = RolledFace(wheel.ball, wheel.firstValue);
    switch (task) {
    case 1:
        return rolled != 1;
    case 2:
    case 4:
        return !(rolled == 1 || rolled == 2 || rolled == 4 || rolled == 5);
    case 3:
        return rolled != 3;
    case 5:
        return rolled != 5;
    default:
        return !(rolled == 3 || rolled == 6);
    }
}

// Several dice, some of them odd.
bool OddDiceCannotRoll(const DiceOnWheel& wheel, int32_t task)
{
    if (task == 3 || task == 6)
        return false;
    const bool lastPairFails = wheel.dice == 2 && (task == 1 || task == 5) && wheel.faces[3] == 1 &&
                               ((wheel.faces[2] == 1 && wheel.ball == 1) || (wheel.faces[4] == 1 && wheel.ball == 5));
    return lastPairFails || !wheel.AnyOf1245();
}

// Several dice, all of them and the ball even.
bool EvenDiceCannotRoll(const DiceOnWheel& wheel, int32_t task, int count)
{
    const bool twoOrFour = wheel.Present(2) || wheel.Present(4);
    switch (task) {
    case 2:
        return wheel.faces[2] < count && (wheel.Present(6) ? !twoOrFour : !wheel.Present(4));
    case 4:
        return wheel.faces[4] < count && (wheel.faces[6] > 0 ? !twoOrFour : !wheel.Present(2));
    case 6:
        // A full wheel short of sixes is judged by FullWheelCannotRoll.
        return false;
    default:
        return true;
    }
}

// As many dice as the task asks for threes or sixes, not all of them showing it yet.
bool FullWheelCannotRoll(const DiceOnWheel& wheel, int32_t task, int count)
{
    if (wheel.faces[6] + wheel.faces[3] != count - 1)
        return wheel.AnyOf1245();
    // One die of another face: the ball's roll on the best of them must give a three or a six.
    const int best = BestDie(wheel);
    if (best < 0)
        return true;
    const int rolled = RolledFace(wheel.ball, best);
    if (task == 3)
        return rolled == 6 ? wheel.faces[3] == 0 : rolled != 3;
    return rolled != 6 && rolled != 3;
}

bool DiceCannotRoll(const DiceOnWheel& wheel, int32_t task, int count)
{
    if (wheel.dice == count && (task == 3 || task == 6) && wheel.faces[task] < count)
        return FullWheelCannotRoll(wheel, task, count);
    if (wheel.dice <= 1)
        return LastDieCannotRoll(wheel, task);
    return wheel.allEven ? EvenDiceCannotRoll(wheel, task, count) : OddDiceCannotRoll(wheel, task);
}

bool IsParityTask(int32_t task)
{
    return task == kAnyOddNumber || task == kAnyEvenNumber;
}

// The die rule: the key of the rule the wheel broke, or null.
const char* DiceRuleKey(const DiceOnWheel& wheel, int32_t task, int count)
{
    // Any even face can always be rolled; any odd face needs an odd die or ball.
    if (IsParityTask(task))
        return task == kAnyOddNumber && wheel.allEven ? kNoOddLeft : nullptr;
    if (IsOdd(task) && wheel.allEven)
        return kNoOddLeft;
    return DiceCannotRoll(wheel, task, count) ? kRuleBroken : nullptr;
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
    return dice ? CheckDiceRules(t, count, counted) : CheckNumberRules(t, counted);
}

std::vector<int32_t> NumberKind::RimValues() const
{
    std::vector<int32_t> rim;
    for (int s = 0; s < sectorCount; ++s) {
        if (const int32_t* cell = FirstCell(s))
            rim.push_back(*cell);
    }
    return rim;
}

const char* NumberKind::CheckNumberRules(int32_t t, BallValue ball)
{
    const SignsOnWheel signs = SignsOf(RimValues(), static_cast<int32_t>(ball));
    const SignTask task = SignTaskOf(t, minNumber, maxNumber);
    if (const char* key = NumberRuleKey(signs, task))
        return key;
    if (SignClassMet(signs, t) || t == 0)
        return nullptr;
    // The warnings: the last number of a sign the task does not rule out.
    if (!task.negative)
        lastPlus.ShowOnceWhen(signs.positives == 1);
    if (!task.positive)
        lastMinus.ShowOnceWhen(signs.negatives == 1);
    return nullptr;
}

const char* NumberKind::CheckDiceRules(int32_t t, int count, BallValue ball)
{
    const DiceOnWheel wheel = DiceOf(RimValues(), static_cast<int32_t>(ball));
    if (const char* key = DiceRuleKey(wheel, t, count))
        return key;
    // The warning: the last odd die, for a task of an odd face (a parity task has none).
    if (IsOdd(t) && !IsParityTask(t))
        lastOdd.ShowOnceWhen(wheel.OddDice() == 1);
    return nullptr;
}
