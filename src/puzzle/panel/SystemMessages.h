#pragma once

#include <cstdint>

#include "puzzle/panel/PanelKinds.h"

class MessagePanel;

// The key of the event shown when a ball is destroyed; its address is the message's tag, by
// which the screen takes it back when play goes on.
extern const char kDestroyBallKey[];

// The "SYSTEM_" texts of the message file on the message panel.
class SystemMessages {
public:
    explicit SystemMessages(MessagePanel* panel) : panel(panel) {}

    // The message file's text for the key; 0 when the key is missing.
    uint32_t Show(const char* key, PanelKind kind, uintptr_t tag);
    void Clear();

private:
    MessagePanel* panel;
};
