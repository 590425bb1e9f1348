/*
 * Runs the rules that puzzle kinds share: ball values by sector and ring, move budgets, tasks and
 * the end of play. Start loads the wheel, fills the cells, takes the first task and makes the task
 * pictures. From then on OnKick handles a ball reaching a sector, and Update evaluates the tasks
 * again when sector animations finish. The values in cells are shown by the wheel's Sector
 * objects, so a changed value needs LoadCell before it is drawn. EndPuzzle reads lost, which must
 * be set before the call.
 */
#include "puzzle/rules/PuzzleKind.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "image/DrawImage.h"
#include "draw/TranslucentBlits.h"
#include "image/ImageFolders.h"
#include "image/SpanRegion.h"
#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/rules/TaskLayerPanel.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/MusicStreamer.h"

// Sums are made in 64 bits and clamped, so adding 1 to the largest int cannot wrap to a negative
// budget.
int SaturatedBudget(int64_t sum)
{
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

PuzzleKind::PuzzleKind(const ParamBlock* puzzle) : puzzle(puzzle)
{
    wheel = new Wheel;
    CurrentWheel = wheel;
    wheel->kind = this;
    // A budget is one more than the moves left, and negative means no limit. A reverse_count of 5
    // gives 6 and shows 5; after five kicks it is 1 and time is up. The default -2 gives -1.
    puzzleBudget = SaturatedBudget(int64_t{ParamInt(puzzle, "reverse_count", -2)} + 1);
    conservation = ParamInt(puzzle, "ConservationComponent", 1) != 0;
}

PuzzleKind::~PuzzleKind()
{
    SetGameResult(lost ? 0 : 1);
    delete wheel;
    delete layerPanel;
}

bool PuzzleKind::Update()
{
    // With conservation on, a broken rule loses the puzzle, but only after its message has stood
    // for more than 0.3 and no effects run.
    if (!ended && conservation && ruleMessageShown && !(CurrentPuzzleHooks && CurrentPuzzleHooks->EffectsRunning()) &&
        GameTime() > ruleMessageTime + 0.3) {
        lost = true;
        EndPuzzle();
        conservation = false;
    }
    const bool busy = AnySectorBusy();
    // Acts only on the change from busy to idle, comparing with the previous call. The tasks get a
    // local copy of the ball's value, so changes made to it here are dropped.
    if (sectorsBusy && !busy) {
        BallValue ball = CurrentPuzzleHooks ? CurrentPuzzleHooks->FirstBallInWheel() : 0;
        EvaluateTasks(&ball, 0);
    }
    sectorsBusy = busy;
    return busy;
}

const Image* PuzzleKind::CellImage(BallValue, int, bool)
{
    return nullptr;
}

void PuzzleKind::DrawLayer(Image*, int, int, double)
{
}

void PuzzleKind::DrawSectorLayer(Image*, int, int, double, int)
{
}

void PuzzleKind::DrawBallValue(Image* ballPicture, BallValue value)
{
    const Image* cell = CellImage(value, 0, true);
    if (!cell || !ballPicture->surface)
        return;
    DrawImage(ballPicture->surface, cell, (ballPicture->width - cell->width) / 2,
              (ballPicture->height - cell->height) / 2, nullptr);
}

bool PuzzleKind::Load(int rings, const char* ttlname)
{
    char path[512];
    std::snprintf(path, sizeof path, "%s%s.ttl", GetImageFolder(), ttlname);
    // A positive count gets one extra ring: 3 visible on a five-ring wheel loads 4 and makes 4
    // active. Zero or less leaves all rings active.
    int visible = ParamInt(puzzle, "visible_num_ring", rings);
    if (visible > 0)
        ++visible;
    if (!wheel->LoadTtl(path, visible, ParamString(puzzle, "jpg_prefix", "")))
        return false;
    sectorCount = wheel->sectorCount;
    activeRings = visible > 0 && visible < rings ? visible : rings;
    cells.Clear();
    for (int s = 0; s < sectorCount; ++s)
        cells.Add(new DynArray<BallValue>(5, true));

    const int count = puzzle ? puzzle->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const OneParam* entry = puzzle->Entry(i);
        const bool task = std::strcmp(entry->Name(), "task") == 0;
        if (task || std::strcmp(entry->Name(), "taskfone") == 0)
            (task ? pendingTasks : backgroundTasks).Add(entry->MustParamBlock());
    }
    // "none_task" entries count as task values from here on. Both names have the same length,
    // so the loaded tree is renamed in place.
    for (const ParamBlock* task : pendingTasks) {
        // Only pending tasks are renamed; a "none_task" of a background task keeps its name, and
        // CheckTaskValues passes over it.
        for (int i = 0; i < task->Count(); ++i) {
            char* name = const_cast<char*>(task->Entry(i)->Name());
            if (std::strcmp(name, "none_task") == 0)
                std::memcpy(name, "type_task", 9);
        }
    }
    return true;
}

BallValue PuzzleKind::TubeBallValue(const OneParam*)
{
    return 0;
}

// A plain integer is taken bit for bit. In a block each "k" fills the next field and "eigenvalue"
// fills field 7: k 1, k 2, eigenvalue 3 set fields 0, 1 and 7. If an eighth "k" is there as well,
// the later entry wins.
BallValue PuzzleKind::BallValueFromParam(const OneParam* entry)
{
    if (entry->Type() == kParamInt)
        return static_cast<BallValue>(entry->MustInt());
    const ParamBlock* fields = entry->MustParamBlock();
    BallValue value = 0xF0000000u;
    int field = 0;
    for (int i = 0; i < fields->Count(); ++i) {
        const OneParam* part = fields->Entry(i);
        if (std::strcmp(part->Name(), "k") == 0) {
            const int bits = part->MustInt();
            // Eight fields in all: a ninth "k" has no place and is dropped.
            if (field < 8)
                value = WithBallValueField(value, field, bits);
            ++field;
        } else if (std::strcmp(part->Name(), "eigenvalue") == 0) {
            value = WithBallValueField(value, 7, part->MustInt());
        }
    }
    return value;
}

void PuzzleKind::InitSectors()
{
    for (int s = 0; s < sectorCount; ++s) {
        for (int ring = 0; ring < activeRings; ++ring) {
            BallValue* cell = new BallValue(0);
            // The cell is not in the list yet, so Cell(s, ring) is still null for it during this
            // call.
            NewBallValue(cell, s, ring);
            cells[s]->Add(cell);
        }
    }
    // A second pass, so that all values exist before any sector loads one.
    for (int s = 0; s < sectorCount; ++s) {
        Sector* sector = SectorOf(s);
        for (int ring = 0; ring < sector->Rings(); ++ring)
            sector->LoadCell(ring);
    }
}

void PuzzleKind::AfterTaskCheck(const int32_t*)
{
}

bool PuzzleKind::Start(int rings, const char* ttlname)
{
    if (!Load(rings, ttlname))
        return false;
    InitSectors();
    NextTask(false);
    FillTargets();
    if (layerPanel)
        layerPanel->Update(true);
    MakeTaskPictures();
    return true;
}

// Uses ring 0 of sector 0 as a stage: each task's value is put there, drawn on the wheel picture
// and copied out. Value, marks and pixels are put back at the end.
void PuzzleKind::MakeTaskPictures()
{
    const SpanRegion* cellRegion = wheel->CellRegion(0, 0);
    Sector* first = sectorCount > 0 ? SectorOf(0) : nullptr;
    if (!cellRegion || !first || !wheel->picture.surface)
        return;
    Rect box;
    cellRegion->BoundingBox(&box);
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width <= 0 || height <= 0)
        return;
    Image background;
    const bool copies = CopiesTaskBackground();
    if (copies && background.CreateSurface(width, height))
        background.surface->Blit(0, 0, *wheel->picture.surface, box, false);
    BallValue* cell = Cell(0, 0);
    const BallValue savedValue = cell ? *cell : 0;
    const bool savedMark = first->IsTargetMarked();
    const bool savedHighlight = first->IsHighlighted();
    for (const ParamBlock* task : pendingTasks) {
        const OneParam* entry = nullptr;
        for (int i = 0; i < task->Count() && !entry; ++i) {
            if (std::strcmp(task->Entry(i)->Name(), "type_task") == 0)
                entry = task->Entry(i);
        }
        // Tasks without a value get no picture, so indices in taskPictures can differ from those
        // in pendingTasks. A picture whose surface fails keeps its place but stays empty.
        if (!entry)
            continue;
        Image* picture = new Image;
        taskPictures.Add(picture);
        if (!picture->CreateSurface(width, height))
            continue;
        // Colour 0 is the key, so whatever the cell shape does not cover stays transparent.
        picture->surface->Fill(nullptr, 0);
        picture->surface->SetColorKey(0);
        const BallValue value = TubeBallValue(entry);
        if (cell)
            *cell = value;
        const bool marks = ParamInt(task, "unchanged", 0) != 0;
        first->SetTargetMark(marks);
        first->SetHighlight(false, false);
        first->LoadCell(0);
        first->RedrawCell(0);
        DrawSectorLayer(&wheel->picture, 256, 256, 0.0, 0);
        SpanRegion shape;
        shape.Assign(*cellRegion);
        // The offset moves the cell to the picture's corner: a box starting at (300, 120) lands at
        // (0, 0).
        ShapeBlit(picture, -box.left, -box.top, &wheel->picture, &shape, false);
    }
    // Value and marks go back before LoadCell, so the sector loads its former state.
    if (cell)
        *cell = savedValue;
    first->SetTargetMark(savedMark);
    first->SetHighlight(savedHighlight, false);
    first->LoadCell(0);
    if (copies && background.surface)
        wheel->picture.surface->Blit(box.left, box.top, *background.surface, Rect{0, 0, width, height}, false);
    else
        first->RedrawCell(0);
}

// Order matters: the move is applied and the budget charged before the tasks are evaluated, and
// the time-out check comes after, on the task and budget then current. Returns whether the
// evaluation reported completion; after the end kicks do nothing and give false.
bool PuzzleKind::OnKick(BallValue* ball, int sector, bool ballPlain)
{
    // Cleared before the move, since a request left from an earlier kick would destroy this ball.
    pendingDestroy = false;
    kickingBallPlain = ballPlain;
    if (ended)
        return false;
    ++moves;
    ++taskMoves;
    ApplyMove(ball, sector);
    if (layerPanel)
        layerPanel->Update(false);
    // The puzzle's budget goes first; a task's budget counts down only while the puzzle has none.
    if (puzzleBudget >= 0) {
        --puzzleBudget;
        ShowMovesLeft(puzzleBudget, false);
    } else if (taskBudget >= 0) {
        --taskBudget;
        ShowMovesLeft(taskBudget, false);
    }
    const bool completed = EvaluateTasks(ball, sector);
    if (pendingDestroy)
        DestroyKickedBall();
    // A budget of 1 means no moves left. Lowering it to 0 keeps this branch from matching again.
    if (((taskBudget == 1 && puzzleBudget == -1) || puzzleBudget == 1) && currentTask) {
        int* counting = puzzleBudget >= 0 ? &puzzleBudget : taskBudget >= 0 ? &taskBudget : nullptr;
        if (counting) {
            --*counting;
            ShowMovesLeft(*counting, false);
        }
        if (!ended) {
            // The panel is emptied before the time-out text is added; EndPuzzle leaves the panel
            // alone on a loss, so the text stays.
            if (CurrentPuzzleHooks)
                CurrentPuzzleHooks->ClearPanel();
            ShowPanelText(FindMessage("SYSTEM_TIMEOUT"), true);
            lost = true;
            EndPuzzle();
        }
    }
    SectorOf(sector)->OnKick();
    ++kicksSinceSubGoal;
    return completed;
}

// Shows budget - 1, never below 0. The warning comes when the number changes to 3 and is taken
// back when it rises above 3, as with a fresh budget. The first number shown triggers neither.
void PuzzleKind::ShowMovesLeft(int budget, bool immediate)
{
    const int n = budget >= 1 ? budget - 1 : 0;
    if (CurrentPuzzleHooks) {
        CurrentPuzzleHooks->SetMovesLeft(n, immediate);
        if (lastMovesShown != static_cast<int>(kNoBallValue) && lastMovesShown != n) {
            static const char kRestKick[] = "SYSTEM_REST_KICK";
            const uintptr_t tag = reinterpret_cast<uintptr_t>(kRestKick);
            if (n == 3) {
                if (const OneParam* text = FindMessage(kRestKick))
                    CurrentPuzzleHooks->AddPanelMessage(text, kPanelWarning, tag);
            } else if (n > 3) {
                CurrentPuzzleHooks->RemovePanelMessages(kPanelWarning, tag);
            }
        }
    }
    lastMovesShown = n;
}

// Null for a sector or ring out of range, including rings whose cells have been removed.
BallValue* PuzzleKind::Cell(int sector, int ring) const
{
    if (sector < 0 || sector >= cells.count || ring < 0 || ring >= cells[sector]->count)
        return nullptr;
    return (*cells[sector])[ring];
}

// The values behind the first move down one ring, so ring 1 becomes ring 0. An empty sector still
// starts its removal.
void PuzzleKind::RemoveFirstCell(int sector)
{
    Sector* drawn = SectorOf(sector);
    // Loads the value while it still exists; it is deleted below.
    drawn->LoadCell(0);
    DynArray<BallValue>* list = cells[sector];
    if (list->count > 0) {
        ++removedCells;
        BallValue* first = (*list)[0];
        list->RemoveAt(0);
        delete first;
    }
    drawn->StartRemoval(wheel->ringCount);
    // Removing this sector's cell cancels the destruction of the ball that was waiting on it.
    if (pendingDestroySector == sector)
        pendingDestroy = false;
}

int PuzzleKind::TotalCells() const
{
    int total = 0;
    for (const DynArray<BallValue>* list : cells)
        total += list->count;
    return total;
}

int PuzzleKind::CountNonEmptySectors() const
{
    int n = 0;
    for (const DynArray<BallValue>* list : cells)
        n += list->count > 0 ? 1 : 0;
    return n;
}

int PuzzleKind::CellCount(int sector) const
{
    return cells[sector]->count;
}

bool PuzzleKind::AnySectorBusy() const
{
    for (int s = 0; s < wheel->sectors.count; ++s) {
        if (wheel->sectors[s] && wheel->sectors[s]->IsBusy())
            return true;
    }
    return false;
}

// The sector with the most cells becomes LeadSector, the lowest index on a tie: counts 2, 4, 4
// choose sector 1. Lead and speed are set before any removal starts. Unlike RemoveFirstCell, this
// leaves removedCells alone.
void PuzzleKind::ClearAllCells()
{
    int lead = 0;
    for (int s = 1; s < sectorCount; ++s) {
        if (cells[s]->count > cells[lead]->count)
            lead = s;
    }
    LeadSector = lead;
    SectorRemovalSpeed = 1.0;
    for (int s = 0; s < sectorCount; ++s) {
        Sector* drawn = SectorOf(s);
        DynArray<BallValue>* list = cells[s];
        while (list->count > 0) {
            drawn->LoadCell(0);
            BallValue* first = (*list)[0];
            list->RemoveAt(0);
            delete first;
            drawn->StartRemoval(wheel->ringCount);
            if (pendingDestroySector == s)
                pendingDestroy = false;
        }
    }
}

void PuzzleKind::DestroyKickedBall()
{
    if (NoBallInTransit() && !ended) {
        lost = true;
        EndPuzzle();
        ShowPanelText(FindMessage("SYSTEM_LOST_ALL_BALL"), true);
    }
    DestroyCurrentBall();
}

// Shows one rule message per puzzle, whichever key comes first, and records the time from which
// Update counts towards the loss.
void PuzzleKind::ShowRuleOnce(const char* key)
{
    if (ended || ruleMessageShown)
        return;
    ShowPanelText(FindMessage(key), true);
    if (CurrentPuzzleHooks)
        CurrentPuzzleHooks->FreezePanel();
    ruleMessageShown = true;
    ruleMessageTime = GameTime();
}

// Works once. The caller sets lost beforehand, as it decides the music and whether panel, marks
// and highlights are cleared.
void PuzzleKind::EndPuzzle()
{
    if (ended)
        return;
    pendingTasks.Clear();
    delete layerPanel;
    layerPanel = nullptr;
    currentTask = nullptr;
    ended = true;
    if (!lost) {
        if (CurrentPuzzleHooks)
            CurrentPuzzleHooks->ClearPanel();
        QueueMusicPlay("wav\\win_theme.mp+", false);
    } else {
        QueueMusicPlay("wav\\lose_theme.mp+", false);
    }
    for (int s = 0; s < sectorCount; ++s) {
        Sector* drawn = SectorOf(s);
        if (!lost) {
            drawn->SetTargetMark(false);
            drawn->SetHighlight(false, false);
        }
        drawn->Refresh(0);
    }
}

void PuzzleKind::EndWithResult(bool won)
{
    if (ended)
        return;
    lost = !won;
    EndPuzzle();
}

// Without a current task this returns 0 but keeps the stored taskValueCount.
int PuzzleKind::CountTaskValues()
{
    if (!currentTask)
        return 0;
    taskValueCount = CountTypeTaskEntries(currentTask);
    return taskValueCount;
}

int PuzzleKind::CountHighlightedSectors() const
{
    int n = 0;
    for (int s = 0; s < sectorCount; ++s)
        n += SectorOf(s)->IsHighlighted() ? 1 : 0;
    return n;
}

// The index is not checked; callers keep it within the wheel's sectors.
Sector* PuzzleKind::SectorOf(int sector) const
{
    return wheel->sectors[sector];
}

void PuzzleKind::PlaceSector(int index, Sector* sector)
{
    wheel->sectors.data[index] = sector;
    sector->Bind(index, wheel);
}

// Each value claims the first free, eligible sector whose ring-0 cell fits. targets must come in
// negative where free. With equality as the test, cells 5, 3, 5 and values 5, 5 give targets 0,
// -1, 1. Returns 1 when all values found a sector, 0 otherwise or for no values.
int PuzzleKind::MatchEachValue(int32_t* targets, const BallValue* values, int count, const uint8_t* eligible,
                               const std::function<bool(BallValue cell, BallValue value)>& fits, int kicked,
                               BallValue* working) const
{
    int matches = 0;
    for (int k = 0; k < count; ++k) {
        for (int s = 0; s < sectorCount; ++s) {
            const BallValue* cell = Cell(s, 0);
            if (targets[s] >= 0 || !eligible[s] || !cell || !fits(*cell, values[k]))
                continue;
            targets[s] = k;
            ++matches;
            break;
        }
        // Once the kicked sector is claimed, the working value becomes 0 before the next value is
        // tried.
        if (working && kicked >= 0 && kicked < sectorCount && targets[kicked] >= 0)
            *working = 0;
    }
    return matches >= count && matches > 0;
}

// Needs the task lists that Load fills. Renamed "none_task" entries are checked too, and the first
// invalid value is fatal.
void PuzzleKind::CheckTaskValues(const std::function<bool(BallValue value)>& valid)
{
    for (const DynArray<const ParamBlock>* list : {&pendingTasks, &backgroundTasks}) {
        for (const ParamBlock* task : *list) {
            for (int i = 0; i < task->Count(); ++i) {
                if (std::strcmp(task->Entry(i)->Name(), "type_task") != 0)
                    continue;
                const BallValue value = BallValueFromParam(task->Entry(i));
                FatalCheck(valid(value), "Task value 0x%08X of puzzle %s", value, name.c_str());
            }
        }
    }
}
