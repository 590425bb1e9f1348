/*
 * Stores the choice first, then switches the display and sets up input again even after a failed
 * switch, before that failure exits.
 */
#include "display/ScreenMode.h"

#include "base/FatalCheck.h"
#include "base/Input.h"
#include "base/RegistryKey.h"
#include "display/Display.h"

void SetFullScreenMode(bool fullScreen)
{
    RegistryKey key = GameSettingsKey();
    key.WriteInt("FullScreen", fullScreen ? 1 : 0);
    const DisplayResult result = ToggleFullScreen(fullScreen);
    ReleaseInput();
    InitInput();
    if (result != kDisplayOk)
        ExitProgram(kFatalExitCode);
}
