#pragma once

#include <cstdint>

// What a message of the message panel is. Waiting messages enter by kind: events, then
// warnings, then one task text; the status line is the panel's own. The values are bits, so
// that kinds can be taken together as a mask.
enum PanelKind : int {
    kPanelWarning = 1,
    kPanelEvent = 2,
    kPanelTaskText = 4,
    kPanelStatus = 8,
};

// The tags of the task texts, by rank: of the task texts waiting, only the one of the highest
// tag stays. Other messages carry the address of what showed them as their tag, or none.
enum PanelTag : uintptr_t {
    kPanelNoTag = 0,
    kPanelSubGoalText = 1,
    kPanelTaskEndText = 2,
    kPanelBonusBallText = 3,
};
