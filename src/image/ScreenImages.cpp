#include "image/ScreenImages.h"

#include "display/Display.h"

Image FrontImage;
Image BackImage;

namespace {

void AttachScreenSurfaces(platform::Surface* front, platform::Surface* back)
{
    front->AddRef();
    FrontImage.AttachSurface(front, nullptr);
    back->AddRef();
    BackImage.AttachSurface(back, nullptr);
}

void ReleaseScreenSurfaces()
{
    BackImage.FreePixels();
    FrontImage.FreePixels();
}

platform::Surface* BackImageSurface()
{
    return BackImage.surface;
}

// The display sits below the pictures; it reaches them through its hooks, set once the
// program's globals are built.
const bool Registered = [] {
    DisplayHooks& hooks = GetDisplayHooks();
    hooks.attachSurfaces = AttachScreenSurfaces;
    hooks.releaseSurfaces = ReleaseScreenSurfaces;
    hooks.backImageSurface = BackImageSurface;
    hooks.convertAllImages = ConvertAllImages;
    return true;
}();

}  // namespace
