/*
 * Connects the display layer to the drawing and receiver code by storing functions in its hook
 * table.
 */
#include "ui/InstallDisplayHooks.h"

#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "ui/InputReceiver.h"

void InstallDisplayHooks()
{
    DisplayHooks& hooks = GetDisplayHooks();
    hooks.attachSurfaces = AttachScreenImages;
    hooks.releaseSurfaces = ReleaseScreenImages;
    hooks.backImageSurface = BackImageSurface;
    hooks.convertAllImages = ConvertAllImages;
    hooks.redrawCurrentReceiver = RedrawCurrentReceiver;
    hooks.presentCurrentReceiver = PresentCurrentReceiver;
    // These three are lambdas because they call methods on the SoftwareCursor object, which a
    // plain function pointer cannot name.
    hooks.cursorInit = [] { SoftwareCursor.Init(); };
    hooks.cursorDraw = [] { SoftwareCursor.Draw(); };
    hooks.cursorRestore = [] { SoftwareCursor.RestoreBackground(); };
}
