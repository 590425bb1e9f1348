#pragma once

// The whole run: the logo pictures, then the main menu's loop until the menu asks to close
// (the player quits) or the application ends; either way the menu is then deleted.
void RunApplication();
