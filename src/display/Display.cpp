/*
 * Opens the game window and the screen, owns the front and back surfaces and brings finished
 * pictures onto the screen. CreateAppWindow records the creation values and hands over to
 * InitDirectDraw, which sets the mode, makes the surfaces, passes them to the hooks and starts the
 * gamma ramp last. From then on a picture is shown by flipping or by copying a rectangle,
 * depending on PageFlipping. ReleaseDirectDraw undoes the set-up, while ToggleFullScreen keeps the
 * screen open, frees the surfaces and runs the creation path again.
 */
#include "display/Display.h"

#include "base/FatalCheck.h"
#include "display/Brightness.h"
#include "display/DisplayFormat.h"
#include "platform/Dialog.h"
#include "platform/Video.h"

bool DirectDrawObject = false;
int ScreenWidth = 320;
int ScreenHeight = 200;
Rect ScreenRect{0, 0, 320, 200};
bool FullScreenMode = false;
bool PageFlipping = true;
bool VerticalSync = true;
bool BackInVideoMemory = false;
bool SoftwareCursorEnabled = true;
bool DisplaySwitching = false;

namespace {

// Kept by CreateAppWindow so that a display switch can make the window again.
struct CreationParameters {
    platform::WindowProcedure procedure = nullptr;
    int iconId = 0;
    int bitsPerPixel = 16;
};
CreationParameters Saved;

platform::PixelFormat DesktopFormat;
bool DesktopFormatKnown = false;
platform::Surface* Front = nullptr;
platform::Surface* Back = nullptr;
// The same surface as Back while pages flip, null otherwise. It holds no reference of its own, so
// FreeSurfaces clears it without releasing it.
platform::Surface* ChainBack = nullptr;
bool CleanupRegistered = false;

// A surface supplied by the hook takes precedence over Back, so the presenting functions copy from
// and to that one.
platform::Surface* CurrentBackSurface()
{
    DisplayHooks& hooks = GetDisplayHooks();
    platform::Surface* surface = hooks.backImageSurface ? hooks.backImageSurface() : nullptr;
    return surface ? surface : Back;
}

void AttachSurfaces()
{
    if (GetDisplayHooks().attachSurfaces)
        GetDisplayHooks().attachSurfaces(Front, Back);
}

// The hook runs first, while the surfaces still exist, so that its owner can let go of them. The
// cleared pointers then make the presenting functions return early.
void FreeSurfaces()
{
    if (GetDisplayHooks().releaseSurfaces)
        GetDisplayHooks().releaseSurfaces();
    if (Back)
        Back->Release();
    if (Front)
        Front->Release();
    Back = Front = ChainBack = nullptr;
    platform::ReleaseScreenSurfaces();
}

// Every way out of the program leaves full screen before anything else is shown.
void ReleaseAtExit()
{
    ReleaseDirectDraw();
}

}  // namespace

DisplayHooks& GetDisplayHooks()
{
    // Built on the first call, so hooks can be filled in from another file's static initialisation
    // too.
    static DisplayHooks hooks;
    return hooks;
}

DisplayResult CreateAppWindow(platform::WindowProcedure procedure, int iconId, bool fullScreen, int width,
                              int height, int bitsPerPixel)
{
    Saved = CreationParameters{procedure, iconId, bitsPerPixel};
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenRect = Rect{0, 0, width, height};
    FullScreenMode = fullScreen;
    // A window that cannot be made returns the failure without a message; failures inside
    // InitDirectDraw are shown by ReportDDError.
    if (!platform::CreateGameWindow(GetAppName(), iconId, fullScreen, width, height, procedure))
        return kDisplayFailed;
    return InitDirectDraw(fullScreen, width, height, bitsPerPixel);
}

DisplayResult InitDirectDraw(bool fullScreen, int width, int height, int bitsPerPixel)
{
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenRect = Rect{0, 0, width, height};
    FullScreenMode = fullScreen;
    // A window never flips. The flag is only cleared here, which is why ToggleFullScreen sets it
    // to true before coming back through this function.
    if (!fullScreen)
        PageFlipping = false;

    if (!DirectDrawObject) {
        if (!platform::OpenScreen())
            return ReportDDError(kDisplayFailed, "DirectDrawCreate FAILED");
        DirectDrawObject = true;
        // This flag outlives ReleaseDirectDraw, so opening the screen again does not register the
        // cleanup twice.
        if (!CleanupRegistered) {
            CleanupRegistered = true;
            AddExitCleanup(ReleaseAtExit);
        }
    }
    // Read once, before the first mode is set: after a switch from full screen the desktop could
    // otherwise be taken to have the game's own format.
    if (!DesktopFormatKnown) {
        if (!platform::DesktopPixelFormat(&DesktopFormat))
            return ReportDDError(kDisplayFailed, "GetDisplayMode FAILED");
        DesktopFormatKnown = true;
    }

    // Full screen is always the game's own mode; a window takes the desktop's pixel format.
    const platform::PixelFormat format = fullScreen ? platform::PixelFormat::FromBits(bitsPerPixel) : DesktopFormat;
    if (!platform::SetScreenMode(fullScreen, width, height, format))
        return ReportDDError(kDisplayFailed, fullScreen ? "SetDisplayMode FAILED" : "SetCooperativeLevel FAILED");
    SetDisplayPixelFormat(format);

    Front = platform::CreatePrimarySurface(PageFlipping);
    if (!Front)
        return ReportDDError(kDisplayFailed, "Create Primary Surface FAILED");
    if (PageFlipping) {
        Back = platform::AttachedBackBuffer();
        if (!Back)
            return ReportDDError(kDisplayFailed, "GetAttachedSurface FAILED");
        ChainBack = Back;
    } else {
        Back = new platform::Surface(width, height, format);
        Back->Fill(nullptr, 0);
    }
    AttachSurfaces();

    DisplayHooks& hooks = GetDisplayHooks();
    if (SoftwareCursorEnabled && hooks.cursorInit)
        hooks.cursorInit();
    // The ramp is the game's own, applied in software when a picture is shown (the desktop's
    // gamma is never touched), so the fades work in a window as in full screen.
    InitGamma();
    return kDisplayOk;
}

// Closes the screen before the message box appears, then destroys the window. The result comes
// back unchanged so that a caller can report and return in one statement.
DisplayResult ReportDDError(DisplayResult result, const char* text)
{
    ReleaseDirectDraw();
    platform::ShowMessageBox(text, GetAppName(), platform::MessageIcon::None);
    platform::DestroyGameWindow();
    return result;
}

// The found ramp goes back and the surfaces are freed while the screen is still open. The guard
// makes a second call do nothing, as when the exit cleanup follows a reported error.
void ReleaseDirectDraw()
{
    if (!DirectDrawObject)
        return;
    ReleaseGamma();
    FreeSurfaces();
    platform::CloseScreen();
    DirectDrawObject = false;
}

bool RestorePrimarySurface()
{
    return Front != nullptr;
}

platform::Surface* FrontSurface()
{
    return Front;
}

platform::Surface* BackSurface()
{
    return Back;
}

platform::Surface* FlipBackSurface()
{
    return ChainBack;
}

void FlipPages()
{
    if (!PageFlipping || !Front)
        return;
    DisplayHooks& hooks = GetDisplayHooks();
    // The cursor is drawn into the picture just before the flip and taken out again just after it.
    if (SoftwareCursorEnabled && hooks.cursorDraw)
        hooks.cursorDraw();
    platform::FlipScreen();
    if (SoftwareCursorEnabled && hooks.cursorRestore)
        hooks.cursorRestore();
}

void PresentScreen()
{
    if (!PageFlipping || !Front)
        return;
    FlipPages();
    // Both pages hold the same picture afterwards.
    if (platform::Surface* back = CurrentBackSurface())
        back->Blit(0, 0, *Front, Rect{0, 0, Front->Width(), Front->Height()}, false);
}

bool PresentRect(const Rect* rect, bool forced)
{
    // While pages flip, an unforced call is refused and the picture has to come through FlipPages.
    if ((PageFlipping && !forced) || !DirectDrawObject || !Front)
        return false;
    platform::Surface* back = CurrentBackSurface();
    if (!back || !(back->Format() == Front->Format()))
        return false;
    // A null rect means the whole screen. On a 320 x 200 screen, {300, 190, 340, 210} is cut to
    // {300, 190, 320, 200}.
    const Rect source = IntersectRects(rect ? *rect : ScreenRect, ScreenRect);
    if (source.IsEmpty())
        return false;
    Front->Blit(source.left, source.top, *back, source, false);
    platform::ShowPrimary();
    return true;
}

bool PresentRectInFlipMode(const Rect* rect)
{
    // Copies only when the current back surface is the flip chain's own, not one supplied by the
    // hook.
    return PageFlipping && ChainBack && CurrentBackSurface() == ChainBack && PresentRect(rect, true);
}

DisplayResult SetBackBufferMemory(bool video)
{
    if (BackInVideoMemory == video)
        return kDisplayOk;
    BackInVideoMemory = video;
    // Our surfaces all live in memory; only the flag is kept, for the callers that read it.
    return kDisplayOk;
}

DisplayResult MoveBackToVideoMemory()
{
    return SetBackBufferMemory(true);
}

DisplayResult ToggleFullScreen(bool fullScreen)
{
    DisplaySwitching = true;
    // The screen object survives the switch: only the surfaces of the old mode go.
    if (DirectDrawObject) {
        // The ramp is put back before the new mode's InitGamma looks for one; a ramp dimmed by a
        // fade would otherwise be saved as the found one.
        ReleaseGamma();
        FreeSurfaces();
    }
    PageFlipping = true;
    const bool cursorEnabled = SoftwareCursorEnabled;
    // With the cursor off, neither InitDirectDraw nor the PresentScreen below calls the cursor
    // hooks during the switch. The old setting returns at the end, even after a failure.
    SoftwareCursorEnabled = false;
    platform::DestroyGameWindow();

    const DisplayResult result =
        CreateAppWindow(Saved.procedure, Saved.iconId, fullScreen, ScreenWidth, ScreenHeight, Saved.bitsPerPixel);
    if (result == kDisplayOk) {
        DisplayHooks& hooks = GetDisplayHooks();
        // The new mode may have another pixel format, so the images are converted before anything
        // is redrawn with them.
        if (hooks.convertAllImages)
            hooks.convertAllImages();
        if (hooks.redrawCurrentReceiver && hooks.redrawCurrentReceiver())
            PresentScreen();
    }
    SoftwareCursorEnabled = cursorEnabled;
    DisplaySwitching = false;
    return result;
}

void SetVerticalSync(bool wait)
{
    VerticalSync = wait;
    platform::SetScreenVerticalSync(wait);
}

bool IsSoftwareCursorEnabled()
{
    return SoftwareCursorEnabled;
}

bool IsSwitchingDisplay()
{
    return DisplaySwitching;
}
