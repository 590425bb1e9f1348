#pragma once

// The whole run: the logo pictures, then the main menu's loop until the menu deletes itself
// or the application ends.
void RunApplication();
