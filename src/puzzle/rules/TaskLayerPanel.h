#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/wheel/BallValue.h"
#include "puzzle/rules/RuleMessage.h"

class PuzzleKind;
struct ParamBlock;

// The tracker of the current task's sub-goals: after every kick it matches the task on the
// wheel with no ball, highlights the sectors the matcher counts, tells each newly reached task
// value ("TEXTSUB") and warns when a sector is down to its last cell while tasks remain.
class TaskLayerPanel {
public:
    TaskLayerPanel(PuzzleKind* kind, const ParamBlock* task);
    // quiet: reached values are noted but not told.
    void Update(bool quiet);

private:
    PuzzleKind* kind;
    const ParamBlock* task;
    int sectorCount;
    std::vector<int32_t> lastTargets;
    std::vector<BallValue> values;
    std::vector<uint8_t> reached;
    RuleMessage lastLayer;
};
