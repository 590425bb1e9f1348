#pragma once

// Fills every one of the display's upward seams (DisplayHooks) with the layers that do the work:
// the screen pictures, the software cursor and the current input receiver. Called once at
// start-up before the window is made, and by the tests that run a real display.
void InstallDisplayHooks();
