/*
 * Plays with cells that pack three small component numbers and an optional class into one value.
 * Load checks the task values before it makes the component pictures and sectors, since a slot's
 * number indexes those pictures. ApplyMove shifts a cell like a queue against the ball, whose
 * component sits in field 0. MatchTask compares cells with the task, while CheckRules reports a
 * wanted component found neither on ring 0 nor on the ball.
 */
#include "puzzle/kinds/RotateKind.h"

#include "base/ParamTree.h"
#include "base/Random.h"
#include "puzzle/kinds/RotateSector.h"

namespace {

constexpr int kClassField = 7;

bool IsComponent(int slot)
{
    return slot >= 0 && slot < kRotateComponents;
}

}  // namespace

RotateKind::RotateKind(const ParamBlock* puzzle) : PuzzleKind(puzzle)
{
}

RotateKind::~RotateKind() = default;

bool RotateKind::Load(int rings, const char* ttlname)
{
    if (!PuzzleKind::Load(rings, ttlname))
        return false;
    // The slots of a task value pick the component pictures and the rule's table.
    CheckTaskValues([](BallValue value) {
        // A slot may hold -1 or 0 to 2; a single slot holding 3, for instance, makes the whole
        // value fail.
        for (int slot = 0; slot < kRotateComponents; ++slot) {
            const int component = BallValueField(value, slot);
            if (component != kEmptySlot && !IsComponent(component))
                return false;
        }
        return true;
    });
    LoadPictures();
    for (int s = 0; s < sectorCount; ++s)
        PlaceSector(s, new RotateSector(this));
    return true;
}

void RotateKind::LoadPictures()
{
    for (const char* name : {"rotate\\R_A", "rotate\\R_B", "rotate\\R_C"}) {
        componentPictures.Add(new SectorSpriteSet);
        componentPictures[componentPictures.count - 1]->Load(name, sectorCount);
    }
}

const Image* RotateKind::ComponentImage(BallValue value, int slot, int sector) const
{
    const int component = BallValueField(value, slot);
    if (!IsComponent(component) || component >= componentPictures.count)
        return nullptr;
    return componentPictures[component]->ForSector(sector);
}

const Image* RotateKind::CellImage(BallValue value, int sector, bool)
{
    return value == kNoBallValue ? nullptr : ComponentImage(value, 0, sector);
}

BallValue RotateKind::TubeBallValue(const OneParam* entry)
{
    return BallValueFromParam(entry);
}

void RotateKind::NewBallValue(BallValue* cell, int, int)
{
    BallValue value = 0;
    // The remainder 0 to 3 less 1 gives -1 to 2, so an empty slot is one of four outcomes.
    for (int slot = 0; slot < kRotateComponents; ++slot)
        value = WithBallValueField(value, slot, GameRandom() % 4 - 1);
    // "eigenvalue" is the chance of a special cell.
    const float special = ParamFloat(puzzle, "eigenvalue", 0.0f);
    // With the default chance of 0 the comparison never holds and the class is -1, meaning none;
    // at 0.25 about a quarter of the cells get a class from 0 to 2.
    const int cellClass = GameRandom() * (1.0 / 32767) < special ? GameRandom() % 3 : -1;
    *cell = WithBallValueField(value, kClassField, cellClass);
}

void RotateKind::ApplyMove(BallValue* ball, int sector)
{
    BallValue* cell = Cell(sector, 0);
    if (!cell)
        return;
    // The old ball is kept because the scan below overwrites it before it enters slot 0. Cell (0,
    // 1, 2) kicked with ball 1 becomes (1, 0, 1) and the ball becomes 2.
    const BallValue before = *ball;
    for (int slot = kRotateComponents - 1; slot >= 0; --slot) {
        const int component = BallValueField(*cell, slot);
        if (component != kEmptySlot) {
            *ball = static_cast<BallValue>(component);
            break;
        }
    }
    // The shift reads from the unchanged cell and writes only fields 0 to 2, so the cell keeps its
    // class.
    BallValue moved = WithBallValueField(*cell, 2, BallValueField(*cell, 1));
    moved = WithBallValueField(moved, 1, BallValueField(*cell, 0));
    *cell = WithBallValueField(moved, 0, static_cast<int>(before & 0xF));
}

int RotateKind::MatchTask(const ParamBlock*, BallValue*, int, BallValue*, int32_t* targets,
                          const BallValue* taskValues, int valueCount, const uint8_t* eligible)
{
    return MatchEachValue(targets, taskValues, valueCount, eligible, [](BallValue cell, BallValue value) {
        for (int slot = 0; slot < kRotateComponents; ++slot)
            if (BallValueField(cell, slot) != BallValueField(value, slot))
                return false;
        const int cellClass = BallValueField(cell, kClassField);
        const int valueClass = BallValueField(value, kClassField);
        // A class counts only when both sides have one: a task value of class 1 accepts a cell of
        // class 1 or none, but not class 2.
        return cellClass < 0 || valueClass < 0 || cellClass == valueClass;
    });
}

const char* RotateKind::CheckRules(BallValue ball)
{
    if (const char* key = PuzzleKind::CheckRules(ball))
        return key;
    bool present[kRotateComponents] = {};
    for (int s = 0; s < sectorCount; ++s) {
        const BallValue* cell = Cell(s, 0);
        for (int slot = 0; cell && slot < kRotateComponents; ++slot)
            if (IsComponent(BallValueField(*cell, slot)))
                present[BallValueField(*cell, slot)] = true;
    }
    // Without a ball on the wheel there is no ball component to count.
    if (ball != kNoBallValue && IsComponent(BallValueField(ball, 0)))
        present[BallValueField(ball, 0)] = true;
    BallValue value = 0;
    if (!currentTask || TaskValue(currentTask, &value) == 0)
        return nullptr;
    for (int slot = 0; slot < kRotateComponents; ++slot) {
        const int wanted = BallValueField(value, slot);
        // One copy anywhere is enough, and an empty slot asks for nothing: (2, empty, 0) needs a 2
        // and a 0.
        if (IsComponent(wanted) && !present[wanted])
            return "SYSTEM_RULE_CONSERVATION_COMPONENT_BROKEN";
    }
    return nullptr;
}
