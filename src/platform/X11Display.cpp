/*
 * Goes past SDL to the X server to notice a dead connection and to read the window's size and the
 * pointer's place. Both queries pass through X11Window, which hands out Xlib handles after
 * checking that SDL's current driver is x11. In a build whose SDL has no X11 support, the watch
 * does nothing and the queries return false.
 */
#include "platform/X11Display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include "platform/VideoBackend.h"

namespace platform {

namespace {

bool OnX11()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib ends the process itself if this handler returns; DisplayLost is [[noreturn]], so no return
// value is needed.
int OnDisplayConnectionLost(Display*)
{
    DisplayLost();
}
#endif

}  // namespace

void WatchForDisplayLoss()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    // SDL names no driver before its video starts, so a call made earlier installs nothing.
    if (OnX11())
        XSetIOErrorHandler(OnDisplayConnectionLost);
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

bool X11Window(SDL_Window* window, Display** display, Window* xwindow)
{
    if (!window || !OnX11())
        return false;
    SDL_SysWMinfo info;
    // SDL reads this version to learn the caller's struct layout, so it must be set before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

}  // namespace
#endif

bool RealWindowSize(SDL_Window* window, int* width, int* height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes;
    if (!X11Window(window, &display, &xwindow) || !XGetWindowAttributes(display, xwindow, &attributes))
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
#else
    return false;
#endif
}

bool PointerInWindow(SDL_Window* window, int* x, int* y)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0, root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned int buttons = 0;
    return X11Window(window, &display, &xwindow) &&
           XQueryPointer(display, xwindow, &root, &child, &rootX, &rootY, x, y, &buttons);
#else
    return false;
#endif
}

}  // namespace platform
