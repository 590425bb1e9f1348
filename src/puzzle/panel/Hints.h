#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/DynArray.h"
#include "puzzle/panel/PanelKinds.h"

class MessagePanel;
class Wheel;

// Marks sectors of the wheel in a flag array, one byte per sector: the hint behind a warning.
using HintMarker = void (*)(const Wheel& wheel, uint8_t* sectorFlags);

struct Hint {
    uint32_t messageId;
    double created;
    bool active;  // the message has entered the panel
    HintMarker marker;
};

// Links warnings on the message panel to sectors of the wheel: while a warning is on the panel,
// the sectors its marker names blink as an alert. A hint becomes active when its message enters
// the panel and goes when the message's entry goes; one whose message never enters expires after
// 20 s. While it exists it is CurrentHints and holds the panel's two callbacks.
class HintManager {
public:
    // onShown: what else the screen does when a message enters the panel (the wheel's pause).
    HintManager(MessagePanel* panel, std::function<void(uint32_t id, PanelKind kind)> onShown);
    ~HintManager();
    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

    void AddHint(uint32_t messageId, HintMarker marker);
    void Activate(uint32_t messageId);
    void Remove(uint32_t messageId);
    // Once per frame: expiry, then every active hint marks its sectors, and the sectors' alerts
    // follow the marks.
    void Update();

    int HintCount() const { return hints.count; }
    const uint8_t* SectorFlags() const { return flags.data(); }

private:
    MessagePanel* panel;
    int sectorCount;
    std::vector<uint8_t> flags;
    DynArray<Hint> hints{64, true};
};

extern HintManager* CurrentHints;
