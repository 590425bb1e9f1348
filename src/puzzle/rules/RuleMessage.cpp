/*
 * Puts a keyed warning on the message panel once and takes it back on request, using the object's
 * own address as the tag that finds it again.
 */
#include "puzzle/rules/RuleMessage.h"

#include "base/DynArray.h"
#include "base/ParamTree.h"

RuleMessage::~RuleMessage()
{
    delete[] key;
}

void RuleMessage::Set(const char* newKey, PanelKind newKind, HintMarker newMarker)
{
    AssignString(&key, newKey);
    kind = newKind;
    marker = newMarker;
}

void RuleMessage::ShowOnce()
{
    if (!shown)
        Show();
    // Set even when Show found no text or no screen, so no further attempt is made until Hide.
    shown = true;
}

void RuleMessage::Show()
{
    const OneParam* text = key ? FindMessage(key) : nullptr;
    if (!text || !CurrentPuzzleHooks)
        return;
    const uint32_t id = CurrentPuzzleHooks->AddPanelMessage(text, kind, reinterpret_cast<uintptr_t>(this));
    if (marker)
        CurrentPuzzleHooks->AddHint(id, marker);
}

void RuleMessage::Hide()
{
    if (shown && CurrentPuzzleHooks)
        CurrentPuzzleHooks->RemovePanelMessages(kind, reinterpret_cast<uintptr_t>(this));
    shown = false;
}

void RuleMessage::ShowOnceWhen(bool holds)
{
    if (holds)
        ShowOnce();
    else
        Hide();
}
