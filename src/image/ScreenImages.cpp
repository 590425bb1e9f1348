/*
 * Puts the display's front and back surfaces into two global pictures, adding a reference to each
 * surface before it is attached.
 */
#include "image/ScreenImages.h"

#include "display/Display.h"

Image FrontImage;
Image BackImage;

void AttachScreenImages(platform::Surface* front, platform::Surface* back)
{
    front->AddRef();
    FrontImage.AttachSurface(front, nullptr);
    back->AddRef();
    BackImage.AttachSurface(back, nullptr);
}

void ReleaseScreenImages()
{
    BackImage.FreePixels();
    FrontImage.FreePixels();
}

platform::Surface* BackImageSurface()
{
    return BackImage.surface;
}
