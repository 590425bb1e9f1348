/*
 * Ties panel messages to sector alerts through the message id. The panel's show callback activates
 * a hint and its remove callback deletes it; Update drops hints that waited too long, lets the
 * active ones mark the shared flag array, and copies the flags to the sectors.
 */
#include "puzzle/panel/Hints.h"

#include "base/GameClock.h"
#include "puzzle/panel/MessagePanel.h"
#include "puzzle/wheel/Sector.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/SoundScript.h"

HintManager* CurrentHints = nullptr;

// The flags get their size from the wheel current at this moment, so CurrentWheel should be set
// first, and markers must stay within that sector count.
HintManager::HintManager(MessagePanel* panel, std::function<void(uint32_t id, PanelKind kind)> onShown)
    : panel(panel), sectorCount(CurrentWheel ? CurrentWheel->sectorCount : 0), flags(sectorCount, 0)
{
    CurrentHints = this;
    if (!panel)
        return;
    panel->SetShowCallback([this, onShown](uint32_t id, PanelKind kind) {
        Activate(id);
        if (onShown)
            onShown(id, kind);
        if (kind == kPanelWarning)
            PlayNamedSound("alert", kScriptPan);
    });
    panel->SetRemoveCallback([this](uint32_t id, PanelKind) { Remove(id); });
}

HintManager::~HintManager()
{
    // The panel may outlive the manager: it must not call into a deleted one.
    if (panel) {
        panel->SetShowCallback(nullptr);
        panel->SetRemoveCallback(nullptr);
    }
    if (CurrentHints == this)
        CurrentHints = nullptr;
}

void HintManager::AddHint(uint32_t messageId, HintMarker marker)
{
    hints.Add(new Hint{messageId, GameTime(), false, marker});
}

void HintManager::Activate(uint32_t messageId)
{
    // Id 0 belongs to status lines and to messages a frozen panel refused, so it matches no hint.
    if (messageId == 0)
        return;
    for (Hint* hint : hints)
        if (hint->messageId == messageId) {
            hint->active = true;
            return;
        }
}

void HintManager::Remove(uint32_t messageId)
{
    if (messageId == 0)
        return;
    for (int i = 0; i < hints.count; ++i)
        if (hints[i]->messageId == messageId) {
            delete hints[i];
            hints.RemoveAt(i);
            return;
        }
}

void HintManager::Update()
{
    const double now = GameTime();
    for (int i = 0; i < hints.count;) {
        if (!hints[i]->active && now - hints[i]->created > 20.0) {
            delete hints[i];
            hints.RemoveAt(i);
        } else {
            ++i;
        }
    }
    // Marks are rebuilt from nothing each frame, so a sector's alert ends once no active hint
    // names it.
    std::fill(flags.begin(), flags.end(), 0);
    if (!CurrentWheel)
        return;
    for (Hint* hint : hints)
        if (hint->active && hint->marker)
            hint->marker(*CurrentWheel, flags.data());
    for (int s = 0; s < sectorCount && s < CurrentWheel->sectors.count; ++s)
        CurrentWheel->sectors[s]->SetAlert(flags[s] != 0);
}
