/*
 * Follows the progress of one task on the wheel. The constructor collects the task's values; each
 * Update runs the kind's matcher with a zero ball, notes values reached for the first time and
 * brings the sector highlights in line with the result.
 */
#include "puzzle/rules/TaskLayerPanel.h"

#include "base/ParamTree.h"
#include "puzzle/rules/HintMarkers.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/wheel/Sector.h"

// Members are initialised in declaration order, so sectorCount must stay declared before
// lastTargets, which takes its size from it.
TaskLayerPanel::TaskLayerPanel(PuzzleKind* kind, const ParamBlock* task)
    : kind(kind), task(task), sectorCount(kind->SectorCount()), lastTargets(sectorCount, -1)
{
    values.resize(kind->CountTypeTaskEntries(task));
    kind->CollectTaskValues(task, values.data(), static_cast<int>(values.size()));
    reached.assign(values.size(), 0);
    lastLayer.Set("SYSTEM_LAST_LAYER", kPanelWarning, MarkEmptySecondRing);
}

void TaskLayerPanel::Update(bool quiet)
{
    std::vector<uint8_t> eligible(sectorCount);
    std::vector<int32_t> targets(sectorCount, -1);
    kind->FillEligible(false, eligible.data());
    BallValue ball = 0;
    BallValue working = 0;
    const int satisfied = kind->MatchTask(task, &ball, 0, &working, targets.data(), values.data(),
                                          static_cast<int>(values.size()), eligible.data());
    for (int i = 0; i < sectorCount; ++i) {
        const int t = targets[i];
        // A target is an index into values and so into reached. A value that is lost and reached
        // again is not noted twice.
        if (t < 0 || t == lastTargets[i] || reached[t])
            continue;
        reached[t] = 1;
        kind->NoteSubGoal();
        // The sub-goal text is left out when the whole task is satisfied.
        if (!satisfied && !quiet && CurrentPuzzleHooks) {
            if (const OneParam* text = ParamText(task, "TEXTSUB"))
                CurrentPuzzleHooks->AddPanelMessage(text, kPanelTaskText, kPanelSubGoalText);
        }
    }
    for (int i = 0; i < sectorCount; ++i) {
        Sector* sector = kind->SectorOf(i);
        const bool on = targets[i] >= 0;
        if (sector->IsHighlighted() != on) {
            sector->SetHighlight(on, true);
            sector->RedrawFirst();
        }
    }
    lastTargets = targets;
    if (kind->CurrentTask() && kind->PendingTasks() > 1 && !FindParam(task, "unchanged")) {
        for (int i = 0; i < sectorCount; ++i) {
            if (kind->CellCount(i) == 1) {
                lastLayer.ShowOnce();
                break;
            }
        }
    }
}
