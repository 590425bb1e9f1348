/*
 * Turns message keys into panel messages, and lets Clear do nothing when the object holds no
 * panel.
 */
#include "puzzle/panel/SystemMessages.h"

#include "base/ParamTree.h"
#include "puzzle/panel/MessagePanel.h"

const char kDestroyBallKey[] = "SYSTEM_DESTROY_BALL";

uint32_t SystemMessages::Show(const char* key, PanelKind kind, uintptr_t tag)
{
    return AddPanelMessage(panel, FindMessage(key), kind, tag);
}

void SystemMessages::Clear()
{
    if (panel)
        panel->Clear();
}
