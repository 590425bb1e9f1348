#pragma once

// Alt+Enter and the settings board: stores "FullScreen", switches the display and sets the
// keyboard up again on the new window. A display that cannot be made again (its message has
// been shown) ends the program.
void SetFullScreenMode(bool fullScreen);
