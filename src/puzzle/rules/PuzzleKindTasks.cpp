// The tasks of a puzzle: evaluation after every kick, the choice of target sectors, the
// sub-goal bonus and the base rule check shared by the kinds.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/FatalCheck.h"
#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/rules/TaskLayerPanel.h"
#include "sound/SoundScript.h"

namespace {

bool IsTypeTask(const OneParam* entry)
{
    // Only entries with exactly this name are task values; the other entries of a task block are
    // its settings and texts.
    return std::strcmp(entry->Name(), "type_task") == 0;
}

// "Задания должны быть одинаковыми" in the game's code page.
const char kTasksMustBeEqual[] =
    "\xC7\xE0\xE4\xE0\xED\xE8\xFF \xE4\xEE\xEB\xE6\xED\xFB \xE1\xFB\xF2\xFC "
    "\xEE\xE4\xE8\xED\xE0\xEA\xEE\xE2\xFB\xEC\xE8";

}  // namespace

int PuzzleKind::CountTypeTaskEntries(const ParamBlock* task) const
{
    int n = 0;
    for (int i = 0; task && i < task->Count(); ++i)
        n += IsTypeTask(task->Entry(i)) ? 1 : 0;
    return n;
}

// The values come out in block order, so an index that the matcher stores in its targets names the
// entry at that position among the "type_task" ones. The callers here size the array with
// CountTypeTaskEntries, which uses the same test, so capacity does not cut the list short.
int PuzzleKind::CollectTaskValues(const ParamBlock* task, BallValue* values, int capacity)
{
    int n = 0;
    for (int i = 0; task && i < task->Count() && n < capacity; ++i) {
        if (IsTypeTask(task->Entry(i)))
            values[n++] = BallValueFromParam(task->Entry(i));
    }
    return n;
}

// Without entries, or with a null task, the count is 0 and value receives 0. A null value asks for
// the count alone, as NextTask does, but the equality check still runs.
int PuzzleKind::TaskValue(const ParamBlock* task, BallValue* value)
{
    int n = 0;
    BallValue first = 0;
    for (int i = 0; task && i < task->Count(); ++i) {
        if (!IsTypeTask(task->Entry(i)))
            continue;
        const BallValue v = BallValueFromParam(task->Entry(i));
        if (n == 0)
            first = v;
        else
            FatalCheck(v == first, "%s", kTasksMustBeEqual);
        ++n;
    }
    if (value)
        *value = first;
    return n;
}

// Marks narrow the choice only for a foreground task: with sectors 1 and 3 of four marked it gets
// 0,1,0,1, while a background task gets 1,1,1,1.
void PuzzleKind::FillEligible(bool background, uint8_t* eligible) const
{
    bool anyMarked = false;
    for (int s = 0; s < sectorCount; ++s)
        anyMarked = anyMarked || SectorOf(s)->IsTargetMarked();
    for (int s = 0; s < sectorCount; ++s)
        eligible[s] = !background && anyMarked ? (SectorOf(s)->IsTargetMarked() ? 1 : 0) : 1;
}

int PuzzleKind::EvaluateTask(const ParamBlock* task, BallValue* ball, int sector, bool background)
{
    if (task->Count() <= 0)
        return 0;
    std::vector<BallValue> values(CountTypeTaskEntries(task));
    const int valueCount = CollectTaskValues(task, values.data(), static_cast<int>(values.size()));
    std::vector<uint8_t> eligible(sectorCount);
    FillEligible(background, eligible.data());

    // A limit is off at -1. With min_end_cell 5 the end comes at 4 cells left, not at 5; with
    // max_delete_cell 10 it comes once 10 cells are removed.
    const int minEnd = ParamInt(task, "min_end_cell", -1);
    const int maxDelete = ParamInt(task, "max_delete_cell", -1);
    const bool end = (minEnd >= 0 && TotalCells() < minEnd) || (maxDelete >= 0 && removedCells >= maxDelete);
    if (end && background)
        EndPuzzle();

    std::vector<int32_t> targets(sectorCount, -1);
    BallValue working = *ball;
    const int matched = MatchTask(task, ball, sector, &working, targets.data(), values.data(), valueCount,
                                  eligible.data());
    // A reached limit completes the task even when the matcher refuses it. Returning here drops
    // the working value, which reaches the caller's ball only for a satisfied task.
    if (matched == 0 && !end)
        return 0;

    int result = 1;
    AfterTaskCheck(targets.data());
    for (int s = 0; s < sectorCount; ++s) {
        if (targets[s] < 0)
            continue;
        // The count must be read before RemoveFirstCell: 1 means that this removal takes the
        // sector's last cell.
        if (conservation && cells[s]->count == 1 && !ended && pendingTasks.count >= 2)
            ShowRuleOnce("SYSTEM_DELETE_NECESSARY_SECTOR");
        RemoveFirstCell(s);
        result = 2;
    }
    if (CurrentPuzzleHooks) {
        if (const OneParam* text = ParamText(task, "TEXTEND"))
            CurrentPuzzleHooks->AddPanelMessage(text, kPanelTaskText, kPanelTaskEndText);
    }
    AddScore(ParamInt(task, "score", 1));
    *ball = working;
    return result;
}

bool PuzzleKind::TestTask(const ParamBlock* task, BallValue ball, int sector, bool background, uint8_t* hits)
{
    std::fill(hits, hits + sectorCount, 0);
    if (task->Count() <= 0)
        return false;
    std::vector<BallValue> values(CountTypeTaskEntries(task));
    const int valueCount = CollectTaskValues(task, values.data(), static_cast<int>(values.size()));
    std::vector<uint8_t> eligible(sectorCount);
    FillEligible(background, eligible.data());
    std::vector<int32_t> targets(sectorCount, -1);
    BallValue working = ball;
    // The verdict on the whole task is ignored, since one counted sector is enough for true. The
    // matcher gets this method's own copy of the ball, so the caller's value cannot change.
    MatchTask(task, &ball, sector, &working, targets.data(), values.data(), valueCount, eligible.data());
    bool any = false;
    for (int s = 0; s < sectorCount; ++s) {
        if (targets[s] >= 0) {
            hits[s] = 1;
            any = true;
        }
    }
    return any;
}

bool PuzzleKind::EvaluateTasks(BallValue* ball, int sector)
{
    const bool hadTask = currentTask != nullptr;
    bool completed = false;
    bool removed = true;
    // Background tasks repeat until a whole pass removes nothing, because a removal changes the
    // wheel for tasks already tried in that pass.
    while (removed) {
        removed = false;
        // The call stands left of the || so that each task is evaluated even after an earlier one
        // has removed cells.
        for (int i = 0; i < backgroundTasks.count; ++i)
            removed = EvaluateTask(backgroundTasks[i], ball, sector, true) == 2 || removed;
    }
    NextTask(false);
    // While a sector is busy with a removal the current task is not judged and stays open.
    if (!AnySectorBusy() && currentTask) {
        if (EvaluateTask(currentTask, ball, sector, false) != 0) {
            completed = true;
            NextTask(true);
        }
    }
    // After a completed task this is already the panel of the task taken next, or null. Passing
    // completed keeps it quiet about values that the wheel satisfies from the start.
    if (layerPanel)
        layerPanel->Update(completed);
    if (conservation && !ended && currentTask) {
        if (const char* key = CheckRules(*ball))
            ShowRuleOnce(key);
    }
    if (hadTask && completed && !lost && CurrentPuzzleHooks)
        CurrentPuzzleHooks->SetWolfJoyful();
    return completed;
}

// Closes the current task if asked, then takes the first pending one when none is current. With
// finish false a running task is left alone, so EvaluateTasks can call this each time; with
// nothing left to take, the puzzle ends.
void PuzzleKind::NextTask(bool finish)
{
    if (finish && currentTask) {
        if (taskMoves > 0)
            goalCount += TaskValue(currentTask, nullptr);
        taskMoves = 0;
        // An "interminable" task stays in pendingTasks, so the code below can take it again.
        if (ParamInt(currentTask, "interminable", 0) == 0) {
            for (int i = 0; i < pendingTasks.count; ++i) {
                if (pendingTasks[i] == currentTask) {
                    pendingTasks.RemoveAt(i);
                    break;
                }
            }
            finishedTasks.Add(currentTask);
            if (!ended) {
                PlayNamedSound("task_complete", kScriptPan);
                if (CurrentPuzzleHooks)
                    CurrentPuzzleHooks->ReleaseTaskBall();
            }
        }
        delete layerPanel;
        layerPanel = nullptr;
        currentTask = nullptr;
    }
    if (!currentTask && pendingTasks.count > 0) {
        currentTask = pendingTasks[0];
        layerPanel = new TaskLayerPanel(this, currentTask);
        for (int s = 0; s < sectorCount; ++s)
            SectorOf(s)->SetHighlight(false, false);
        // "unchanged" is the number of sectors to mark: 0 or no entry marks none, which leaves
        // every sector eligible, and a negative number asks for one per "type_task" entry.
        if (!ended && !ChooseTargets(ParamInt(currentTask, "unchanged", 0))) {
            lost = true;
            EndPuzzle();
            ShowPanelText(FindMessage("SYSTEM_IS_DELETE_ALL"), true);
            return;
        }
        if (!ruleMessageShown)
            ShowPanelText(ParamText(currentTask, "TEXTBEGIN"), false);
        // Moves left over carry on: budget 4 (3 moves) with reverse_count 5 gives 3 + 6 = 9, which
        // is 8 moves. With no budget running and no entry, -2 + 1 gives -1, unlimited.
        const int64_t granted = ParamInt(currentTask, "reverse_count", -2);
        taskBudget = SaturatedBudget(taskBudget < 1 ? granted + 1 : taskBudget - 1 + granted + 1);
        // A puzzle budget takes precedence over the task's on the counter; an unlimited one, being
        // -1, hides it.
        const int counting = puzzleBudget >= 0 ? puzzleBudget : taskBudget;
        if (CurrentPuzzleHooks)
            CurrentPuzzleHooks->ShowMovesCounter(counting > 0);
        ShowMovesLeft(counting, true);
    }
    if (!currentTask && !ended)
        EndPuzzle();
}

void PuzzleKind::NoteSubGoal()
{
    // Only a count of exactly 2 earns the ball. The reset below means that a second value reached
    // in the same panel update finds 0 and earns nothing.
    if (kicksSinceSubGoal == 2)
        AddBonusBallToPuzzle();
    kicksSinceSubGoal = 0;
}

bool PuzzleKind::ChooseTargets(int count)
{
    if (count < 0)
        count = CountTypeTaskEntries(currentTask);
    // Keeps pairs[i] in range when a task asks for more targets than there are sectors.
    count = std::min(count, sectorCount);

    struct Pair {
        int sector;
        int cells;
    };
    std::vector<Pair> pairs(sectorCount);
    std::vector<uint8_t> hits(sectorCount);
    const bool several = pendingTasks.count > 1;
    bool ok = true;
    // Exchanges pair k with pair (r mod k) for k = 1 .. n-1: the game's own shuffle.
    const auto shuffle = [](Pair* first, int n) {
        // The partner index is below k, so no pair is swapped with itself and two pairs always
        // change places. Starting at 1 avoids a modulo by zero.
        for (int k = 1; k < n; ++k)
            std::swap(first[k], first[GameRandom() % k]);
    };
    for (int attempt = 0; attempt < 40; ++attempt) {
        for (int s = 0; s < sectorCount; ++s) {
            pairs[s] = {s, cells[s]->count};
            SectorOf(s)->SetTargetMark(false);
        }
        // With several tasks pending the fullest sectors become targets, sparing the short ones.
        // Only ties are shuffled: counts 5,4,4,2 form the groups 5, 4,4 and 2.
        std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.cells > b.cells; });
        if (several) {
            for (int start = 0; start < sectorCount;) {
                int end = start + 1;
                while (end < sectorCount && pairs[end].cells == pairs[start].cells)
                    ++end;
                shuffle(&pairs[start], end - start);
                start = end;
            }
        } else {
            shuffle(pairs.data(), sectorCount);
        }
        for (int i = 0; i < count; ++i) {
            if (pairs[i].cells == 0) {
                for (int s = 0; s < sectorCount; ++s)
                    SectorOf(s)->SetTargetMark(false);
                ok = false;
                break;
            }
            SectorOf(pairs[i].sector)->SetTargetMark(true);
        }
        // Marks are dealt again while a marked sector already counts towards the task with ball
        // value 0. After 40 attempts the last marks stay.
        if (!TestTask(pendingTasks[0], 0, 0, false, hits.data()))
            break;
    }
    for (int s = 0; s < sectorCount; ++s)
        SectorOf(s)->Refresh(0);
    return ok;
}

void PuzzleKind::FillTargets()
{
    if (pendingTasks.count > 0) {
        std::vector<uint8_t> hits(sectorCount);
        // Only the rim cells that were hit get new values. The cap of 100 rounds ends the search
        // when new values keep matching, so a hit can remain.
        for (int round = 0; round < 100; ++round) {
            if (!TestTask(pendingTasks[0], 0, 0, false, hits.data()))
                break;
            for (int s = 0; s < sectorCount; ++s) {
                if (hits[s] && cells[s]->count > 0)
                    NewBallValue((*cells[s])[0], s, 0);
            }
        }
    }
    for (int s = 0; s < sectorCount; ++s)
        SectorOf(s)->Refresh(0);
}

// Compares cell counts only, not values: first whether the current task has enough non-empty
// sectors, then whether the pending tasks before the last can be paid for without emptying a
// sector.
const char* PuzzleKind::CheckRules(BallValue)
{
    const int filled = CountNonEmptySectors();
    if (currentTask && filled < CountTypeTaskEntries(currentTask))
        return "SYSTEM_IS_DELETE_ALL";
    std::vector<int> left(sectorCount);
    for (int s = 0; s < sectorCount; ++s)
        left[s] = cells[s]->count;
    std::vector<uint8_t> used(sectorCount);
    // The last pending task is left out, as sectors may run empty there. With counts 2,1,1 and a
    // first task of two values, sectors 0 and 1 pay, leaving 1,0,1, which breaks the rule.
    for (int t = 0; t + 1 < pendingTasks.count; ++t) {
        std::fill(used.begin(), used.end(), 0);
        const int values = CountTypeTaskEntries(pendingTasks[t]);
        for (int v = 0; v < values; ++v) {
            int best = -1;
            // Each value takes a cell from the fullest sector not yet used by this task, the
            // choice that best preserves the short sectors; ties go to the lowest index.
            for (int s = 0; s < sectorCount; ++s) {
                if (!used[s] && (best < 0 || left[s] > left[best]))
                    best = s;
            }
            if (best < 0 || left[best] == 0)
                return "SYSTEM_IS_DELETE_NEXT";
            used[best] = 1;
            --left[best];
        }
        for (int s = 0; s < sectorCount; ++s) {
            if (left[s] == 0)
                return "SYSTEM_IS_DELETE_NEXT";
        }
    }
    return nullptr;
}
