#pragma once

#include "puzzle/rules/PuzzleScreenHooks.h"

// A warning that a rule shows once on the message panel and takes back when it no longer
// holds ("SYSTEM_LAST_PLUS", "SYSTEM_LAST_LAYER", ...). Its tag on the panel is the message
// itself.
class RuleMessage {
public:
    RuleMessage() = default;
    ~RuleMessage();
    RuleMessage(const RuleMessage&) = delete;
    RuleMessage& operator=(const RuleMessage&) = delete;

    void Set(const char* key, PanelKind kind, HintMarker marker);
    // Show, unless it was shown already.
    void ShowOnce();
    // The key's text (when the message file has one) goes to the panel, with its hint.
    void Show();
    // When shown: the panel's messages of this kind and tag go; then it may be shown again.
    void Hide();
    // A warning that holds is shown once; one that no longer holds is taken back.
    void ShowOnceWhen(bool holds);
    bool IsShown() const { return shown; }
    const char* Key() const { return key; }

private:
    char* key = nullptr;
    PanelKind kind = kPanelWarning;
    bool shown = false;
    HintMarker marker = nullptr;
};
