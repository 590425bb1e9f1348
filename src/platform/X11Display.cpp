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
int OnDisplayConnectionLost(Display*)
{
    DisplayLost();
}
#endif

}  // namespace

void WatchForDisplayLoss()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (OnX11())
        XSetIOErrorHandler(OnDisplayConnectionLost);
#endif
}

bool RealWindowSize(SDL_Window* window, int* width, int* height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!window || !OnX11())
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
#else
    return false;
#endif
}

}  // namespace platform
