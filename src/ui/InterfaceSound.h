#pragma once

// The toolkit's sounds ("menu_toggle", "menu_select", "counter_hit") go through the sound
// script by name, panned to the screen column of the widget that makes them.
void PlayInterfaceSound(const char* name, int screenX);
